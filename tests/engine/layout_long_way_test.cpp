// Lines that take the layout's general path: an As aligned among ordinary tokens, the
// planning of single-line Ifs whose Else keeps them whole or lies past a nested If, the loop
// variable dropped after Next, lines split deep in blocks, and the first word's indentation
// and the declaration prefix of lines split or with a label split off.
#include <gtest/gtest.h>

#include "engine/layout_harness_test.h"

namespace sprucer::testing {
namespace {

class LayoutLongWayTest : public LayoutTest, public ::testing::WithParamInterface<LayoutCase> {};

void Align(OptionsRecord& o) {
    o.General.AlignAs = true;
    o.General.AlignAsColumn = 16;
}
void AlignAndSplit(OptionsRecord& o) {
    Align(o);
    o.General.SplitDeclarations = true;
}
void Ifs(OptionsRecord& o) { o.General.SplitIfs = true; }
void NextVar(OptionsRecord& o) { o.General.NextVariable = true; }
void Both(OptionsRecord& o) {
    Ifs(o);
    o.General.SplitMultiLines = true;
}

const LayoutCase kLongWayCases[] = {
    {"AsAlignedAfterEachSplit",
     {"Dim i As Integer, total As Long, name$"},
     AlignAndSplit,
     {"Dim i           As Integer", "Dim total       As Long", "Dim name$"}},
    {"AsPastItsColumnTakesOneBlank", {"Dim aVeryLongVariableName   As Long"}, Align, {"Dim aVeryLongVariableName As Long"}},
    {"AsJustBeforeItsColumnTakesOneBlank", {"Dim abcdefghijk As Long"}, Align, {"Dim abcdefghijk As Long"}},
    {"AsAfterBoundsAlignedThenOneBlankPastColumn",
     {"Dim m(1 To 2) As Long, n(3)  As Byte"},
     Align,
     {"Dim m(1 To 2)   As Long, n(3) As Byte"}},
    {"AsOfAProcedureNotAligned", {"Sub S(a As Long)", "End Sub"}, Align, {"Sub S(a As Long)", "End Sub"}},
    {"ElseAfterColonKept",
     {"If a Then b = 1: Else c = 2"},
     Ifs,
     {"If a Then b = 1: Else c = 2"},
     {"WARNING: If not split, its Else follows a colon: If a Then b = 1: Else c = 2 Procedure: <Declarations>"},
     true},
    {"ElseLineNumberAfterNestedIfNotLookedAt",
     {"If a Then b = 1: If c Then d = 2 Else 300"},
     Ifs,
     {"If a Then", "    b = 1: If c Then d = 2 Else 300", "End If"}},
    // The separator ends the declaration: the commas after it are not split.
    {"CommaAfterSeparatorOfDeclarationKept",
     {"Dim a As Long: Call f(1, 2)"},
     AlignAndSplit,
     {"Dim a           As Long: Call f(1, 2)"}},
    {"CommaAfterSeparatorOfConstKept",
     {"Const a = 1: x = f(1, 2)"},
     [](OptionsRecord& o) { o.General.SplitConsts = true; },
     {"Const a = 1: x = f(1, 2)"}},
    {"BlockIfLineSplitEverywhere",
     {"If a Then: If b Then: c = 1: End If: End If"},
     [](OptionsRecord& o) {
         Both(o);
         o.Indentation.AsIs = false;
     },
     {"If a Then", "    If b Then", "        c = 1", "    End If", "End If"}},
    // The loop variable goes with its own white space; the text after it keeps its own.
    {"NextVariableDroppedWithItsWhiteSpace",
     {"For i = 1 To 2", "Next    i   ' done"},
     NextVar,
     {"For i = 1 To 2", "Next   ' done"}},
    {"NextVariableAfterTabDropped", {"For i = 1 To 2", "Next\ti"}, NextVar, {"For i = 1 To 2", "Next"}},
    {"NextVariableInParenthesesKept",
     {"For i = 1 To 2", "Next (i)"},
     NextVar,
     {"For i = 1 To 2", "Next (i)"}},
    // Split lines deep in blocks keep the indentation of the line they came from.
    {"DeclarationSplitDeepInBlocks",
     {"                  Dim x As Long, y As Long"},
     [](OptionsRecord& o) {
         o.General.SplitDeclarations = true;
         o.Indentation.AsIs = true;
     },
     {"                  Dim x As Long", "                  Dim y As Long"}},
    {"IfSplitDeepInBlocks",
     {"Sub S()", "If a Then", "If b Then", "If c Then", "If d Then x = 1 Else y = 2", "End If", "End If", "End If",
      "End Sub"},
     [](OptionsRecord& o) {
         Ifs(o);
         o.Indentation.AsIs = false;
     },
     {"Sub S()", "If a Then", "    If b Then", "        If c Then", "            If d Then", "                x = 1",
      "            Else", "                y = 2", "            End If", "        End If", "    End If", "End If",
      "End Sub"}},
    // An If split off a line is split as a line of its own would be.
    {"IfSplitOffLineSplitToo",
     {"x = 1: If a Then b = 2 Else c = 3"},
     [](OptionsRecord& o) {
         Both(o);
         o.Indentation.AsIs = false;
     },
     {"x = 1", "If a Then", "    b = 2", "Else", "    c = 3", "End If"}},
    // A line's first word sets its indentation however the line goes the long way: after a
    // label split off, on a line split at colons, on a line continued from the one before.
    {"EndSubAfterLabelAtMargin",
     {"Sub S()", "x = 1", "Done: End Sub"},
     [](OptionsRecord& o) {
         o.General.SplitLabels = true;
         o.Indentation.AsIs = false;
     },
     {"Sub S()", "x = 1", "Done:", "End Sub"}},
    {"CaseAndEndSelectOfSplitLines",
     {"Select Case x", "Case 1: y = 1", "Case Else: y = 2", "End Select: z = 3"},
     [](OptionsRecord& o) {
         o.General.SplitMultiLines = true;
         o.Indentation.AsIs = false;
     },
     {"Select Case x", "    Case 1", "        y = 1", "    Case Else", "        y = 2", "End Select", "z = 3"}},
    {"ElseOfBlockIfSplit",
     {"If a Then", "b = 1", "Else: b = 2", "End If"},
     [](OptionsRecord& o) {
         o.General.SplitMultiLines = true;
         o.Indentation.AsIs = false;
     },
     {"If a Then", "    b = 1", "Else", "    b = 2", "End If"}},
    // The prefix a declaration split repeats is the line's own: none is left from the line before.
    {"ConstPrefixNotLeftFromLineBefore",
     {"Dim a, b", "Const c = 3, d = 4"},
     [](OptionsRecord& o) {
         o.General.SplitMultiLines = true;
         o.General.SplitConsts = true;
         o.General.SplitDeclarations = true;
         o.Indentation.AsIs = false;
     },
     {"Dim a", "Dim b", "Const c = 3", "Const d = 4"}},
};

TEST_P(LayoutLongWayTest, Writes) { ExpectLayout(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Cases, LayoutLongWayTest, ::testing::ValuesIn(kLongWayCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace sprucer::testing
