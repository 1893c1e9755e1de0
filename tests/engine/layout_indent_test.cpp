// Indentation: as read, automatic, none, amount, base lines, declarations, Case and Else
// structures, and the tab rule for kept white space.
#include <gtest/gtest.h>

#include "engine/layout_harness_test.h"

namespace sprucer::testing {
namespace {

// Checks the column at which lines are written, first with the indentation left as read and then
// with automatic indentation and its settings for amount, base lines, declarations, Case and Else.
// This row type hides the harness's type of the same name and has no log or dialect fields, so
// ExpectLayout cannot take these rows. The test body calls RunLayout itself and compares only the
// status and the lines. A row whose setup is empty runs on the default options, which keep the
// indentation as read.
struct LayoutCase {
    const char* name;
    std::vector<std::string> input;
    // May be left empty as {}; RunLayout then skips the call.
    OptionsSetup setup;
    std::vector<std::string> expected;
};

// GoogleTest finds this function through the argument's namespace, so it has to stand beside the
// local type. The harness's PrintTo takes the other LayoutCase and would not match.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

// LayoutTest already derives from ::testing::Test, so only WithParamInterface is added.
// TestWithParam would bring in a second Test base.
class LayoutIndentTest : public LayoutTest, public ::testing::WithParamInterface<LayoutCase> {};

// Changes only AsIs. Rows that use it alone therefore also fix the defaults of the other settings:
// four blanks a level, Case one level in, Else aligned with If, and no extra level for code in a
// procedure.
void Automatic(OptionsRecord& o) { o.Indentation.AsIs = false; }

// A half level is rounded to the even number after the outer levels are added. With an amount of
// 3, Else in an outermost If stands at 1.5, which becomes 2; inside a For it stands at 3 + 1.5 =
// 4.5, which becomes 4 and not 5. An amount of -4 would put the If body at -4, and it is held at
// 0. With Declarations on, Dim a stands at 4 while the If after it stays at 0. Procedure headers
// and End lines move to column one even when indentation is kept.
const LayoutCase kIndentCases[] = {
    {"AsIsKeepsIndentation",
     {"Sub Main()", "      x = 1", "  If x Then", "y = 2", "  End If", "End Sub"},
     {},
     {"Sub Main()", "      x = 1", "  If x Then", "y = 2", "  End If", "End Sub"}},
    {"AutomaticFollowsBlocks",
     {"Sub Main()", "x = 1", "If x Then", "y = 2", "End If", "End Sub"},
     Automatic,
     {"Sub Main()", "x = 1", "If x Then", "    y = 2", "End If", "End Sub"}},
    {"AutomaticIgnoresWrongIndentation",
     {"Sub Main()", "            For i = 1 To 3", "  Print i", "        Next i", "End Sub"},
     Automatic,
     {"Sub Main()", "For i = 1 To 3", "    Print i", "Next i", "End Sub"}},
    {"IndentAmountTwo",
     {"Sub Main()", "Do", "x = 1", "Loop", "End Sub"},
     [](OptionsRecord& o) { Automatic(o); o.Indentation.IndentAmount = 2; },
     {"Sub Main()", "Do", "  x = 1", "Loop", "End Sub"}},
    {"NoIndentation",
     {"Sub Main()", "    Do", "        x = 1", "    Loop", "End Sub"},
     [](OptionsRecord& o) { Automatic(o); o.Indentation.CodeLine = 1; },
     {"Sub Main()", "Do", "x = 1", "Loop", "End Sub"}},
    {"BaseLinesAddOneLevel",
     {"Sub Main()", "x = 1", "While x", "x = 0", "Wend", "End Sub"},
     [](OptionsRecord& o) { Automatic(o); o.Indentation.BaseLines = true; },
     {"Sub Main()", "    x = 1", "    While x", "        x = 0", "    Wend", "End Sub"}},
    {"DeclarationsAtColumnOne",
     {"Sub Main()", "    Dim a As Integer", "    a = 1", "End Sub"},
     Automatic,
     {"Sub Main()", "Dim a As Integer", "a = 1", "End Sub"}},
    {"DeclarationsIndentedOneLevel",
     {"Dim m As Integer", "Sub Main()", "Dim a As Integer", "If a Then", "Static b As Long", "End If",
      "End Sub"},
     [](OptionsRecord& o) { Automatic(o); o.Indentation.Declarations = true; },
     {"    Dim m As Integer", "Sub Main()", "    Dim a As Integer", "If a Then",
      "    Static b As Long", "End If", "End Sub"}},
    {"ProcedureLinesAtColumnOne",
     {"  Private Sub Foo()", "  x = 1", "  End Sub"},
     [](OptionsRecord& o) { Automatic(o); },
     {"Private Sub Foo()", "x = 1", "End Sub"}},
    {"ProcedureHeaderLosesIndentationEvenAsIs",
     {"  Public Function F()", "    F = 1", "  End Function"},
     {},
     {"Public Function F()", "    F = 1", "End Function"}},
    {"CaseOneLevelInAndEndSelectAligned",
     {"Sub Main()", "Select Case x", "Case 1", "y = 1", "Case Else", "y = 2", "End Select", "z = 3",
      "End Sub"},
     Automatic,
     {"Sub Main()", "Select Case x", "    Case 1", "        y = 1", "    Case Else",
      "        y = 2", "End Select", "z = 3", "End Sub"}},
    {"NestedSelectCaseOneLevelIn",
     {"Sub Main()", "Select Case x", "Case 1", "Select Case y", "Case 2", "z = 1", "End Select",
      "End Select", "End Sub"},
     Automatic,
     {"Sub Main()", "Select Case x", "    Case 1", "        Select Case y",
      "            Case 2", "                z = 1", "        End Select",
      "End Select", "End Sub"}},
    {"EndSelectWithBaseLines",
     {"Sub Main()", "Select Case x", "Case 1", "y = 1", "End Select", "End Sub"},
     [](OptionsRecord& o) { Automatic(o); o.Indentation.BaseLines = true; },
     {"Sub Main()", "    Select Case x", "        Case 1", "            y = 1",
      "    End Select", "End Sub"}},
    {"CaseAlignedWithSelect",
     {"Sub Main()", "Select Case x", "Case 1", "y = 1", "End Select", "End Sub"},
     [](OptionsRecord& o) { Automatic(o); o.Indentation.CaseStructure = 1; },
     {"Sub Main()", "Select Case x", "Case 1", "    y = 1", "End Select", "End Sub"}},
    {"CaseHalfLevelIn",
     {"Select Case x", "Case 1", "y = 1", "End Select"},
     [](OptionsRecord& o) { Automatic(o); o.Indentation.CaseStructure = 2; },
     {"Select Case x", "  Case 1", "    y = 1", "End Select"}},
    {"ElseHalfLevelIn",
     {"Sub Main()", "If a Then", "b = 1", "ElseIf c Then", "b = 2", "Else", "b = 3", "End If",
      "End Sub"},
     [](OptionsRecord& o) { Automatic(o); o.Indentation.IfStructure = 1; },
     {"Sub Main()", "If a Then", "    b = 1", "  ElseIf c Then", "    b = 2",
      "  Else", "    b = 3", "End If", "End Sub"}},
    {"HalfLevelRoundsToEven",
     {"Sub Main()", "If a Then", "b = 1", "Else", "b = 3", "End If", "End Sub"},
     [](OptionsRecord& o) { Automatic(o); o.Indentation.IfStructure = 1; o.Indentation.IndentAmount = 3; },
     {"Sub Main()", "If a Then", "   b = 1", "  Else", "   b = 3", "End If", "End Sub"}},
    {"HalfLevelRoundsToEvenInside",
     {"For i = 1 To 2", "If a Then", "b = 1", "Else", "b = 3", "End If", "Next"},
     [](OptionsRecord& o) { Automatic(o); o.Indentation.IfStructure = 1; o.Indentation.IndentAmount = 3; },
     {"For i = 1 To 2", "   If a Then", "      b = 1", "    Else", "      b = 3", "   End If", "Next"}},
    {"ElseAlignedWithIf",
     {"If a Then", "b = 1", "Else", "b = 3", "End If"},
     Automatic,
     {"If a Then", "    b = 1", "Else", "    b = 3", "End If"}},
    {"NegativeIndentAmountClampsAtZero",
     {"If a Then", "b = 1", "End If"},
     [](OptionsRecord& o) { Automatic(o); o.Indentation.IndentAmount = -4; },
     {"If a Then", "b = 1", "End If"}},
    {"HeaderLinesAtColumnOne",
     {"  VERSION 1.0 CLASS", "  Attribute VB_Name = \"C\"", "  Option Explicit"},
     Automatic,
     {"VERSION 1.0 CLASS", "Attribute VB_Name = \"C\"", "Option Explicit"}},
    {"BlankLinesStayEmpty",
     {"x = 1", "", "    ", "y = 2   "},
     {},
     {"x = 1", "", "", "y = 2"}},
    {"SpacingBetweenTokensKept",
     {"x  =   a +b"},
     Automatic,
     {"x  =   a +b"}},
};

// The lines are compared whole, blanks included, so a row also fixes what must not move: the
// spacing between tokens stays as read, while blanks at the end of a line are dropped and a line
// of blanks is written empty.
TEST_P(LayoutIndentTest, Writes) {
    const LayoutCase& c = GetParam();
    // No dialect is passed, so the harness default "4" applies to the whole table. The run log in
    // the result is not looked at here.
    const LayoutResult r = RunLayout(c.input, c.setup);
    EXPECT_EQ(r.status, 0);
    // JoinLines adds the written text to a failure message, where differences in leading blanks
    // are easier to see than in a printed list.
    EXPECT_EQ(r.lines, c.expected) << JoinLines(r.lines);
}

// The generator receives the row in info.param. Without it the tests would be numbered, and their
// names would shift whenever a row was inserted.
INSTANTIATE_TEST_SUITE_P(Cases, LayoutIndentTest, ::testing::ValuesIn(kIndentCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace sprucer::testing
