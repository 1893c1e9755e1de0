// Keeping, joining and inserting line continuations.
#include <string>

#include <gtest/gtest.h>

#include "engine/layout_harness_test.h"

namespace sprucer::testing {
namespace {

// Runs small sources through the layout with one continuation option at a time and compares the
// written lines. Join and Insert build the option setups, the table pairs each source with its
// expected output, and ExpectLayout checks a row. The limit on the number of continuations has a
// test of its own, since it counts marks instead of comparing text.
class LayoutContinuationsTest : public LayoutTest, public ::testing::WithParamInterface<LayoutCase> {};

// Returns a setup that runs later, inside RunLayout, so the mode is captured by value; a reference
// to the parameter would be dead by then.
OptionsSetup Join(int mode) {
    return [mode](OptionsRecord& o) { o.General.Continuations = static_cast<std::int16_t>(mode); };
}
// The column matters only together with the switch, so both are set here.
OptionsSetup Insert(int column) {
    return [column](OptionsRecord& o) {
        o.General.InsertContinuations = true;
        o.General.ContinuationColumn = static_cast<std::int16_t>(column);
    };
}

// With column 20, "x = aaaa + bbbb +" is 17 characters and 19 with its mark, while adding cccc
// would give 22, so the break falls before cccc. In the row that is too long to join, the joined
// line would have 1211 characters, so both lines stay as they were and a warning is logged.
const LayoutCase kContinuationCases[] = {
    {"KeptByDefault", {"x = 1 + _", "    2"}, Join(0), {"x = 1 + _", "    2"}},
    {"Joined", {"x = 1 + _", "    2 + _", "  3", "y = 4"}, Join(1), {"x = 1 + 2 + 3", "y = 4"}},
    {"JoinedKeepsIndentationOfFirstLine", {"  Call Foo(a, _", "      b)"}, Join(1), {"  Call Foo(a, b)"}},
    {"JoinedDeclarationSplitThroughout",
     {"Dim a As Integer, _", "    b As Long, c"},
     [](OptionsRecord& o) { Join(1)(o); o.General.SplitDeclarations = true; },
     {"Dim a As Integer", "Dim b As Long", "Dim c"}},
    {"JoinedSingleLineIfKeepsItsStatements",
     {"If a Then _", "    b = 1: c = 2"},
     [](OptionsRecord& o) { Join(1)(o); o.General.SplitMultiLines = true; },
     {"If a Then b = 1: c = 2"},
     {"WARNING:  If a Then b = 1 Procedure: <Declarations>"},
     true},
    {"JoinedThenBrokenAsOneLine",
     {"s = \"p0\" & \"p1\" & _", "\"p2\" & \"p3\" & _", "\"p4\" & \"p5\"", "t = \"p0\" & \"p1\" & \"p2\" & \"p3\" & \"p4\" & \"p5\""},
     [](OptionsRecord& o) {
         // Each call builds a setup and applies it at once to the same record, which is how two
         // setups are combined.
         Join(1)(o);
         Insert(22)(o);
     },
     {"s = \"p0\" & \"p1\" & \"p2\" _", "    & \"p3\" & \"p4\" & _", "    \"p5\"", "t = \"p0\" & \"p1\" & \"p2\" _",
      "    & \"p3\" & \"p4\" & _", "    \"p5\""}},
    {"UnknownModeKeeps", {"x = 1 + _", "    2"}, Join(2), {"x = 1 + _", "    2"}},
    {"TooLongToJoinKept",
     {"x = \"" + std::string(600, 'a') + "\" & _", "    \"" + std::string(600, 'b') + "\""},
     Join(1),
     {"x = \"" + std::string(600, 'a') + "\" & _", "    \"" + std::string(600, 'b') + "\""},
     {"WARNING: Continued lines not joined, the joined line would be too long: x = \"" +
      std::string(600, 'a') + "\" & Procedure: <Declarations>"},
     true},
    {"InsertedPastColumn",
     {"x = aaaa + bbbb + cccc + dddd"},
     Insert(20),
     {"x = aaaa + bbbb + _", "    cccc + dddd"}},
    {"InsertedCarriesWordBeforeParenthesis",
     {"x = Foo( aaaa)"},
     Insert(12),
     {"x = _", "    Foo( aaaa)"}},
    {"InsertedMovesCommentWithoutMark",
     {"x = 1 ' a long comment"},
     Insert(10),
     {"x = 1", std::string(40, ' ') + "' a long comment"}}, // at the comment column, as a second run keeps it
    {"NotBeforeCommaOrParenthesis", {"Foo aaaaaaaa , bbbb )"}, Insert(8), {"Foo _", "    aaaaaaaa , _", "    bbbb )"}},
    {"DirectiveLinesNotBroken", {"#If aaaa And bbbb And cccc Then", "#End If"}, Insert(10),
     {"#If aaaa And bbbb And cccc Then", "#End If"}},
    {"CommentLinesNotBroken", {"' " + std::string(30, 'c') + " d"}, Insert(10), {"' " + std::string(30, 'c') + " d"}},
    {"NoneUnderVisualBasic3",
     {"x = aaaa + bbbb + cccc + dddd", "y = aaaa + bbbb + cccc + dddd"},
     [](OptionsRecord& o) { Insert(20)(o); },
     {"x = aaaa + bbbb + cccc + dddd", "y = aaaa + bbbb + cccc + dddd"},
     {"WARNING: No line continuations inserted, Visual Basic 3.0 has none: x = aaaa + bbbb + Procedure: <Declarations>"},
     true,
     "3"},
};

TEST_P(LayoutContinuationsTest, Writes) { ExpectLayout(GetParam()); }

// The row name becomes the test name, so names must be unique in the table and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, LayoutContinuationsTest, ::testing::ValuesIn(kContinuationCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LayoutContinuationsTest, InsertsNoMoreThanVisualBasicAllows) {
    // The line has 165 characters and far more places to break than the 24 marks allowed, so
    // column 6 is sure to hit the limit.
    std::string line = "x = a";
    for (int i = 0; i < 40; ++i) line += " + a";
    const LayoutResult r = RunLayout({line}, Insert(6));
    int marks = 0;
    for (const std::string& l : r.lines) {
        // The size check comes first because size() - 2 would wrap on a shorter line and make
        // compare throw.
        if (l.size() >= 2 && l.compare(l.size() - 2, 2, " _") == 0) ++marks;
    }
    // 24 marks mean a statement of 25 lines; the reason for stopping there is logged once, not for
    // each further break.
    EXPECT_EQ(marks, 24);
    ASSERT_EQ(r.log.size(), 1u);
    EXPECT_NE(r.log[0].find("the line has the most Visual Basic allows"), std::string::npos);
}

} // namespace
} // namespace sprucer::testing
