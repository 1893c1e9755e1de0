// Statement analysis and indentation: each case is a short module and the level of each of
// its lines; further tests check statement classes, flags, verbs and record fields.
#include "language_fixture.h"

#include "language/analysis_state.h"
#include "language/statements.h"
#include "support/global.h"
#include "support/status.h"

namespace sprucer::testing {
namespace {

// One module and the expected indent level of each of its lines. The name becomes part of the
// test's name, so it may hold only letters, digits and underscores and must be unique within its
// INSTANTIATE_TEST_SUITE_P.
struct LevelCase {
    std::string name;
    std::vector<std::string> lines;
    // One entry for each source line, with none for the end record, which Levels leaves out.
    std::vector<int> levels;
    std::string dialect = "4";
};

// GoogleTest finds this through argument-dependent lookup when it prints a parameter, so it must
// stay in the namespace of LevelCase. Without it a failure would show the raw bytes of the struct.
std::ostream& operator<<(std::ostream& os, const LevelCase& c) {
    return os << c.name;
}

class IndentLevels : public LanguageTest, public ::testing::WithParamInterface<LevelCase> {};

// The vectors are compared whole, so a missing or extra record fails as well as a wrong level.
TEST_P(IndentLevels, FollowTheBlocks) {
    const LevelCase& c = GetParam();
    BabTables tables;
    ParseText(Lines(c.lines), c.dialect, tables);
    EXPECT_EQ(Levels(tables), c.levels);
}

// A level is where the line itself stands; what the line opens counts from the next one. In
// NextClosesTwoLoops the two For lines stand at 0 and 1, and "Next j, i" takes off both, so it
// stands at 0. A procedure start resets only what follows: after an unclosed If, "Sub B ()" still
// stands at 1 and the line after it at 0. Comment lines take the level of the code line below
// them, so a comment before End If is already outdented.
INSTANTIATE_TEST_SUITE_P(
    Modules, IndentLevels,
    ::testing::Values(
        LevelCase{"BlockIf", {"If x Then", "y = 1", "End If"}, {0, 1, 0}},
        LevelCase{"SingleLineIf", {"If x Then y = 1", "z = 1"}, {0, 0}},
        LevelCase{"SingleLineIfAfterColon", {"If x Then: y = 1", "z = 1"}, {0, 0}},
        LevelCase{"ForNextOnOneLine", {"For i = 1 To 3: s = s + i: Next", "x = 1"}, {0, 0}},
        LevelCase{"DoLoopOnOneLine", {"Do: x = x + 1: Loop Until x > 3", "y = 1"}, {0, 0}},
        LevelCase{"NextClosesTwoLoops",
                  {"For i = 1 To 3", "For j = 1 To 3", "Next j, i", "x = 1"},
                  {0, 1, 0, 0}},
        LevelCase{"NextWithSubscriptClosesOne",
                  {"For i = 1 To 3", "For a(1, 2) = 1 To 3", "Next a(1, 2)", "Next i"},
                  {0, 1, 1, 0}},
        LevelCase{"SelectCase",
                  {"Select Case x", "Case 1", "y = 1", "Case Else", "y = 2", "End Select"},
                  {0, 0, 1, 0, 1, 0}},
        LevelCase{"ElseAndElseIf",
                  {"If a Then", "x", "ElseIf b Then", "y", "Else", "z", "End If"},
                  {0, 1, 0, 1, 0, 1, 0}},
        LevelCase{"Nesting",
                  {"Do While a", "While b", "With c", ".d = 1", "End With", "Wend", "Loop"},
                  {0, 1, 2, 3, 2, 1, 0}},
        LevelCase{"TypeAndEnum",
                  {"Type Rec", "a As Integer", "End Type", "Private Enum Colour", "Red = 1",
                   "End Enum", "Public Type P", "b As Long", "End Type"},
                  {0, 1, 0, 0, 1, 0, 0, 1, 0}},
        LevelCase{"ProcedureStartResetsTheLevel",
                  {"Sub A ()", "If x Then", "End Sub", "Sub B ()", "y = 1"},
                  {0, 0, 1, 1, 0}},
        LevelCase{"PrivateSubIsAProcedureStart",
                  {"If x Then", "Private Sub A()", "y = 1", "End Sub"},
                  {0, 1, 0, 0}},
        LevelCase{"EndAloneDoesNotOutdent", {"If a Then", "End", "End If"}, {0, 1, 0}},
        LevelCase{"ExitAndDeclareAreNoProcedureStarts",
                  {"If a Then", "Exit Sub", "Declare Function F Lib \"k\" () As Long", "End If"},
                  {0, 1, 1, 0}},
        LevelCase{"Directives",
                  {"#If Win32 Then", "x = 1", "#Else", "x = 2", "#End If"},
                  {0, 1, 0, 1, 0}},
        LevelCase{"LabelBeforeIf", {"Start: If x Then", "y = 1", "End If"}, {0, 1, 0}},
        LevelCase{"LineNumberBeforeIf", {"10 If x Then", "20 y = 1", "30 End If"}, {0, 1, 0}},
        LevelCase{"OpenerAfterAStatement", {"x = 1: If a Then", "y = 2"}, {0, 1}},
        LevelCase{"ContinuedIf", {"If a And _", "   b Then", "x = 1", "End If"}, {0, 0, 1, 0}},
        LevelCase{"CommentsTakeTheLevelOfTheCodeLine",
                  {"If a Then", "x = 1", "' about the end", "End If"},
                  {0, 1, 0, 0}},
        LevelCase{"StrayLoopIsRepaired", {"Loop", "x = 1", "If a Then", "y"}, {0, 0, 0, 1}},
        LevelCase{"Vb3Colons", {"For i = 1 To 3: s = s + i: Next", "x = 1"}, {0, 0}, "3"},
        LevelCase{"FormFile",
                  {"VERSION 2.00", "Begin Form Form1", "   Caption = \"x\"",
                   "   Begin CommandButton Command1", "      Caption = \"OK\"", "   End", "End",
                   "Option Explicit", "If a Then", "End If"},
                  {0, 0, 1, 1, 2, 1, 0, 0, 0, 0},
                  "3"},
        LevelCase{"Vb4FormWithProperties",
                  {"VERSION 4.00", "Begin VB.Form F", "   BeginProperty Font", "      name = \"x\"",
                   "   EndProperty", "End", "Attribute VB_Name = \"F\""},
                  {0, 0, 1, 2, 1, 0, 0}},
        LevelCase{"ClassHeader",
                  {"VERSION 1.0 CLASS", "BEGIN", "  MultiUse = -1  'True", "END",
                   "Attribute VB_Name = \"C\""},
                  {0, 0, 1, 0, 0}},
        LevelCase{"BeginOutsideAFormDoesNotIndent", {"x = 1", "Begin", "y", "End"}, {0, 0, 0, 0}}),
    [](const ::testing::TestParamInfo<LevelCase>& info) { return info.param.name; });

// A line of several statements leaves the level that all of them make, each opener and
// closer in turn; the line itself stands where its first statement puts it. A label, also
// with a colon after it, hides no keyword.
INSTANTIATE_TEST_SUITE_P(
    StatementsOfALine, IndentLevels,
    ::testing::Values(
        LevelCase{"CloserAfterAStatement", {"If a Then", "x = 1: End If", "y = 1"}, {0, 1, 0}},
        LevelCase{"NextOfTwoLoopsAfterAStatement",
                  {"For i = 1 To 2", "For j = 1 To 2", "x = 1: Next j, i", "y = 1"},
                  {0, 1, 2, 0}},
        LevelCase{"LoopClosedOnItsLineThenAStatement",
                  {"For i = 1 To 3: Next: x = 1", "y = 1"},
                  {0, 0}},
        LevelCase{"LineNumberAndColonBeforeNext",
                  {"For i = 1 To 3", "x = i", "10: Next i", "y = 1"},
                  {0, 1, 0, 0}},
        LevelCase{"LineNumberBeforeNext", {"For i = 1 To 3", "x = i", "10 Next i", "y = 1"}, {0, 1, 0, 0}},
        LevelCase{"LabelBeforeNext", {"For i = 1 To 3", "x = i", "L1: Next i", "y = 1"}, {0, 1, 0, 0}},
        LevelCase{"LabelThenAnEmptyStatementBeforeNext",
                  {"For i = 1 To 3", "x = i", "10: : Next i", "y = 1"},
                  {0, 1, 0, 0}},
        LevelCase{"BlockIfClosedOnItsLine", {"If a Then: b: End If", "c = 1"}, {0, 0}},
        LevelCase{"BlockIfWithElseClosedOnItsLine", {"If a Then: b: Else: c: End If", "d = 1"}, {0, 0}},
        LevelCase{"SingleLineIfOpensNothing", {"If a Then b = 1", "c = 1"}, {0, 0}},
        LevelCase{"StatementsOfASingleLineIfMoveNothing",
                  {"If a Then For j = 1 To 2: s = s + j: Next", "c = 1"},
                  {0, 0}},
        LevelCase{"ThenAndColonNotClosedIsASingleLineIf",
                  {"x = 1: If b Then: y = 1", "z = 1"},
                  {0, 0}},
        LevelCase{"LoopOnOneLine", {"Do: x = x + 1: Loop Until x > 3", "y = 1"}, {0, 0}},
        LevelCase{"WithOnOneLine", {"With o: .A = 1: End With", "y = 1"}, {0, 0}},
        LevelCase{"LoopOpenedAfterAStatement", {"x = 1: For j = 1 To 2", "y = 1", "Next"}, {0, 1, 0}},
        LevelCase{"SelectAndFirstCaseOnOneLine",
                  {"Select Case x: Case 1", "y = 1", "End Select"},
                  {0, 1, 0}},
        LevelCase{"ProcedureStartOnALineResets",
                  {"If a Then", "Sub A(): x = 1", "y = 1"},
                  {0, 1, 0}}),
    [](const ::testing::TestParamInfo<LevelCase>& info) { return info.param.name; });

// The branches of an #If hold alternatives: each starts at the level of its #If, and after
// the #End If the level the first branch left holds.
INSTANTIATE_TEST_SUITE_P(
    Directives, IndentLevels,
    ::testing::Values(
        LevelCase{"AlternativeIfLines",
                  {"#If Win32 Then", "If a And b Then", "#Else", "If a Then", "#End If", "x = 1",
                   "End If", "y = 1"},
                  {0, 1, 0, 1, 0, 1, 0, 0}},
        LevelCase{"AlternativeProcedureHeaders",
                  {"#If Win32 Then", "Sub A(ByVal h As Long)", "#Else", "Sub A(ByVal h As Integer)",
                   "#End If", "If a Then", "x = 1", "End If", "End Sub", "y = 1"},
                  {0, 1, 0, 1, 0, 0, 1, 0, 0, 0}},
        LevelCase{"ElseIfBranches",
                  {"#If A Then", "For i = 1 To 2", "#ElseIf B Then", "For i = 1 To 3", "#Else",
                   "For i = 1 To 4", "#End If", "x = i", "Next", "y = 1"},
                  {0, 1, 0, 1, 0, 1, 0, 1, 0, 0}},
        LevelCase{"NestedDirectives",
                  {"#If A Then", "#If B Then", "Do While x", "#Else", "Do Until y", "#End If",
                   "#Else", "Do", "#End If", "z = 1", "Loop", "w = 1"},
                  {0, 1, 2, 1, 2, 1, 0, 1, 0, 1, 0, 0}},
        LevelCase{"BalancedBranchesAsBefore",
                  {"If a Then", "#If W Then", "x = 1", "#Else", "x = 2", "#End If", "End If"},
                  {0, 1, 2, 1, 2, 1, 0}},
        LevelCase{"EndIfWithoutElseFollowsItsStatements",
                  {"#If W Then", "x = 1", "#End If", "y = 1"},
                  {0, 1, 0, 0}}),
    [](const ::testing::TestParamInfo<LevelCase>& info) { return info.param.name; });

// Gives access to statements through record numbers, which match line numbers from 1, so a check
// can name the source line it is about.
class Statements : public LanguageTest {
protected:
    // The first statement of record r.
    const BabStatement& First(BabIndex r) const {
        // Two look-ups: the record gives a statement index, and that index gives the statement. On
        // a continuation line the statement may have begun on an earlier record, as in
        // ThreeLineStatement, where records 2 and 3 both lead to statement 1. The reference is
        // good only until tables_ is parsed into or assigned again.
        return tables_.Statements[static_cast<std::size_t>(
            tables_.Records[static_cast<std::size_t>(r)].FirstStmt)];
    }
    // Verb is a token index, not a keyword index. 0 means that the statement has no verb and gives
    // an empty string here, as for a lone label, a comment or a blank line.
    std::string VerbOf(const BabStatement& st) const {
        return st.Verb == 0 ? std::string()
                            : std::string(tables_.Tokens[static_cast<std::size_t>(st.Verb)].Piece);
    }
    // GoogleTest builds a new fixture for each test, but the tests that loop over cases share this
    // object and must replace it before each case.
    BabTables tables_;
};

// Lines before the checked record only set the context. "Dim x" after "Sub A ()" is checked as
// record 2 and gives detail 303, while after an "End Sub" it is record 3 and gives 203, as at
// module level.
struct DeclCase {
    std::vector<std::string> lines;
    BabIndex record;
    int cls;
    int detail;
    std::string verb;
};

// The verb is the word that decides the class, not simply the first one: "Private Sub A()" has the
// verb Sub, but in "Private x As Integer" nothing more specific follows and Private itself is the
// verb. An assignment without Let has its equals sign as verb. "Exit Sub" is a plain statement, so
// it must not be taken for a procedure's end or start.
TEST_F(Statements, ClassDetailAndVerb) {
    const std::vector<DeclCase> cases = {
        {{"Private Sub A()"}, 1, STMT_PROC_START, 0, "Sub"},
        {{"Public Function F() As Long"}, 1, STMT_PROC_START, 0, "Function"},
        {{"Property Get P()"}, 1, STMT_PROC_START, 0, "Property"},
        {{"Friend Sub G()"}, 1, STMT_PROC_START, 0, "Sub"},
        {{"Sub A ()", "End Sub"}, 2, STMT_PROC_END, 0, "End"},
        {{"Private Const X = 1"}, 1, STMT_DECLARATION, 201, "Const"},
        {{"Public Const X = 1"}, 1, STMT_DECLARATION, 101, "Const"},
        {{"Global Const X = 1"}, 1, STMT_DECLARATION, 101, "Const"},
        {{"Const X = 1"}, 1, STMT_DECLARATION, 201, "Const"},
        {{"Declare Function F Lib \"k\" () As Long"}, 1, STMT_DECLARATION, 202, "Declare"},
        {{"Public Declare Sub S Lib \"k\" ()"}, 1, STMT_DECLARATION, 102, "Declare"},
        {{"Dim x As Integer"}, 1, STMT_DECLARATION, 203, "Dim"},
        {{"Private x As Integer"}, 1, STMT_DECLARATION, 204, "Private"},
        {{"Global x As Integer"}, 1, STMT_DECLARATION, 105, "Global"},
        {{"Public x As Integer"}, 1, STMT_DECLARATION, 105, "Public"},
        {{"Sub A ()", "Dim x"}, 2, STMT_DECLARATION, 303, "Dim"},
        {{"Sub A ()", "ReDim a(3)"}, 2, STMT_DECLARATION, 306, "ReDim"},
        {{"Sub A ()", "Static n As Long"}, 2, STMT_DECLARATION, 307, "Static"},
        {{"Sub A ()", "End Sub", "Dim y"}, 3, STMT_DECLARATION, 203, "Dim"},
        {{"Sub A ()", "Exit Sub"}, 2, STMT_PLAIN, 0, "Exit"},
        {{"x = 1"}, 1, STMT_PLAIN, 0, "="},
        {{"Let x = 1"}, 1, STMT_PLAIN, 0, "Let"},
        {{"Start:"}, 1, STMT_PLAIN, 0, ""},
        {{"' note"}, 1, STMT_COMMENT, 0, ""},
        {{""}, 1, STMT_BLANK, 0, ""},
        {{"   "}, 1, STMT_BLANK, 0, ""},
    };
    for (const DeclCase& c : cases) {
        // Drops the previous case's records, so a parse that stored nothing cannot pass on old
        // data.
        tables_ = BabTables{};
        ParseText(Lines(c.lines), "4", tables_);
        const BabStatement& st = First(c.record);
        EXPECT_EQ(st.Class, c.cls) << c.lines.back();
        EXPECT_EQ(st.Detail, c.detail) << c.lines.back();
        EXPECT_EQ(VerbOf(st), c.verb) << c.lines.back();
    }
}

// The equals sign of "x = 1" carries the keyword index of Let, so both ways of writing an
// assignment lead to the same keyword entry.
TEST_F(Statements, AssignmentVerbGetsTheIndexOfLet) {
    ParseText("x = 1\r\n", "4", tables_);
    const BabStatement& st = First(1);
    EXPECT_EQ(tables_.Tokens[static_cast<std::size_t>(st.Verb)].pKeyWord, BabLetIndex());
    // Without this, a keyword table lacking Let would still pass the line above, by comparing 0
    // with 0.
    EXPECT_NE(BabLetIndex(), 0);
}

// The tokens are numbered a 1, = 2, 1 3, colon 4, b 5, = 6, 2 7 and the comment 8. The colon and
// the trailing comment belong to their statements and are their LastToken, but LastSignificant
// stops before them, at 3 and 7. Code that looks at what a statement says should use
// LastSignificant.
TEST_F(Statements, SeparatorEndsAStatementAndCountsAsItsLastToken) {
    ParseText("a = 1: b = 2 ' c\r\n", "4", tables_);
    ASSERT_EQ(tables_.nStatements, 2);
    const BabStatement& s1 = tables_.Statements[1];
    const BabStatement& s2 = tables_.Statements[2];
    EXPECT_EQ(s1.FirstToken, 1);
    EXPECT_EQ(s1.LastToken, 4);
    EXPECT_EQ(s1.LastSignificant, 3);
    EXPECT_EQ(s2.FirstToken, 5);
    EXPECT_EQ(s2.LastToken, 8);
    EXPECT_EQ(s2.LastSignificant, 7);
    EXPECT_NE(tables_.Tokens[5].FlagsMisc & TOKEN_FIRST_OF_STATEMENT, 0);
    EXPECT_EQ(tables_.Records[1].FirstStmt, 1);
    EXPECT_EQ(tables_.Records[1].LastStmt, 2);
}

// A label does not make a statement of its own when code follows it on the line: the colon after
// Start stays inside the statement whose verb is If. The line number 10 needs no colon to be
// treated the same way.
TEST_F(Statements, LabelledStatementIsFlaggedAndItsVerbFollowsTheLabel) {
    ParseText(Lines({"Start: If x Then", "10 Print y"}), "4", tables_);
    EXPECT_NE(First(1).Flags & STMT_LABELLED, 0);
    EXPECT_EQ(VerbOf(First(1)), "If");
    EXPECT_NE(First(2).Flags & STMT_LABELLED, 0);
    EXPECT_EQ(VerbOf(First(2)), "Print");
}

// Comments cannot be tied until the line they lead to is known, so one call of BabParseRecord
// reads on through them. The three calls give "x = 1", then both comments with "Sub Main ()", then
// "End Sub" with the end record.
TEST_F(Statements, LeadingCommentsAreTiedToTheProcedureStart) {
    const int calls =
        ParseText(Lines({"x = 1", "' one", "' two", "Sub Main ()", "End Sub"}), "4", tables_);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(tables_.Records[2].TiedTo, 4);
    EXPECT_EQ(tables_.Records[3].TiedTo, 4);
    EXPECT_EQ(tables_.Records[4].TiedTo, 0);
    // The procedure's opening is marked on the first of its leading comments, and neither on the
    // second comment nor on the Sub line itself. The Sub line carries a flag of its own that says
    // it has leading comments to keep.
    EXPECT_NE(First(2).Flags & STMT_OPENS_PROCEDURE, 0);
    EXPECT_EQ(First(3).Flags & STMT_OPENS_PROCEDURE, 0);
    EXPECT_EQ(First(4).Flags & STMT_OPENS_PROCEDURE, 0);
    EXPECT_NE(First(4).Flags & STMT_KEEP_LEADING_COMMENTS, 0);
    EXPECT_EQ(First(1).Flags & STMT_OPENS_PROCEDURE, 0);
}

// With no code line after them, the comments are tied to the end record. That record counts in
// nRecords, so three lines give 4, and its FirstToken of 0 tells it from a real line.
TEST_F(Statements, CommentsAtTheEndAreTiedToTheEndRecord) {
    ParseText(Lines({"x = 1", "' one", "' two"}), "4", tables_);
    ASSERT_EQ(tables_.nRecords, 4);
    EXPECT_EQ(tables_.Records[4].FirstToken, 0);
    EXPECT_EQ(tables_.Records[2].TiedTo, 4);
    EXPECT_EQ(tables_.Records[3].TiedTo, 4);
    EXPECT_EQ(tables_.Records[2].FirstStmt, 2);
    EXPECT_EQ(tables_.Records[3].LastStmt, 3);
}

TEST_F(Statements, ContinuationLinesTakeTheStatementInProgress) {
    ParseText(Lines({"a = 1: b = _", "  2: c = _", "  3", "d = 4"}), "4", tables_);
    ASSERT_EQ(tables_.nStatements, 4);
    EXPECT_EQ(tables_.Records[1].FirstStmt, 1);
    EXPECT_EQ(tables_.Records[1].LastStmt, 1);
    EXPECT_EQ(tables_.Records[2].FirstStmt, 3);
    EXPECT_EQ(tables_.Records[2].LastStmt, 2);
    EXPECT_EQ(tables_.Records[3].FirstStmt, 3);
    EXPECT_EQ(tables_.Records[3].LastStmt, 3);
    EXPECT_EQ(tables_.Records[4].FirstStmt, 4);
}

// When a single statement fills whole lines, each of its records names it as both first and last,
// so the statement can be found from any of its lines.
TEST_F(Statements, ThreeLineStatement) {
    ParseText(Lines({"MsgBox a, _", "  b, _", "  c"}), "4", tables_);
    ASSERT_EQ(tables_.nStatements, 1);
    for (BabIndex r = 1; r <= 3; ++r) {
        EXPECT_EQ(tables_.Records[static_cast<std::size_t>(r)].FirstStmt, 1) << r;
        EXPECT_EQ(tables_.Records[static_cast<std::size_t>(r)].LastStmt, 1) << r;
    }
}

// The flag covers the whole form part, from the VERSION line to the End that closes the outermost
// Begin. The first line of code after it is not flagged, and by then the analysis has left both
// the form and the file-start state.
TEST_F(Statements, FormDefinitionFlagsAndState) {
    ParseText(Lines({"VERSION 2.00", "Begin Form Form1", "End", "Option Explicit"}), "3", tables_);
    for (BabIndex r = 1; r <= 3; ++r) {
        EXPECT_NE(First(r).Flags & STMT_FORM_DEFINITION, 0) << r;
    }
    EXPECT_EQ(First(4).Flags & STMT_FORM_DEFINITION, 0);
    EXPECT_FALSE(BabInFormDefinition());
    EXPECT_FALSE(BabAtFileStart());
}

// The first text ends with a Sub, an If and a Type all left open, and this state is kept outside
// the tables. Each check on the second file answers one of them: detail 203 instead of 303 shows
// that no procedure is open, the levels of 0 that no If is, and Name read as a keyword that the
// open Type has no effect.
TEST_F(Statements, AStateOfOneFileDoesNotLeakIntoTheNext) {
    ParseText(Lines({"Sub A ()", "If x Then", "Type T"}), "4", tables_);
    EXPECT_TRUE(BabInProcedure());
    BabTables next;
    ParseText(Lines({"Dim y", "Name a As b"}), "4", next);
    EXPECT_EQ(next.Statements[1].Detail, 203);
    EXPECT_EQ(Levels(next), (std::vector<int>{0, 0}));
    EXPECT_TRUE(next.Tokens[static_cast<std::size_t>(next.Records[2].FirstToken)].IsKeyWord);
}

// A Loop with nothing open would take the level to -1. It is set back to 0 and reading goes on,
// with Status still OK and nothing shown to the user.
TEST_F(Statements, StrayLoopIsLoggedAndRepaired) {
    ParseText(Lines({"Loop", "x = 1"}), "4", tables_);
    EXPECT_EQ(Status, STATUS_OK);
    EXPECT_EQ(BabIndentLevel(), 0);
    EXPECT_TRUE(host_.MessageBoxes().empty());
}

// The same stray Loop as in the test before, but with gbFixUpTraps on the repair gives way to a
// raised error and a message box.
TEST_F(Statements, StrayLoopStopsWhenFixUpTrapsAreOn) {
    gbFixUpTraps = true;
    BabInitFile(tables_, "4");
    BabInputFile input;
    input.OpenText("Loop\r\n");
    // EXPECT_THROW would check only the type of the exception; catching it here gives access to
    // its number. FAIL covers the case where nothing is thrown.
    try {
        BabParseRecord(input, tables_);
        FAIL() << "no error raised";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.Number(), PACKAGE_ERROR);
    }
    EXPECT_EQ(Status, STATUS_INTERNAL_ERROR);
    // Must be fatal, since the next lines read element 0 of the list.
    ASSERT_EQ(host_.MessageBoxes().size(), 1U);
    EXPECT_NE(host_.MessageBoxes()[0].text.find("Indent-level < 0."), std::string::npos);
    EXPECT_EQ(host_.MessageBoxes()[0].icon, MsgIcon::Stop);
}

// The closing parenthesis has no opening one before it. The comma after it must still count as one
// between loop variables, so that Next closes both loops and the level returns from 2 to 0.
TEST_F(Statements, UnbalancedParenthesisInNextIsRepaired) {
    ParseText(Lines({"For i = 1 To 2", "For j = 1 To 2", "Next j), i"}), "4", tables_);
    EXPECT_EQ(BabIndentLevel(), 0);
}

// Reaching the end is reported in Status, not raised, and no record is added, not even an end
// record. BabParseRecordsTo differs here: it clears that Status and returns true.
TEST_F(Statements, ParsingPastTheEndOnlySetsTheStatus) {
    BabInitFile(tables_, "4");
    BabInputFile input;
    input.OpenText("");
    BabParseRecord(input, tables_);
    EXPECT_EQ(Status, STATUS_PAST_END);
    EXPECT_EQ(tables_.nRecords, 0);
    EXPECT_EQ(tables_.Records[1].FirstToken, 0);
}

// BabEnd undoes the set-up done by the fixture, so each entry point called below has to refuse by
// raising instead of working without a keyword table.
TEST_F(Statements, BeforeBabInitEverythingRaises) {
    BabEnd();
    BabInputFile input;
    input.OpenText("x\r\n");
    EXPECT_THROW(BabParseRecord(input, tables_), RuntimeError);
    EXPECT_EQ(Status, STATUS_NOT_INITIALIZED);
    std::string dialect;
    EXPECT_THROW(BabValidateFile("x.bas", dialect), RuntimeError);
    EXPECT_THROW(BabInitFile(tables_, "4"), RuntimeError);
    EXPECT_THROW(BuildKeyWordsForDialect("4"), RuntimeError);
}

// Label references: each line, and the token texts that must be references.
struct RefCase {
    std::string line;
    // The texts in the order in which they stand on the line, since the vectors are compared
    // element by element; empty when the line refers to no label.
    std::vector<std::string> refs;
};

// What counts is a token's place, not its look. A number right after Then or Else is a jump, so
// "If x Then 100 Else 200" gives both, while the 10 in "x = 10" is just a value. The Next of
// "Resume Next" is part of the statement and not a label, yet the 0 of "On Error GoTo 0" is listed
// like any other target.
TEST_F(Statements, LabelReferences) {
    const std::vector<RefCase> cases = {
        {"On Error GoTo 0", {"0"}},
        {"On Error GoTo ErrHandler", {"ErrHandler"}},
        {"On Error Resume Next", {}},
        {"On n GoTo 10, 20, Done", {"10", "20", "Done"}},
        {"On n GoSub 100", {"100"}},
        {"GoTo Again", {"Again"}},
        {"GoSub 200", {"200"}},
        {"If x Then 100 Else 200", {"100", "200"}},
        {"If x Then GoTo 100 Else GoTo 300", {"100", "300"}},
        {"If x Then y = 1 Else 50", {"50"}},
        // Jumps that are the Then or Else part of a single-line If.
        {"If bTrap Then On Error GoTo 900", {"900"}},
        {"If n > 0 Then GoSub 500 Else GoSub 600", {"500", "600"}},
        {"If n > 5 Then On n GoTo 700, 710", {"700", "710"}},
        {"If Err.Number = 53 Then Resume 910", {"910"}},
        {"If Err Then Resume Next Else Resume Retry", {"Retry"}},
        {"If x Then GoTo Done Else y = 2", {"Done"}},
        {"If x Then", {}},
        {"Resume Next", {}},
        {"Resume Retry", {"Retry"}},
        {"Resume", {}},
        {"x = 10", {}},
    };
    for (const RefCase& c : cases) {
        tables_ = BabTables{};
        ParseText(c.line + "\r\n", "4", tables_);
        EXPECT_EQ(BabLabelReferences(tables_.Tokens, tables_.nTokens), c.refs) << c.line;
    }
}

// A label that is only defined does not count as referenced: 10 stands before "x = 1" but no jump
// names it. "GoSub 0100" matches the query "100" because numbers are compared by value, and
// "Again" matches "again" because case is ignored.
TEST_F(Statements, LabelQueryMatchesNamesIgnoringCaseAndNumbersByValue) {
    ParseText(Lines({"GoTo Again", "GoSub 0100", "10 x = 1", "Again:"}), "4", tables_);
    EXPECT_TRUE(BabIsLabelReferenced(tables_.Tokens, tables_.nTokens, "again"));
    EXPECT_TRUE(BabIsLabelReferenced(tables_.Tokens, tables_.nTokens, "100"));
    EXPECT_FALSE(BabIsLabelReferenced(tables_.Tokens, tables_.nTokens, "10"));
    EXPECT_FALSE(BabIsLabelReferenced(tables_.Tokens, tables_.nTokens, "Start"));
}

// OutdentMultipleNext takes off only the loops beyond the first, one for each comma outside
// parentheses. "Next a(1, 2)" has its comma inside them, so the level stays 3. It works on the
// tokens given to it, so this test needs no fixture and no keyword table.
TEST(OutdentMultipleNextDirect, CountsTopLevelCommas) {
    std::vector<BabToken> tokens(8);
    const char* pieces[] = {"", "Next", "a", "(", "1", ",", "2", ")"};
    for (int i = 0; i < 8; ++i) {
        tokens[static_cast<std::size_t>(i)].Piece = pieces[i];
    }
    // The statement is described by hand: Next is token 1 and its last significant token is 7,
    // which matches the layout above with element 0 left empty.
    BabStatement st;
    st.Verb = 1;
    st.LastSignificant = 7;
    std::int16_t level = 3;
    OutdentMultipleNext(level, st, tokens);
    EXPECT_EQ(level, 3);
    tokens[4].Piece = ",";
    tokens[3].Piece = "b";
    tokens[7].Piece = "c"; // Next a b , , 2 c: two commas outside parentheses
    tokens[5].Piece = ",";
    // Both parentheses are gone now, so the two commas count and the level falls from 3 to 1.
    OutdentMultipleNext(level, st, tokens);
    EXPECT_EQ(level, 1);
}

} // namespace
} // namespace sprucer::testing
