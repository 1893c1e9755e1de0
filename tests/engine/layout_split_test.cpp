// Splitting multi-statement lines and single-line Ifs, and the lines kept whole because a
// split would change what they mean.
#include <gtest/gtest.h>

#include "engine/layout_harness_test.h"

namespace sprucer::testing {
namespace {

// LayoutTest is already a gtest fixture, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class LayoutSplitTest : public LayoutTest, public ::testing::WithParamInterface<LayoutCase> {};

// Sets one flag and leaves the rest of the record alone. By itself it does not open a single-line
// If: "If a Then b = 1: c = 2" stays whole, with a warning, because c = 2 on a line of its own
// would run whether a holds or not.
void Multi(OptionsRecord& o) { o.General.SplitMultiLines = true; }
// By itself it leaves colons inside a part alone. "If a Then b: c" is then kept, since the Then
// part would become the line "b: c", where b reads as a label instead of a call.
void Ifs(OptionsRecord& o) { o.General.SplitIfs = true; }
// With both flags "If a Then b: c" can be split, as b and c each get a line of their own and no
// colon is left to turn b into a label.
void Both(OptionsRecord& o) { Multi(o); Ifs(o); }

// Each case gives its name, the input lines, the setup, the lines expected back and, where there
// are any, the log warnings; fields an entry leaves out take their defaults. Cases kept whole pin
// down why a line must stay as it is. In "If x Then 100 Else 200" the 100 is a jump, but alone on
// a line it would be a line number. An If continued on the next line is kept too, unless
// Continuations = 1 joins the lines first, as in JoinedIfSplit.
const LayoutCase kSplitCases[] = {
    {"MultiStatementLine", {"a = 1: b = 2"}, Multi, {"a = 1", "b = 2"}, {}, true},
    {"BlankBeforeColonDropped", {"a = 1 : b = 2", "c = 3  :  d = 4"}, Multi, {"a = 1", "b = 2", "c = 3", "d = 4"}},
    {"SplitKeepsIndentation", {"    a = 1: b = 2: c = 3"}, Multi, {"    a = 1", "    b = 2", "    c = 3"}},
    {"LabelColonIsNoSeparator", {"Retry: x = 1"}, Multi, {"Retry: x = 1"}},
    {"NamedArgumentIsNoSeparator", {"Foo a:=1: b = 2"}, Multi, {"Foo a:=1", "b = 2"}},
    {"TrailingColonStays", {"a = 1:"}, Multi, {"a = 1:"}},
    {"IfSplitOffALineIsSplitToo",
     {"Retry: a = a + 1: If a < 3 Then GoTo Retry", "b = 1: If b Then c = 1 Else c = 2"},
     Both,
     {"Retry: a = a + 1", "If a < 3 Then", "    GoTo Retry", "End If", "b = 1", "If b Then", "    c = 1",
      "Else", "    c = 2", "End If"}},
    {"IfSplitOffKeptWithoutSplitIfs",
     {"a = 1: If a Then b = 1"},
     Multi,
     {"a = 1", "If a Then b = 1"}},
    {"NextSplitOffLosesItsVariable",
     {"For i = 1 To 3: s = s + i: Next i", "For j = 1 To 3: For k = 1 To 3: Next k, j"},
     [](OptionsRecord& o) {
         // Next i loses its variable once it is split off, so the new line still goes through the
         // NextVariable option. Next k, j keeps its list: it closes two loops, and a bare Next
         // would close only the inner one.
         Multi(o);
         o.General.NextVariable = true;
     },
     {"For i = 1 To 3", "s = s + i", "Next", "For j = 1 To 3", "For k = 1 To 3", "Next k, j"}},
    {"SplitIfPartsWithoutCodeIndentation",
     {"  If b Then Unload Me Else Me.Show", "  n = n + 1: If n > 10 Then t = 0"},
     [](OptionsRecord& o) {
         Both(o);
         // With AsIs off and CodeLine at 1 the parts of a split If start at the left edge: they do
         // not get the four blanks seen in cases such as SingleLineIf, and the two blanks of the
         // input go as well.
         o.Indentation.AsIs = false;
         o.Indentation.CodeLine = 1;
     },
     {"If b Then", "Unload Me", "Else", "Me.Show", "End If", "n = n + 1", "If n > 10 Then", "t = 0", "End If"}},
    {"OuterElseAfterNestedIfKeepsTheLine",
     {"If s Then If v Then x = 1 Else x = -1 Else x = 0", "If s Then If v Then x = 1 Else x = -1",
      "If s Then x = 2 Else If v Then x = 3 Else x = 4"},
     Ifs,
     {"If s Then If v Then x = 1 Else x = -1 Else x = 0", "If s Then", "    If v Then x = 1 Else x = -1", "End If",
      "If s Then", "    x = 2", "Else", "    If v Then x = 3 Else x = 4", "End If"},
     {"WARNING: If not split, an Else after its nested If belongs to it: If s Then If v Then x = 1 Else x = -1 "
      "Else x = 0 Procedure: <Declarations>"},
     true},
    {"LoopOnOneLine",
     {"For i = 1 To 3: s = s + i: Next"},
     Multi,
     {"For i = 1 To 3", "s = s + i", "Next"}},
    {"NothingSplitWhenOff", {"a = 1: b = 2", "If a Then b Else c"}, {}, {"a = 1: b = 2", "If a Then b Else c"}},
    {"SingleLineIf",
     {"If a Then b Else c"},
     Ifs,
     {"If a Then", "    b", "Else", "    c", "End If"}, {}, true},
    {"SingleLineIfThenPartOnly", {"If a Then Exit Sub"}, Ifs, {"If a Then", "    Exit Sub", "End If"}},
    {"SingleLineIfInsideAsIsIndentation",
     {"Sub Main()", "  If a Then b = 1 ' why", "End Sub"},
     Ifs,
     {"Sub Main()", "  If a Then", "      b = 1 ' why", "  End If", "End Sub"}},
    {"SingleLineIfWithBaseLines",
     {"Sub Main()", "If a Then b", "End Sub"},
     [](OptionsRecord& o) { Ifs(o); o.Indentation.AsIs = false; o.Indentation.BaseLines = true; },
     {"Sub Main()", "    If a Then", "        b", "    End If", "End Sub"}},
    {"BlockIfUntouched",
     {"If a Then ' note", "b = 1", "End If", "If c Then   ", "d = 1", "End If"},
     Both,
     {"If a Then ' note", "b = 1", "End If", "If c Then", "d = 1", "End If"}},
    {"MultiStatementThenPart",
     {"If a Then b = 1: c = 2"},
     Both,
     {"If a Then", "    b = 1", "    c = 2", "End If"}},
    {"ColonRightAfterThen", {"If a Then: b = 1"}, Both, {"If a Then", "    b = 1", "End If"}},
    {"MultiInsideIfKeptWithoutSplitIfs",
     {"If a Then b = 1: c = 2"},
     Multi,
     {"If a Then b = 1: c = 2"},
     {"WARNING:  If a Then b = 1 Procedure: <Declarations>"}, true},
    {"NestedSingleLineIfStaysOnOneLine",
     {"If a Then If b Then c Else d"},
     Ifs,
     {"If a Then", "    If b Then c Else d", "End If"}},
    {"NestedIfKeepsItsStatements",
     {"If a Then b: If c Then d: e"},
     Both,
     {"If a Then", "    b", "    If c Then d: e", "End If"}},
    {"ElsePartNestedIf",
     {"If a Then b Else If c Then d Else e"},
     Ifs,
     {"If a Then", "    b", "Else", "    If c Then d Else e", "End If"}},
    {"NoSplitAfterIfInsideLine",
     {"x = 1: If a Then b: c"},
     Multi,
     {"x = 1", "If a Then b: c"}},
    {"LineNumberThenPartKept",
     {"If x Then 100 Else 200"},
     Ifs,
     {"If x Then 100 Else 200"},
     {"WARNING: If not split, its Then part is a line number: If x Then 100 Else 200 Procedure: <Declarations>"},
     true},
    {"LineNumberElsePartKept",
     {"If x Then y = 1 Else 200"},
     Both,
     {"If x Then y = 1 Else 200"},
     {"WARNING: If not split, its Else part is a line number: If x Then y = 1 Else 200 Procedure: <Declarations>"},
     true},
    {"EmptyThenPart", {"If a Then Else b"}, Ifs, {"If a Then", "Else", "    b", "End If"}},
    {"GoToLineNumberSplits", {"If x Then GoTo 100"}, Ifs, {"If x Then", "    GoTo 100", "End If"}},
    {"PartThatWouldReadAsLabelKept",
     {"If a Then b: c"},
     Ifs,
     {"If a Then b: c"},
     {"WARNING: Line not split, a part of it would read as a label: If a Then b: c Procedure: <Declarations>"},
     true},
    {"CallBeforeTrailingColonKept",
     {"a = 1: Refresh:"},
     Multi,
     {"a = 1: Refresh:"},
     {"WARNING: Line not split, a part of it would read as a label: a = 1: Refresh: Procedure: <Declarations>"},
     true},
    {"CallBetweenColonsSplit", {"a = 1: Refresh: b = 2"}, Multi, {"a = 1", "Refresh", "b = 2"}},
    {"CallBetweenColonsSplitWithIf", {"If a Then b: c"}, Both, {"If a Then", "    b", "    c", "End If"}},
    {"ContinuedIfKept",
     {"If a Then b = 1 + _", "  2"},
     Ifs,
     {"If a Then b = 1 + _", "  2"},
     {"WARNING: If not split, it is continued on the next line: If a Then b = 1 + Procedure: <Declarations>"},
     true},
    {"ContinuedIfStatementsKeptTogether",
     {"If a Then b = 1 + _", "  2: c = 3"},
     Multi,
     {"If a Then b = 1 + _", "  2: c = 3"}},
    {"JoinedIfSplit",
     {"If a Then _", "  b Else c"},
     [](OptionsRecord& o) { Ifs(o); o.General.Continuations = 1; },
     {"If a Then", "    b", "Else", "    c", "End If"}},
    {"SplitInsideCaseBody",
     {"Select Case x", "Case 1", "If a Then b", "End Select"},
     [](OptionsRecord& o) { Ifs(o); o.Indentation.AsIs = false; },
     {"Select Case x", "    Case 1", "        If a Then", "            b", "        End If", "End Select"}},
};

// ExpectLayout gets the whole case, so a new entry in the table is enough to have it run.
TEST_P(LayoutSplitTest, Writes) { ExpectLayout(GetParam()); }

// The case name becomes part of the test's name, so it must be unique in the table and hold only
// letters, digits and underscores, or gtest rejects it.
INSTANTIATE_TEST_SUITE_P(Cases, LayoutSplitTest, ::testing::ValuesIn(kSplitCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace sprucer::testing
