// Statements split off a line under automatic indentation stand at the block level they
// would have on a line of their own, and the lines after them follow; a second run with the
// same options changes nothing.
#include <gtest/gtest.h>

#include "engine/layout_harness_test.h"

namespace sprucer::testing {
namespace {

// Checks the indentation given to statements that share a line, both when the line is split at its
// colons and when it is kept whole. Two tables hold the rows, and every row goes through two
// tests: one compares the output with the expected lines, the other feeds the output back in and
// expects no change. The tests at the end use the plain LayoutTest fixture to check that a block
// If written on one line is not given an extra End If.
class LayoutLevelsTest : public LayoutTest, public ::testing::WithParamInterface<LayoutCase> {};

// Splits at colons and turns on automatic indentation. Rows can name this function directly as
// their setup, and rows that need more call it first and then change single options.
void Auto(OptionsRecord& o) {
    o.General.SplitMultiLines = true;
    o.Indentation.AsIs = false;
}

// Indentation steps are 4 blanks unless a row sets IndentAmount. "Next j, i" closes two loops at
// once and therefore stands at the level of the outer For. By default Case stands 4 blanks in and
// its statements 8; with CaseStructure 2 they stand at 2 and 4, and with 1 at 0 and 4. In the last
// row AsIs keeps its default, so each split statement repeats the 2 blanks of its source line
// instead of taking a block level.
const LayoutCase kLevelCases[] = {
    {"ForLoop", {"For i = 1 To 3: s = s + i: Next"}, Auto, {"For i = 1 To 3", "    s = s + i", "Next"}},
    {"ForLoopInsideBlock",
     {"If a Then", "For i = 1 To 3: s = s + i: Next", "End If"},
     Auto,
     {"If a Then", "    For i = 1 To 3", "        s = s + i", "    Next", "End If"}},
    {"NestedLoopsClosedByOneNext",
     {"For i = 1 To 2: For j = 1 To 2: s = s + 1: Next j, i", "t = 1"},
     Auto,
     {"For i = 1 To 2", "    For j = 1 To 2", "        s = s + 1", "Next j, i", "t = 1"}},
    {"SelectCaseOneLevelIn",
     {"Select Case x: Case 1: y = 1: End Select", "z = 1"},
     Auto,
     {"Select Case x", "    Case 1", "        y = 1", "End Select", "z = 1"}},
    {"SelectCaseHalfLevelIn",
     {"Select Case x: Case 1: y = 1: End Select"},
     [](OptionsRecord& o) { Auto(o); o.Indentation.CaseStructure = 2; },
     {"Select Case x", "  Case 1", "    y = 1", "End Select"}},
    {"SelectCaseAtBlockLevel",
     {"Select Case x: Case 1: y = 1: End Select"},
     [](OptionsRecord& o) { Auto(o); o.Indentation.CaseStructure = 1; },
     {"Select Case x", "Case 1", "    y = 1", "End Select"}},
    {"BlockIfOnOneLine", {"If a Then: b: End If", "c = 1"}, Auto, {"If a Then", "    b", "End If", "c = 1"}},
    {"BlockIfOnOneLineWithElse",
     {"If a Then: b: Else: c: End If"},
     Auto,
     {"If a Then", "    b", "Else", "    c", "End If"}},
    {"BlockIfElseHalfLevelIn",
     {"If a Then: b: Else: c: End If"},
     [](OptionsRecord& o) { Auto(o); o.Indentation.IfStructure = 1; },
     {"If a Then", "    b", "  Else", "    c", "End If"}},
    {"NestedBlockIfsOnOneLine",
     {"If a Then: If b Then: c: End If: End If", "d = 1"},
     Auto,
     {"If a Then", "    If b Then", "        c", "    End If", "End If", "d = 1"}},
    {"SingleLineIfAfterABlockIfOnOneLine",
     {"If a Then: b: End If: If c Then d", "e = 1"},
     Auto,
     {"If a Then", "    b", "End If", "If c Then d", "e = 1"}},
    {"SingleLineIfLeftWholeAfterASplit",
     {"If a Then", "x = 1: If b Then: y = 1", "z = 1", "End If"},
     Auto,
     {"If a Then", "    x = 1", "    If b Then: y = 1", "    z = 1", "End If"}},
    {"DoLoop", {"Do: x = x + 1: Loop Until x > 3"}, Auto, {"Do", "    x = x + 1", "Loop Until x > 3"}},
    {"WithBlock", {"With obj: .A = 1: End With"}, Auto, {"With obj", "    .A = 1", "End With"}},
    {"BaseLines",
     {"Sub Main()", "For i = 1 To 3: s = s + i: Next", "End Sub"},
     [](OptionsRecord& o) { Auto(o); o.Indentation.BaseLines = true; },
     {"Sub Main()", "    For i = 1 To 3", "        s = s + i", "    Next", "End Sub"}},
    {"IndentAmount",
     {"Do: x = x + 1: Loop"},
     [](OptionsRecord& o) { Auto(o); o.Indentation.IndentAmount = 2; },
     {"Do", "  x = x + 1", "Loop"}},
    {"OpenerLeftOpen",
     {"For i = 1 To 3: s = s + i", "t = i", "Next"},
     Auto,
     {"For i = 1 To 3", "    s = s + i", "    t = i", "Next"}},
    {"OpenerAfterAStatement",
     {"x = 1: For i = 1 To 3", "s = s + i", "Next", "y = 2"},
     Auto,
     {"x = 1", "For i = 1 To 3", "    s = s + i", "Next", "y = 2"}},
    {"CloserAfterAStatement",
     {"For i = 1 To 3", "s = s + i: Next", "y = 2"},
     Auto,
     {"For i = 1 To 3", "    s = s + i", "Next", "y = 2"}},
    {"ProcedureStartsAtItsOwnLevel",
     {"Sub A()", "x = 1: For i = 1 To 3", "s = s + i", "End Sub", "Sub B()", "y = 1", "End Sub"},
     Auto,
     {"Sub A()", "x = 1", "For i = 1 To 3", "    s = s + i", "End Sub", "Sub B()", "y = 1", "End Sub"}},
    {"ElseInsideBlock",
     {"If a Then", "b = 1: Else: c = 2", "End If"},
     Auto,
     {"If a Then", "    b = 1", "Else", "    c = 2", "End If"}},
    {"LabelStaysWithItsStatement",
     {"Retry: For i = 1 To 3: s = s + i: Next"},
     Auto,
     {"Retry: For i = 1 To 3", "    s = s + i", "Next"}},
    {"CommentKeptAsReadStaysUnderItsLine",
     {"If a Then", "For i = 1 To 3: ' count", "s = s + i", "Next", "End If"},
     Auto,
     {"If a Then", "    For i = 1 To 3", "    ' count", "        s = s + i", "    Next", "End If"}},
    {"CommentAtTheNextLinesLevel",
     {"For i = 1 To 3: ' count", "s = s + i", "Next"},
     [](OptionsRecord& o) { Auto(o); o.Comments.StandAlone = 3; o.Indentation.Declarations = false; },
     {"For i = 1 To 3", "    ' count", "    s = s + i", "Next"}},
    {"CodeLinesNotIndented",
     {"For i = 1 To 3: s = s + i: Next"},
     [](OptionsRecord& o) { Auto(o); o.Indentation.CodeLine = 1; },
     {"For i = 1 To 3", "s = s + i", "Next"}},
    {"LoopClosedOnItsLineThenAStatement",
     {"If a Then", "For i = 1 To 3: Next: x = 1", "y = 1", "End If"},
     Auto,
     {"If a Then", "    For i = 1 To 3", "    Next", "    x = 1", "    y = 1", "End If"}},
    {"LineNumberAndColonBeforeNext",
     {"For i = 1 To 3", "x = i", "10: Next i", "y = 1"},
     Auto,
     {"For i = 1 To 3", "    x = i", "10: Next i", "y = 1"}},
    {"AsIsKeepsTheLinesIndentation",
     {"  For i = 1 To 3: s = s + i: Next"},
     [](OptionsRecord& o) { o.General.SplitMultiLines = true; },
     {"  For i = 1 To 3", "  s = s + i", "  Next"}},
};

// Lines kept whole: the line after one of several statements stands at the level all of
// them leave, not only the first.
void AutoWhole(OptionsRecord& o) { o.Indentation.AsIs = false; }

// A kept line is indented by its first statement, but the next line must count all of them. "x =
// 1: Next j, i" stands 8 blanks in, inside both loops, and y = 1 after it returns to the margin. A
// line number with a colon does not hide the Next behind it: "10: Next i" stands at the level of
// its For. Once the label is split off, it stays at the level of the loop body, without its colon,
// and only Next moves out.
const LayoutCase kWholeLineCases[] = {
    {"CloserAfterAStatement", {"If a Then", "x = 1: End If", "y = 1"}, AutoWhole,
     {"If a Then", "    x = 1: End If", "y = 1"}},
    {"NextOfTwoLoopsAfterAStatement",
     {"For i = 1 To 2", "For j = 1 To 2", "x = 1: Next j, i", "y = 1"},
     AutoWhole,
     {"For i = 1 To 2", "    For j = 1 To 2", "        x = 1: Next j, i", "y = 1"}},
    {"OpenerAfterAStatement", {"x = 1: For j = 1 To 2", "y = j", "Next"}, AutoWhole,
     {"x = 1: For j = 1 To 2", "    y = j", "Next"}},
    {"LineNumberAndColonBeforeNext", {"For i = 1 To 3", "x = i", "10: Next i", "y = 1"}, AutoWhole,
     {"For i = 1 To 3", "    x = i", "10: Next i", "y = 1"}},
    {"LabelSplitOffBeforeNext",
     {"For i = 1 To 3", "x = i", "10: Next i", "y = 1"},
     [](OptionsRecord& o) { o.Indentation.AsIs = false; o.General.SplitLabels = true; },
     {"For i = 1 To 3", "    x = i", "    10", "Next i", "y = 1"}},
};

TEST_P(LayoutLevelsTest, Writes) { ExpectLayout(GetParam()); }

// Splitting and indenting must settle in one run, otherwise a source would drift each time it is
// processed. The second result is compared with the first, not with the expected lines, so a row
// with wrong but stable output fails only in Writes.
TEST_P(LayoutLevelsTest, SecondRunChangesNothing) {
    const LayoutCase& c = GetParam();
    const LayoutResult once = RunLayout(c.input, c.setup);
    // Uses the same setup as the first run, since other options could rightly change the lines
    // again.
    const LayoutResult twice = RunLayout(once.lines, c.setup);
    EXPECT_EQ(twice.lines, once.lines) << JoinLines(once.lines);
}

INSTANTIATE_TEST_SUITE_P(Cases, LayoutLevelsTest, ::testing::ValuesIn(kLevelCases),
                         [](const auto& info) { return std::string(info.param.name); });
// A second instantiation of the same suite runs both tests on this table too. Its prefix must
// differ from the one above because row names such as CloserAfterAStatement occur in both tables.
INSTANTIATE_TEST_SUITE_P(WholeLines, LayoutLevelsTest, ::testing::ValuesIn(kWholeLineCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A block If written on one line is closed by its own End If: splitting single-line Ifs
// as well adds none, and no warning says the line was kept.
TEST_F(LayoutTest, BlockIfOnOneLineTakesNoSecondEndIf) {
    // Both indentation modes are tried, as the extra End If must be absent whether levels are
    // computed or taken from the source line.
    for (const bool asIs : {false, true}) {
        // SplitMultiLines breaks the line at its colons, while SplitIfs is the option that gives a
        // split single-line If its End If. With both on, the colon after Then has to mark this as
        // a block If that already has one.
        const LayoutResult r = RunLayout({"If a Then: b: End If"}, [asIs](OptionsRecord& o) {
            o.General.SplitMultiLines = true;
            o.General.SplitIfs = true;
            o.Indentation.AsIs = asIs;
        });
        // The source line starts at the margin, so with AsIs the inner statement b stays there
        // too; only automatic indentation moves it 4 blanks in.
        const std::vector<std::string> expected =
            asIs ? std::vector<std::string>{"If a Then", "b", "End If"}
                 : std::vector<std::string>{"If a Then", "    b", "End If"};
        EXPECT_EQ(r.lines, expected) << JoinLines(r.lines);
        // Accepts an empty log or a single empty line, so any text in the log, such as a warning,
        // fails the test.
        EXPECT_TRUE(r.log.empty() || (r.log.size() == 1 && r.log[0].empty())) << JoinLines(r.log);
    }
}

// Nested block Ifs on one line: each End If closes its own If, none is added.
TEST_F(LayoutTest, NestedBlockIfsOnOneLineTakeNoFurtherEndIf) {
    // Two Ifs and two End Ifs go in, and five lines must come out. Automatic indentation makes the
    // pairing visible: the first End If stands 4 blanks in with the inner If, the second at the
    // margin with the outer one.
    const LayoutResult r = RunLayout({"If a Then: If b Then: c: End If: End If"}, [](OptionsRecord& o) {
        o.General.SplitMultiLines = true;
        o.General.SplitIfs = true;
        o.Indentation.AsIs = false;
    });
    EXPECT_EQ(r.lines, (std::vector<std::string>{"If a Then", "    If b Then", "        c", "    End If", "End If"}))
        << JoinLines(r.lines);
}

// Without multi-statement splitting the line is kept whole, as any block If line is.
TEST_F(LayoutTest, BlockIfOnOneLineKeptWithoutMultiSplit) {
    // SplitMultiLines is not set, so the colons are no places to split, and SplitIfs alone must
    // not open up an If that has its own End If.
    const LayoutResult r = RunLayout({"If a Then: b: End If"}, [](OptionsRecord& o) {
        o.General.SplitIfs = true;
        o.Indentation.AsIs = false;
    });
    // The exact comparison also shows that no End If was added after the kept line.
    EXPECT_EQ(r.lines, (std::vector<std::string>{"If a Then: b: End If"})) << JoinLines(r.lines);
}

} // namespace
} // namespace sprucer::testing
