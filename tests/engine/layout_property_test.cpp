// Properties over a module of awkward lines and every combination of the layout options
// that move code: no token is lost or doubled (white space, colons, continuation marks and
// the End If lines of split Ifs aside), and a second run with the same options changes
// nothing.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/layout_harness_test.h"

namespace sprucer::testing {
namespace {

const std::vector<std::string> kModule = {
    "Option Explicit",
    "Dim a As Integer, b As Long",
    "Private Const C = 1, D = 2",
    "Type Point",
    "    x As Integer ' member",
    "End Type",
    "Public Function F(p As Integer, _",
    "                  q As Integer) As Integer",
    "10  F = p + q: If p Then q = 1: p = 2 Else q = 3",
    "    If p Then If q Then F = 1 Else F = 2",
    "Retry: x = 1: Refresh: y = 2",
    "    If a Then 10 Else 20",
    "20  For i = 1 To 3: s = s + i: Next i",
    "    Select Case a",
    "    Case 1: b = 2",
    "    Case Else",
    "        b = 3 ' other",
    "    End Select",
    "\tx = aaaa + bbbb + cccc + dddd + eeee + ffff + gggg + hhhh + iiii + jjjj",
    "    If a Then: b = 1",
    "    If a Then ' block",
    "        b = 1: c = 2",
    "    Else",
    "        b = 2",
    "    End If",
    "    Foo x:=1: GoTo 20",
    "    Do: x = x + 1: Loop Until x > 3",
    "    With o: .A = 1: End With",
    "    Select Case a: Case 1: b = 2: End Select",
    "    x = 1: For j = 1 To 2",
    "        y = j: Next",
    "End Function",
};

// Runs the lines together without blanks, tabs, colons and underscores, so "a = 1: b = 2" and the
// same code split in two both give "a=1b=2". The first dropEndIfs lines that read exactly End If
// are left out. That fits kModule because its own End If comes after all the Ifs a split may turn
// into blocks; with a single-line If added below it, the wrong End If would be dropped.
std::string Essence(const std::vector<std::string>& lines, int dropEndIfs) {
    std::string s;
    for (const std::string& line : lines) {
        const auto first = line.find_first_not_of(" \t");
        if (dropEndIfs > 0 && first != std::string::npos && line.substr(first) == "End If") {
            --dropEndIfs;
            continue;
        }
        for (char ch : line) {
            if (ch != ' ' && ch != '\t' && ch != ':' && ch != '_') s += ch;
        }
    }
    return s;
}

// Has to recognise the same lines as Essence, since the difference of two counts tells Essence how
// many to drop.
int EndIfLines(const std::vector<std::string>& lines) {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
        const auto first = l.find_first_not_of(" \t");
        return first != std::string::npos && l.substr(first) == "End If";
    }));
}

class LayoutPropertyTest : public LayoutTest, public ::testing::WithParamInterface<int> {};

// Turns the low eight bits into one option set. Bit 32 works the other way round, switching AsIs
// off, and bit 128 sets two options. For 37, that is 32 + 4 + 1, multi-statement lines and labels
// are split, AsIs is off, TabWidth is 8 and InLine is 99.
OptionsSetup Combination(int bits) {
    return [bits](OptionsRecord& o) {
        o.General.SplitMultiLines = (bits & 1) != 0;
        o.General.SplitIfs = (bits & 2) != 0;
        o.General.SplitLabels = (bits & 4) != 0;
        o.General.InsertContinuations = (bits & 8) != 0;
        o.General.ContinuationColumn = 40;
        o.General.Continuations = static_cast<std::int16_t>((bits & 16) != 0 ? 1 : 0);
        o.Indentation.AsIs = (bits & 32) == 0;
        o.Program.TabWidth = static_cast<std::int16_t>((bits & 64) != 0 ? -1 : 8);
        o.General.AlignAs = (bits & 128) != 0;
        o.Comments.InLine = static_cast<std::int16_t>((bits & 128) != 0 ? 1 : 99);
    };
}

TEST_P(LayoutPropertyTest, KeepsEveryToken) {
    const LayoutResult r = RunLayout(kModule, Combination(GetParam()));
    ASSERT_EQ(r.status, 0);
    const int added = EndIfLines(r.lines) - EndIfLines(kModule);
    EXPECT_GE(added, 0);
    EXPECT_EQ(Essence(r.lines, added), Essence(kModule, 0)) << JoinLines(r.lines);
    // Essence drops blanks and underscores, so it cannot see a line made of a lone continuation
    // mark; that is checked here.
    for (const std::string& line : r.lines) {
        EXPECT_NE(line, " _") << JoinLines(r.lines);
    }
}

TEST_P(LayoutPropertyTest, SecondRunChangesNothing) {
    const int bits = GetParam();
    const LayoutResult once = RunLayout(kModule, Combination(bits));
    const LayoutResult twice = RunLayout(once.lines, Combination(bits));
    EXPECT_EQ(twice.lines, once.lines) << JoinLines(once.lines);
}

// Range leaves out its end, so this runs 0 to 255, every value of the eight bits. A ninth bit in
// Combination needs 512 here.
INSTANTIATE_TEST_SUITE_P(Combinations, LayoutPropertyTest, ::testing::Range(0, 256));

} // namespace
} // namespace sprucer::testing
