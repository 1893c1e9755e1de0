// Records of a file whose options split, join and drop nothing take a shorter way through
// the layout: each source below must come out exactly as it does the long way (forced here
// by an option that cannot act on these sources), under every indentation and tab setting.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/layout_harness_test.h"

namespace sprucer::testing {
namespace {

// A module on which NextVariable has nothing to act, which is what lets that option force the long
// way without changing the expected text.
struct PlainSource {
    const char* name;
    std::vector<std::string> lines; // no Next: NextVariable must not act on them
};

const PlainSource kSources[] = {
    {"Blocks",
     {"Private Sub Main()", "  Dim a As Integer, b", "    If a Then", "b = 2", "  ElseIf b Then a = 1 Else a = 2",
      "   End If", "  Select Case a", "Case 1", "  Case Else", "End Select", "  Do While a", "Loop", "End Sub"}},
    {"ProceduresAndDeclarations",
     {"  Public Function F(ByVal x As Long) As Long", "    F = x", "  End Function",
      "    Private Declare Sub Sleep Lib \"kernel32\" (ByVal ms As Long)", "  Static Sub S()", "End Sub",
      "   Property Get P() As Integer", "   End Property", "Const A = 1, B = 2"}},
    {"TabsAndBlanks",
     {"Sub Main()", "\tx =\t1", "  \t y = \"a\tb\"   ", "z  =   3 ' c\td", "\t' stand-alone", "", "   ",
      "End Sub"}},
    {"DirectivesAndTypes",
     {"#If Win32 Then", "  #Const A = 1", "#Else", "#End If", "Type T", "  a As Integer", "    b(1 To 2) As String",
      "End Type", "Private Type U", "x As Long", "End Type"}},
    {"ContinuedLines",
     {"Sub Main()", "  x = 1 + _", "2 + _", "        3", "  If a Then _", "b = 1", "Call F(a, _", "\tb)", "End Sub"}},
    {"LabelsAndComments",
     {"Sub Main()", "Start:", "  10  x = 1", "20 GoTo Start", "  Rem a remark", "x = 1: y = 2 ' two",
      "  ' comment _", "  continued", "End Sub"}},
};

// A named option change whose setup may be left empty, meaning that the options stay as the
// harness gives them.
struct PlainSetting {
    const char* name;
    OptionsSetup setup;
};

// None of these may turn on an option that splits, joins or drops, because the first run of each
// pair would then no longer be the plain one. They vary indentation, tab width and the place of
// stand-alone comments only.
const PlainSetting kSettings[] = {
    {"AsRead", {}},
    {"Automatic", [](OptionsRecord& o) { o.Indentation.AsIs = false; }},
    {"AutomaticEverything",
     [](OptionsRecord& o) {
         o.Indentation.AsIs = false;
         o.Indentation.Declarations = true;
         o.Indentation.BaseLines = true;
         o.Indentation.CaseStructure = 2;
         o.Indentation.IfStructure = 1;
         o.Comments.StandAlone = 3;
     }},
    {"CaseOneLevelIn", [](OptionsRecord& o) { o.Indentation.AsIs = false; o.Indentation.CaseStructure = 0; }},
    {"NoCodeIndent", [](OptionsRecord& o) { o.Indentation.AsIs = false; o.Indentation.CodeLine = 1; }},
    {"TabWidthZero", [](OptionsRecord& o) { o.Program.TabWidth = 0; }},
    {"TabsLeft", [](OptionsRecord& o) { o.Program.TabWidth = -1; o.Indentation.AsIs = false; }},
    {"CommentsAtColumn", [](OptionsRecord& o) { o.Comments.StandAlone = 1; o.Comments.StandAloneColumn = 9; }},
};

class LayoutPlainTest : public LayoutTest {};

// Runs 6 sources under 8 settings, twice each. Only agreement between the two is checked here; the
// written-out cases further down say what the text itself should be.
TEST_F(LayoutPlainTest, ShortWayWritesWhatTheLongWayWrites) {
    for (const PlainSource& source : kSources) {
        for (const PlainSetting& setting : kSettings) {
            SCOPED_TRACE(std::string(source.name) + " / " + setting.name);
            const LayoutResult plain = RunLayout(source.lines, setting.setup);
            // Wraps the setting instead of replacing it, so the two runs differ in NextVariable
            // alone. Capturing by reference is enough because the setup is used while the table
            // entry still exists.
            const LayoutResult general = RunLayout(source.lines, [&setting](OptionsRecord& o) {
                // AsRead has an empty setup, which can't be called.
                if (setting.setup) setting.setup(o);
                // Set after the setting's own changes, so that no setup can switch it off again
                // and leave two identical runs to compare.
                o.General.NextVariable = true;
            });
            EXPECT_EQ(plain.lines, general.lines) << JoinLines(source.lines);
            EXPECT_EQ(plain.log, general.log);
            // The bytes are compared besides the lines, so a difference that splitting into lines
            // would hide still shows.
            EXPECT_EQ(plain.bytes, general.bytes);
            EXPECT_EQ(plain.status, general.status);
        }
    }
}

// Literal results that guard against both ways being wrong alike. With AsIs false the headers read
// at two and four blanks come out at the margin, and the continued 2 moves from the margin to four
// blanks while the line it continues stays at the margin. With no setup the odd spacing in "  x  =
// 1" survives.
const LayoutCase kPlainCases[] = {
    {"LineOwnTextKept", // a comment keeps even its trailing blanks
     {"Sub Main()", "  x  =   1 ' c   ", "   y = \"a\tb\"", "End Sub"},
     {},
     {"Sub Main()", "  x  =   1 ' c   ", "   y = \"a\tb\"", "End Sub"}},
    {"ProcedureHeadersStartTheLine",
     {"  Private Sub A()", "  End Sub", "    Public Function F()", "    End Function"},
     [](OptionsRecord& o) { o.Indentation.AsIs = false; },
     {"Private Sub A()", "End Sub", "Public Function F()", "End Function"}},
    {"ContinuationKeptAndIndented",
     {"Sub Main()", "x = 1 + _", "2", "End Sub"},
     [](OptionsRecord& o) { o.Indentation.AsIs = false; },
     {"Sub Main()", "x = 1 + _", "    2", "End Sub"}},
};

// Kept apart from LayoutPlainTest because these tests take one case each as a parameter, while
// that one loops over its tables itself.
class LayoutPlainCaseTest : public LayoutTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(LayoutPlainCaseTest, Writes) { ExpectLayout(GetParam()); }

// The case name becomes part of the test name, so it must be unique in the table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, LayoutPlainCaseTest, ::testing::ValuesIn(kPlainCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace sprucer::testing
