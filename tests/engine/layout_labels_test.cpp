// Labels on their own line, line numbers dropped only when nothing refers to them, and
// the loop variable after Next.
#include <gtest/gtest.h>

#include "engine/layout_harness_test.h"

namespace sprucer::testing {
namespace {

// Checks three rewrites that could change a program's meaning if done carelessly: moving a label
// to its own line, dropping line numbers and dropping the variable after Next. Each has its own
// switch, set by one of the small functions below, and rows with an empty setup show that the line
// stays as it is when the switch is off. ExpectLayout runs each row and, where a warning matters,
// compares the exact log as well.
class LayoutLabelsTest : public LayoutTest, public ::testing::WithParamInterface<LayoutCase> {};

// Covers names and line numbers alike. A label with nothing after it is already on its own line
// and stays as it is.
void Labels(OptionsRecord& o) { o.General.SplitLabels = true; }
// Alone, this takes out the number and a colon right after it but leaves the blanks: "10 x = 1"
// becomes " x = 1".
void Kill(OptionsRecord& o) { o.General.KillNumericLabels = true; }
// Acts only on a single variable. "Next j, i" closes two loops and a bare Next closes one, so that
// line has to stay.
void NextVar(OptionsRecord& o) { o.General.NextVariable = true; }

// A line number stays if any jump names it, including jumps after Then or Else and in lists such
// as "On n GoTo 700, 710". The match is by value, so "GoSub 10" keeps the line numbered 010. One
// use of Erl keeps all numbers, since it reports them at run time. In "10  ClearAll: n = 0" the
// number stays because "ClearAll:" at the start of a line would read as a label; the same danger
// stops a label from being split off.
const LayoutCase kLabelCases[] = {
    {"NameLabelOnItsOwnLine", {"Retry: x = 1"}, Labels, {"Retry:", "x = 1"}},
    {"LineNumberOnItsOwnLine", {"100 Print x"}, Labels, {"100", "Print x"}},
    {"LineNumberBeforeSeparator", {"100: Print x"}, Labels, {"100", "Print x"}},
    {"StatementKeepsTheLabelLinesColumn",
     {"If a Then", "  Retry:  x = x + 1", "End If"},
     Labels,
     {"If a Then", "  Retry:", "  x = x + 1", "End If"}},
    {"StatementAfterLabelIndentedAutomatic",
     {"If a Then", "Retry:  x = x + 1", "End If"},
     [](OptionsRecord& o) {
         // Under automatic indentation the label and the statement each get the block's level, so
         // both stand at four blanks whatever the input had.
         Labels(o);
         o.Indentation.AsIs = false;
     },
     {"If a Then", "    Retry:", "    x = x + 1", "End If"}},
    {"UnreferencedLineNumberDroppedWhenSplit",
     {"Sub Main ()", "10  On Error GoTo 900", "20  x = 1", "900 Resume Next", "End Sub"},
     [](OptionsRecord& o) {
         // With both options an unused number disappears without leaving an empty line or leading
         // blanks, so "20  x = 1" becomes "x = 1". The number 900 is a jump target, so it is kept
         // and moved to its own line.
         Labels(o);
         Kill(o);
     },
     {"Sub Main ()", "On Error GoTo 900", "x = 1", "900", "Resume Next", "End Sub"}},
    {"LabelAloneStays", {"  Retry:", "x = 1"}, Labels, {"  Retry:", "x = 1"}},
    {"LabelWrittenOnceForContinuedStatement",
     {"Retry: x = 1 + _", "  2"},
     Labels,
     {"Retry:", "x = 1 + _", "  2"}},
    {"LabelsKeptWhenOff", {"Retry: x = 1"}, {}, {"Retry: x = 1"}},
    {"UnreferencedLineNumberDropped", {"10 x = 1", "20 y = 2"}, Kill, {" x = 1", " y = 2"}},
    {"ReferencedLineNumbersKept",
     {"10 x = 1", "20 GoTo 10", "30 On Error GoTo 40", "40 Resume 50", "50 If a Then 60 Else 70",
      "60 y = 1", "70 z = 1", "80 w = 1"},
     Kill,
     {"10 x = 1", " GoTo 10", " On Error GoTo 40", "40 Resume 50", "50 If a Then 60 Else 70",
      "60 y = 1", "70 z = 1", " w = 1"}},
    {"JumpsAfterThenAndElseKeepTheirLineNumbers",
     {"10 If b Then On Error GoTo 900", "20 If n > 0 Then GoSub 500 Else GoSub 600",
      "30 If n > 5 Then On n GoTo 700, 710", "40 Exit Sub", "500 Return", "600 Return", "700 Exit Sub",
      "710 Exit Sub", "900 If e Then Resume 910", "910 x = 1", "920 y = 1"},
     Kill,
     {" If b Then On Error GoTo 900", " If n > 0 Then GoSub 500 Else GoSub 600",
      " If n > 5 Then On n GoTo 700, 710", " Exit Sub", "500 Return", "600 Return", "700 Exit Sub",
      "710 Exit Sub", "900 If e Then Resume 910", "910 x = 1", " y = 1"}},
    {"LineNumberKeptBeforeACallWithSeparator",
     {"10  ClearAll: n = 0", "20  n = 1"},
     Kill,
     {"10  ClearAll: n = 0", "  n = 1"},
     {"WARNING: Line number kept, the statement after it would read as a label: 10 Procedure: <Declarations>"},
     true},
    {"LabelNotSplitBeforeACallWithSeparator",
     {"Retry: ClearAll: n = 0", "10 LoadAll: n = 1", "20 n = 2"},
     Labels,
     {"Retry: ClearAll: n = 0", "10 LoadAll: n = 1", "20", "n = 2"},
     {"WARNING: Label not split, the statement after it would read as a label: Retry: ClearAll: n = 0 "
      "Procedure: <Declarations>",
      "WARNING: Label not split, the statement after it would read as a label: 10 LoadAll: n = 1 Procedure: "
      "<Declarations>"},
     true},
    {"MethodCallIsNoLabel", {"Me.Hide: Unload Me"}, Labels, {"Me.Hide: Unload Me"}},
    {"LineNumberMatchedByValue", {"010 x = 1", "GoSub 10"}, Kill, {"010 x = 1", "GoSub 10"}},
    {"LineNumberWithSeparatorDropsColon", {"10: x = 1"}, Kill, {" x = 1"}},
    {"LineNumbersKeptWhenErlIsUsed",
     {"10 x = 1", "20 Print Erl"},
     Kill,
     {"10 x = 1", "20 Print Erl"},
     {"WARNING: Line numbers kept, the module uses Erl: 10 Procedure: <Declarations>"},
     true},
    {"NumberStartingContinuationLineKept",
     {"x = 1 + _", "2"},
     Kill,
     {"x = 1 + _", "2"}},
    {"NextVariableDropped", {"For i = 1 To 2", "Next i"}, NextVar, {"For i = 1 To 2", "Next"}},
    {"NextVariableCommentKept",
     {"For i = 1 To 2", "Next i ' loop"},
     NextVar,
     {"For i = 1 To 2", "Next ' loop"}},
    {"NextWithTwoVariablesKept",
     {"For i = 1 To 2", "For j = 1 To 2", "Next j, i"},
     NextVar,
     {"For i = 1 To 2", "For j = 1 To 2", "Next j, i"}},
    {"NextVariableBeforeSeparator",
     {"For i = 1 To 2", "Next i: x = 1"},
     NextVar,
     {"For i = 1 To 2", "Next: x = 1"}},
    {"NextVariableKeptWhenOff", {"For i = 1 To 2", "Next i"}, {}, {"For i = 1 To 2", "Next i"}},
};

// Rows without checkLog compare only the lines, so a warning in one of them would go unnoticed.
TEST_P(LayoutLabelsTest, Writes) { ExpectLayout(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Cases, LayoutLabelsTest, ::testing::ValuesIn(kLabelCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace sprucer::testing
