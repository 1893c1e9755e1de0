// Splitting and classification of single lines: each case gives a line and the tokens it
// must yield (class, detail, text, white space before it).
#include "language_fixture.h"

#include "language/tokenizer.h"
#include "support/status.h"

namespace sprucer::testing {
namespace {

// Runs lines of Visual Basic source through the tokenizer and checks how they are split and
// classified. Most tests call ParseText, which fills a BabTables: a record stands for one line and
// names its tokens by FirstToken and LastToken, an inclusive range counted from 1. The
// table-driven suite takes one line at a time, while the later tests give several lines, because
// continuations, Type blocks, comments and form definitions change how the next line is read. That
// state, like Status, lives outside the tables, so tests that call ExtractTokens directly set or
// reset what they depend on first. The last tests pin down what happens at the limit of tokens per
// line.
struct Tok {
    // Class and detail are written as plain numbers to keep the table narrow. In the cases below a
    // name is 1/8, a number 3/2, a string 3/3, a date 3/1, an operator 4/6, a comment 5/1, blanks
    // 5/3, a label 5/4, the colon after a label 6/1 and a colon between statements 6/2.
    int cls;
    int detail;
    // Text as the tokenizer leaves it, which can differ from the source: the unterminated "abc is
    // expected with a closing quote added.
    std::string piece;
    // Blanks and tabs directly before the token, unchanged. Blanks at the end of a line have no
    // token to belong to, so they form one themselves: "x  " gives "x" and then a 5/3 token whose
    // piece is the two blanks and whose ws is empty.
    std::string ws;
};

struct LineCase {
    // Becomes the last part of the test's name, so it must be unique in the table and made of
    // letters, digits or underscores; GoogleTest rejects blanks and duplicates.
    std::string name;
    // Given without its line end, which the test adds. Cases with a NUL byte must build the string
    // with an explicit length: std::string("ab\0cd", 5) holds five bytes, where the bare literal
    // would stop after two.
    std::string line;
    // "3" or "4", handed on to ParseText. It changes the result: "Foo Bar:=1" gives four tokens in
    // "4", with ":=" as one operator, but five in "3", where ":" is a separator and "=" an
    // operator.
    std::string dialect;
    // Expected tokens in line order. A continuation mark has no entry: "x = a + _" lists four
    // tokens and ends with "+".
    std::vector<Tok> tokens;
};

// GoogleTest finds this through the namespace of LineCase and prints the case name when a
// parameter is shown; without it the output would be a dump of the object's bytes.
std::ostream& operator<<(std::ostream& os, const LineCase& c) {
    return os << c.name;
}

// WithParamInterface only supplies GetParam; the fixture behaviour TEST_P needs has to come
// through LanguageTest.
class TokenizeLine : public LanguageTest, public ::testing::WithParamInterface<LineCase> {};

// What follows a character can decide its token, so a new case should show the context too. "x!"
// stays one name before " + 1", but splits into "x" and "!" at the end of the line or before a
// name as in "rs!Field". Likewise "1+2" is one number, whereas "1E+10 - 1.5!" has a separate minus
// because blanks surround it.
TEST_P(TokenizeLine, GivesTheTokens) {
    const LineCase& c = GetParam();
    BabTables tables;
    // With the line end added, the empty case is still a line: it yields a record with one 5/3
    // token of empty text.
    ParseText(c.line + "\r\n", c.dialect, tables);
    // Stops the test before Records[1] is read if nothing was parsed.
    ASSERT_GE(tables.nRecords, 1);
    const BabRecord& rec = tables.Records[1];
    std::vector<Tok> got;
    // LastToken belongs to the record, hence <=; a < here would drop the final token of each case.
    for (BabIndex t = rec.FirstToken; t <= rec.LastToken; ++t) {
        const BabToken& tok = tables.Tokens[static_cast<std::size_t>(t)];
        got.push_back({tok.Class, tok.Detail, std::string(tok.Piece), std::string(tok.WhiteSpaceLeft)});
    }
    // Must be an ASSERT: the loop below indexes both vectors with the same i, so going on with
    // unequal sizes could read past the end of the shorter one.
    ASSERT_EQ(got.size(), c.tokens.size()) << c.line;
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].piece, c.tokens[i].piece) << c.line << " token " << i + 1;
        EXPECT_EQ(got[i].cls, c.tokens[i].cls) << c.line << " token " << i + 1;
        EXPECT_EQ(got[i].detail, c.tokens[i].detail) << c.line << " token " << i + 1;
        EXPECT_EQ(got[i].ws, c.tokens[i].ws) << c.line << " token " << i + 1;
    }
}

// Keywords keep class 0, detail 0.
INSTANTIATE_TEST_SUITE_P(
    Lines, TokenizeLine,
    ::testing::Values(
        LineCase{"Assignment", "x = 1", "4", {{1, 8, "x", ""}, {4, 6, "=", " "}, {3, 2, "1", " "}}},
        LineCase{"SuffixKeptWhenLast",
                 "Dim x!",
                 "4",
                 {{0, 0, "Dim", ""}, {1, 8, "x", " "}, {4, 6, "!", ""}}},
        LineCase{"SuffixMerged",
                 "y = x! + 1",
                 "4",
                 {{1, 8, "y", ""},
                  {4, 6, "=", " "},
                  {1, 8, "x!", " "},
                  {4, 6, "+", " "},
                  {3, 2, "1", " "}}},
        LineCase{"BangBeforeNameIsOperator",
                 "x = rs!Field",
                 "4",
                 {{1, 8, "x", ""},
                  {4, 6, "=", " "},
                  {1, 8, "rs", " "},
                  {4, 6, "!", ""},
                  {1, 8, "Field", ""}}},
        LineCase{"DoubledQuotes",
                 "s = \"a\"\"b\"",
                 "4",
                 {{1, 8, "s", ""}, {4, 6, "=", " "}, {3, 3, "\"a\"\"b\"", " "}}},
        LineCase{"UnterminatedString",
                 "s = \"abc",
                 "4",
                 {{1, 8, "s", ""}, {4, 6, "=", " "}, {3, 3, "\"abc\"", " "}}},
        LineCase{"LineNumberLabel",
                 "10 x = 1",
                 "4",
                 {{5, 4, "10", ""}, {1, 8, "x", " "}, {4, 6, "=", " "}, {3, 2, "1", " "}}},
        LineCase{"NumberNotFirst",
                 "x = 10",
                 "4",
                 {{1, 8, "x", ""}, {4, 6, "=", " "}, {3, 2, "10", " "}}},
        LineCase{"NameLabelThenSeparator",
                 "Start: x = 1: y = 2",
                 "4",
                 {{5, 4, "Start", ""},
                  {6, 1, ":", ""},
                  {1, 8, "x", " "},
                  {4, 6, "=", " "},
                  {3, 2, "1", " "},
                  {6, 2, ":", ""},
                  {1, 8, "y", " "},
                  {4, 6, "=", " "},
                  {3, 2, "2", " "}}},
        LineCase{"MethodCallBeforeSeparatorIsNoLabel",
                 "Me.Hide: Unload Me",
                 "4",
                 {{1, 8, "Me.Hide", ""}, {6, 2, ":", ""}, {0, 0, "Unload", " "},
                  {0, 0, "Me", " "}}},
        LineCase{"LabelWithUnderscoreAndDigits",
                 "Err_Handler2: Resume Next",
                 "4",
                 {{5, 4, "Err_Handler2", ""}, {6, 1, ":", ""}, {0, 0, "Resume", " "},
                  {0, 0, "Next", " "}}},
        LineCase{"NamedArgumentVb4",
                 "Foo Bar:=1",
                 "4",
                 {{1, 8, "Foo", ""}, {1, 8, "Bar", " "}, {4, 6, ":=", ""}, {3, 2, "1", ""}}},
        LineCase{"NamedArgumentKeepsBlankBeforeColon",
                 "Foo Bar :=1",
                 "4",
                 {{1, 8, "Foo", ""}, {1, 8, "Bar", " "}, {4, 6, ":=", " "}, {3, 2, "1", ""}}},
        LineCase{"ColonEqualsVb3",
                 "Foo Bar:=1",
                 "3",
                 {{1, 8, "Foo", ""},
                  {1, 8, "Bar", " "},
                  {6, 2, ":", ""},
                  {4, 6, "=", ""},
                  {3, 2, "1", ""}}},
        LineCase{"SeparatorsVb4",
                 "a = 1: b = 2",
                 "4",
                 {{1, 8, "a", ""},
                  {4, 6, "=", " "},
                  {3, 2, "1", " "},
                  {6, 2, ":", ""},
                  {1, 8, "b", " "},
                  {4, 6, "=", " "},
                  {3, 2, "2", " "}}},
        LineCase{"NoLabelAfterSeparator",
                 "a = b: c: d",
                 "4",
                 {{1, 8, "a", ""},
                  {4, 6, "=", " "},
                  {1, 8, "b", " "},
                  {6, 2, ":", ""},
                  {1, 8, "c", " "},
                  {6, 2, ":", ""},
                  {1, 8, "d", " "}}},
        LineCase{"KeywordBeforeColonIsNoLabel",
                 "Beep: x",
                 "4",
                 {{0, 0, "Beep", ""}, {6, 2, ":", ""}, {1, 8, "x", " "}}},
        LineCase{"LeadingColonStaysUnclassified", ": x", "4", {{0, 0, ":", ""}, {1, 8, "x", " "}}},
        LineCase{"RemComment", "REM hello", "4", {{5, 1, "REM hello", ""}}},
        LineCase{"RemAloneAndInCase", "  rem", "4", {{5, 1, "rem", "  "}}},
        LineCase{"RemarkIsAName",
                 "Remark = 1",
                 "4",
                 {{1, 8, "Remark", ""}, {4, 6, "=", " "}, {3, 2, "1", " "}}},
        LineCase{
            "ApostropheComment",
            "x = 1 ' note: it's",
            "4",
            {{1, 8, "x", ""}, {4, 6, "=", " "}, {3, 2, "1", " "}, {5, 1, "' note: it's", " "}}},
        LineCase{"FileNumber",
                 "Print #1, x",
                 "4",
                 {{0, 0, "Print", ""},
                  {4, 6, "#", " "},
                  {3, 2, "1", ""},
                  {4, 6, ",", ""},
                  {1, 8, "x", " "}}},
        LineCase{"DateLiteral",
                 "If d = #1/1/95# Then",
                 "4",
                 {{0, 0, "If", ""},
                  {1, 8, "d", " "},
                  {4, 6, "=", " "},
                  {3, 1, "#1/1/95#", " "},
                  {0, 0, "Then", " "}}},
        LineCase{"TimeLiteralWithBlank",
                 "d = #12:30:00 PM#: x = 1",
                 "4",
                 {{1, 8, "d", ""},
                  {4, 6, "=", " "},
                  {3, 1, "#12:30:00 PM#", " "},
                  {6, 2, ":", ""},
                  {1, 8, "x", " "},
                  {4, 6, "=", " "},
                  {3, 2, "1", " "}}},
        LineCase{"SpeltOutDateLiteral",
                 "e = #Jan 1, 1995#",
                 "4",
                 {{1, 8, "e", ""}, {4, 6, "=", " "}, {3, 1, "#Jan 1, 1995#", " "}}},
        LineCase{"FileNumbersAreNoDate",
                 "Close #1, #2",
                 "4",
                 {{0, 0, "Close", ""},
                  {4, 6, "#", " "},
                  {3, 2, "1", ""},
                  {4, 6, ",", ""},
                  {4, 6, "#", " "},
                  {3, 2, "2", ""}}},
        // ".ClearContents" is read like ".5": the layout treats both alike.
        LineCase{"BracketedRangeIsOneName",
                 "Set r = [Sheet1!A1:B20]: [D1:D20].ClearContents",
                 "4",
                 {{0, 0, "Set", ""},
                  {1, 8, "r", " "},
                  {4, 6, "=", " "},
                  {1, 8, "[Sheet1!A1:B20]", " "},
                  {6, 2, ":", ""},
                  {1, 8, "[D1:D20]", " "},
                  {3, 2, ".ClearContents", ""}}},
        LineCase{"BracketedNameHoldsBlanksAndQuote",
                 "x = rs![Order's Date]",
                 "4",
                 {{1, 8, "x", ""}, {4, 6, "=", " "}, {1, 8, "rs", " "}, {4, 6, "!", ""},
                  {1, 8, "[Order's Date]", ""}}},
        LineCase{"UnclosedBracketIsAnOperator",
                 "x = [a",
                 "4",
                 {{1, 8, "x", ""}, {4, 6, "=", " "}, {4, 6, "[", " "}, {1, 8, "a", ""}}},
        LineCase{"Directive",
                 "#If Win32 Then",
                 "4",
                 {{4, 6, "#", ""}, {0, 0, "If", ""}, {1, 8, "Win32", " "}, {0, 0, "Then", " "}}},
        LineCase{"EmptyLine", "", "4", {{5, 3, "", ""}}},
        LineCase{"BlanksOnly", " \t ", "4", {{5, 3, " \t ", ""}}},
        LineCase{"TrailingBlanks", "x  ", "4", {{1, 8, "x", ""}, {5, 3, "  ", ""}}},
        LineCase{"NumberForms",
                 "x = &H1F + 1E+10 - 1.5!",
                 "4",
                 {{1, 8, "x", ""},
                  {4, 6, "=", " "},
                  {3, 2, "&H1F", " "},
                  {4, 6, "+", " "},
                  {3, 2, "1E+10", " "},
                  {4, 6, "-", " "},
                  {3, 2, "1.5!", " "}}},
        LineCase{"NumberRunsThroughPlus",
                 "x = 1+2",
                 "4",
                 {{1, 8, "x", ""}, {4, 6, "=", " "}, {3, 2, "1+2", " "}}},
        LineCase{"SignedNumber",
                 "x = a -1",
                 "4",
                 {{1, 8, "x", ""}, {4, 6, "=", " "}, {1, 8, "a", " "}, {3, 2, "-1", " "}}},
        LineCase{"Comparisons",
                 "If a<>b Or a<=b Or a>=b Then",
                 "4",
                 {{0, 0, "If", ""},
                  {1, 8, "a", " "},
                  {4, 6, "<>", ""},
                  {1, 8, "b", ""},
                  {0, 0, "Or", " "},
                  {1, 8, "a", " "},
                  {4, 6, "<=", ""},
                  {1, 8, "b", ""},
                  {0, 0, "Or", " "},
                  {1, 8, "a", " "},
                  {4, 6, ">=", ""},
                  {1, 8, "b", ""},
                  {0, 0, "Then", " "}}},
        LineCase{"DottedWordsAndSuffixes",
                 "Form1.Text1 = x$ & y# & x^2",
                 "4",
                 {{1, 8, "Form1.Text1", ""},
                  {4, 6, "=", " "},
                  {1, 8, "x$", " "},
                  {4, 6, "&", " "},
                  {1, 8, "y#", " "},
                  {4, 6, "&", " "},
                  {1, 8, "x^2", " "}}},
        LineCase{"LeadingPeriodWord",
                 ".Caption = 1",
                 "4",
                 {{3, 2, ".Caption", ""}, {4, 6, "=", " "}, {3, 2, "1", " "}}},
        LineCase{"ContinuationDropped",
                 "x = a + _",
                 "4",
                 {{1, 8, "x", ""}, {4, 6, "=", " "}, {1, 8, "a", " "}, {4, 6, "+", " "}}},
        LineCase{"UnderscoreWithBlanksAfterStillContinues",
                 "x = a + _ ",
                 "4",
                 {{1, 8, "x", ""},
                  {4, 6, "=", " "},
                  {1, 8, "a", " "},
                  {4, 6, "+", " "}}},
        LineCase{"TabsKept",
                 "\tx\t=\t1",
                 "4",
                 {{1, 8, "x", "\t"}, {4, 6, "=", "\t"}, {3, 2, "1", "\t"}}},
        LineCase{"Brackets",
                 "x = a(1) * [b]",
                 "4",
                 {{1, 8, "x", ""},
                  {4, 6, "=", " "},
                  {1, 8, "a", " "},
                  {4, 6, "(", ""},
                  {3, 2, "1", ""},
                  {4, 6, ")", ""},
                  {4, 6, "*", " "},
                  {1, 8, "[b]", " "}}},
        LineCase{"PropertyIsAKeywordOnlyInVb4",
                 "Property = 1",
                 "3",
                 {{1, 8, "Property", ""}, {4, 6, "=", " "}, {3, 2, "1", " "}}},
        LineCase{"NulKeptInWord",
                 std::string("ab\0cd", 5),
                 "4",
                 {{1, 8, std::string("ab\0", 3), ""}, {1, 8, "cd", ""}}},
        LineCase{"NulAtEndKept", std::string("ab\0", 3), "4", {{1, 8, std::string("ab\0", 3), ""}}},
        LineCase{"NulAloneIsOperator",
                 std::string("a \0", 3),
                 "4",
                 {{1, 8, "a", ""}, {4, 6, std::string("\0", 1), " "}}}),
    [](const ::testing::TestParamInfo<LineCase>& info) { return info.param.name; });

class Tokenizer : public LanguageTest {};

// Where counts columns from 1 and points at the token's own first character, not at the blanks
// before it: in "x = 1" the tokens stand at 1, 3 and 5.
TEST_F(Tokenizer, WhereIsTheColumnOfEachToken) {
    BabTables tables;
    ParseText("x = 1\r\n", "4", tables);
    // The first record starts at token 1, so a LastToken of 3 also guarantees that the three
    // entries read below exist.
    ASSERT_EQ(tables.Records[1].LastToken, 3);
    EXPECT_EQ(tables.Tokens[1].Where, 1);
    EXPECT_EQ(tables.Tokens[2].Where, 3);
    EXPECT_EQ(tables.Tokens[3].Where, 5);
}

TEST_F(Tokenizer, LastTokenOfEachRecordIsFlagged) {
    BabTables tables;
    // Record 2 ends in a continuation mark, which is dropped, so its last token is "+"; that token
    // must carry both the end-of-record flag and the continuation flag.
    ParseText(Lines({"x = 1", "y = a + _", "  b"}), "4", tables);
    for (BabIndex r = 1; r <= 3; ++r) {
        const BabRecord& rec = tables.Records[static_cast<std::size_t>(r)];
        for (BabIndex t = rec.FirstToken; t <= rec.LastToken; ++t) {
            const bool last =
                (tables.Tokens[static_cast<std::size_t>(t)].FlagsMisc & TOKEN_LAST_OF_RECORD) != 0;
            // Comparing two booleans catches both errors: a last token without the flag and an
            // earlier token that has it.
            EXPECT_EQ(last, t == rec.LastToken) << "record " << r << " token " << t;
        }
    }
    // Compares the whole field, so no other output flag may be set on this token.
    EXPECT_EQ(tables.Tokens[static_cast<std::size_t>(tables.Records[2].LastToken)].FlagsOut,
              TOKEN_CONTINUED);
}

// A line of the continuation mark alone goes on continuing the statement: it is text of it
// with nothing written, and the line after it is its next line.
TEST_F(Tokenizer, LineOfTheMarkAloneIsContinued) {
    BabTables tables;
    ParseText(Lines({"Foo a, _", " _", "  b"}), "4", tables);
    const BabRecord& alone = tables.Records[2];
    // The record still owns one token even though nothing is written for it; that empty token is
    // what holds the continuation flag.
    ASSERT_EQ(alone.FirstToken, alone.LastToken);
    const BabToken& mark = tables.Tokens[static_cast<std::size_t>(alone.FirstToken)];
    EXPECT_EQ(mark.Piece, "");
    // Masked, unlike an equality test on the field, so other output flags on this token do not
    // fail the test.
    EXPECT_EQ(mark.FlagsOut & TOKEN_CONTINUED, TOKEN_CONTINUED);
    EXPECT_EQ(tables.Records[1].FirstStmt, tables.Records[3].FirstStmt); // one statement
}

TEST_F(Tokenizer, KeywordsCarryTheirTableIndex) {
    BabTables tables;
    ParseText("If x Then\r\n", "4", tables);
    const BabToken& tok = tables.Tokens[1];
    EXPECT_TRUE(tok.IsKeyWord);
    EXPECT_TRUE(tok.IsReservedWord);
    // The lookup ignores case while the table holds capitals: "If" in the source leads to the
    // entry "IF". The token's Piece keeps the spelling of the source, as the keyword cases above
    // show.
    EXPECT_EQ(BabKeyWordAt(tok.pKeyWord).KeyWord, "IF");
    EXPECT_FALSE(tables.Tokens[2].IsKeyWord);
    // An index of 0 means that the word has no keyword entry.
    EXPECT_EQ(tables.Tokens[2].pKeyWord, 0);
}

TEST_F(Tokenizer, ContinuationLineStartingWithANumberKeepsTheNumber) {
    BabTables tables;
    // A number at the start of a line is a label only if a statement starts there. Record 1 ends
    // in a mark, so 16 is an argument of MsgBox; record 2 has no mark, so the statement ends with
    // it and 20 in record 3 is a label again.
    ParseText(Lines({"MsgBox \"Full\", _", "16, \"X\"", "20 y = 1"}), "4", tables);
    const BabToken& sixteen = tables.Tokens[static_cast<std::size_t>(tables.Records[2].FirstToken)];
    EXPECT_EQ(sixteen.Piece, "16");
    EXPECT_EQ(sixteen.Class, TOKEN_LITERAL);
    EXPECT_EQ(sixteen.Detail, DETAIL_NUMBER);
    const BabToken& twenty = tables.Tokens[static_cast<std::size_t>(tables.Records[3].FirstToken)];
    EXPECT_EQ(twenty.Class, TOKEN_COMMENT_BLANK_LABEL);
    EXPECT_EQ(twenty.Detail, DETAIL_LABEL);
}

TEST_F(Tokenizer, ContinuationLineStartingWithANameAndColonHasNoLabel) {
    BabTables tables;
    // On a line of its own, "b:" would be a label followed by a 6/1 colon, as in the "Start: x =
    // 1" case. Here the line before is continued, so b is part of that statement.
    ParseText(Lines({"Foo a, _", "b: c = 1"}), "4", tables);
    const BabIndex first = tables.Records[2].FirstToken;
    EXPECT_EQ(tables.Tokens[static_cast<std::size_t>(first)].Class, TOKEN_WORD);
    // The token after b is the colon, which must be the kind that separates statements, not the
    // kind that closes a label.
    EXPECT_EQ(tables.Tokens[static_cast<std::size_t>(first + 1)].Detail, DETAIL_SEPARATOR);
}

TEST_F(Tokenizer, TypeBlockMemberNamesAreNotLookedUp) {
    BabTables tables;
    // "Name" is a keyword in ordinary code, so the same word in records 2 and 4 shows whether the
    // Type block is open. Record 1 opens it and record 3 closes it.
    ParseText(Lines({"Type Rec", "Name As String", "End Type", "Name a As b"}), "4", tables);
    // Takes a record number and gives that record's first token. The explicit return type matters:
    // a plain auto would return a copy of the token instead of a reference into the tables.
    auto first = [&](BabIndex r) -> const BabToken& {
        return tables.Tokens[static_cast<std::size_t>(
            tables.Records[static_cast<std::size_t>(r)].FirstToken)];
    };
    EXPECT_TRUE(first(1).IsKeyWord);
    EXPECT_FALSE(first(2).IsKeyWord);
    EXPECT_EQ(first(2).Class, TOKEN_WORD);
    // End has to be recognised while the block is still open, or the block could never be closed.
    EXPECT_TRUE(first(3).IsKeyWord);
    EXPECT_TRUE(first(4).IsKeyWord); // after End Type words are keywords again
}

// Only a statement of the code part whose verb is Type opens a Type block: a form's property
// of that name, or an assignment to it, leaves the words of the lines after it keywords.
TEST_F(Tokenizer, TypePropertyOfAFormOpensNoTypeBlock) {
    BabTables tables;
    // Two lines here begin with Type without opening a block: record 4, a property inside the form
    // definition, and record 9, an assignment in the code. Records 7 and 10 follow them and show
    // whether keywords are still looked up.
    ParseText(Lines({"VERSION 5.00", "Begin VB.Form F", "   BeginProperty DataFormat {6D835690}",
                     "      Type            =   0", "   EndProperty", "End",
                     "Private Sub A(ByVal x As Long, _", "   ByVal y As Long)", "Type = 1",
                     "Dim z As Long"}),
              "4", tables);
    auto first = [&](BabIndex r) -> const BabToken& {
        return tables.Tokens[static_cast<std::size_t>(
            tables.Records[static_cast<std::size_t>(r)].FirstToken)];
    };
    EXPECT_TRUE(first(7).IsKeyWord);
    // Record 7 ends in a mark after the comma, so the flag sits on the comma, its last written
    // token.
    EXPECT_TRUE(tables.Tokens[static_cast<std::size_t>(tables.Records[7].LastToken)].FlagsOut &
                TOKEN_CONTINUED);
    EXPECT_TRUE(first(10).IsKeyWord);
    // Asks the tokenizer for the state it was left in after the last line; the answer does not
    // come from tables.
    EXPECT_FALSE(BabInTypeBlock());
}

// The lines a comment ending in " _" takes with it are comment text, each one comment token
// with every byte as read: no quote closed, no keyword looked up, no blank dropped.
TEST_F(Tokenizer, LinesOfAContinuedCommentAreCommentText) {
    BabTables tables;
    // The comment runs from record 1 through record 3. Record 2 goes on with it although blanks
    // follow its mark, and record 3 has no mark and so ends it. An open quote, "End If", a colon
    // and "Type T" are included because each would have an effect in code.
    ParseText(Lines({"x = 1 ' one \"q\" _", "two\" & _  ", "\tEnd If: Type T", "y = \"a"}), "4",
              tables);
    for (BabIndex r : {2, 3}) {
        const BabRecord& rec = tables.Records[static_cast<std::size_t>(r)];
        // One token for the record means that neither the quote in record 2 nor the colon in
        // record 3 split the text.
        ASSERT_EQ(rec.FirstToken, rec.LastToken) << r;
        const BabToken& t = tables.Tokens[static_cast<std::size_t>(rec.FirstToken)];
        EXPECT_EQ(t.Class, TOKEN_COMMENT_BLANK_LABEL) << r;
        EXPECT_EQ(t.Detail, DETAIL_COMMENT) << r;
    }
    // In code the mark and the blanks after it would be dropped; in a comment they stay in the
    // Piece.
    EXPECT_EQ(tables.Tokens[static_cast<std::size_t>(tables.Records[2].FirstToken)].Piece,
              "two\" & _  ");
    const BabToken& third = tables.Tokens[static_cast<std::size_t>(tables.Records[3].FirstToken)];
    // The indent is kept apart from the text as for other tokens, so the line as read is
    // WhiteSpaceLeft followed by Piece.
    EXPECT_EQ(third.WhiteSpaceLeft, "\t");
    EXPECT_EQ(third.Piece, "End If: Type T");
    // "Type T" inside the comment must not open a block, which would stop keywords from being
    // found in the lines after it.
    EXPECT_FALSE(BabInTypeBlock());
    // The comment ended on the line before: this one is code again.
    const BabToken& code = tables.Tokens[static_cast<std::size_t>(tables.Records[4].FirstToken)];
    EXPECT_EQ(code.Class, TOKEN_WORD);
}

// Visual Basic 3.0 has no line continuation: the line after such a comment is code.
TEST_F(Tokenizer, Vb3CommentsDoNotContinue) {
    BabTables tables;
    // The same " _" ending continues the comment in dialect "4"; here it is plain comment text, so
    // x in record 2 is a name.
    ParseText(Lines({"' one _", "x = 1"}), "3", tables);
    EXPECT_EQ(tables.Tokens[static_cast<std::size_t>(tables.Records[2].FirstToken)].Class,
              TOKEN_WORD);
}

TEST_F(Tokenizer, ColonInsideTheFormDefinitionIsAnOperator) {
    BabTables tables;
    // Records 2 to 4 are the form definition and record 5 is the first line of code, so the two
    // colons are read under different rules.
    ParseText(Lines({"VERSION 2.00", "Begin Form Form1", "   Caption = a:b", "End", "a: b"}), "3",
              tables);
    const BabIndex caption = tables.Records[3].FirstToken;
    // "Caption = a:b" splits into Caption, =, a, : and b, which puts the colon three tokens after
    // the first.
    EXPECT_EQ(tables.Tokens[static_cast<std::size_t>(caption + 3)].Piece, ":");
    EXPECT_EQ(tables.Tokens[static_cast<std::size_t>(caption + 3)].Class, TOKEN_OPERATOR);
    // Once End has closed the form, a name followed by a colon at the start of a line is a label
    // again.
    const BabIndex after = tables.Records[5].FirstToken;
    EXPECT_EQ(tables.Tokens[static_cast<std::size_t>(after)].Detail, DETAIL_LABEL);
}

// Reading a file classifies words as they are split; splitting a line alone and analysing
// it afterwards must give the same tokens, field for field.
TEST_F(Tokenizer, ReadingALineGivesWhatSplittingAndAnalysingGive) {
    // Some of these lines leave state behind, such as "Type Rec" or the function header ending in
    // a mark. Each line is therefore run from a fresh start, and its place in the list should not
    // matter.
    const std::vector<std::string> lines = {
        "x = 1",
        "        If i Mod 2 = 0 Then total = total + i Else total = total - 1",
        "                total = total \\ 2",
        "    total = 0: name$ = label",
        "10 GoTo 10",
        "10: Next i",
        "20 : x = 1",
        "Start: x = 1",
        "Call Foo(a:=1, b := 2)",
        "x = rs!Name & rs![Last Name]",
        "Dim x!",
        "Private Function Compute1(ByVal count As Integer, _",
        "\t \t  Print #1, x: Close #1",
        "d = #12:30:00 PM#: e = #1/2/1995#",
        "Rem a comment",
        "   End   Type",
        "Type Rec",
        "Private Type Rec",
        "         ",
        "                    ' indented comment",
        "x = &H1F + 1.5E3 - -2",
        "If a <> b Or c >= d Then Exit Sub",
        "s = \"He said \"\"hi\"\"\" & \"open",
        "_x = 1",
        "a.b.c = Me.Caption",
        std::string(50, ' ') + "x",
        "        \tx",
    };
    for (const std::string& line : lines) {
        BabTables tables;
        BabInitFile(tables, "4");
        BabInputFile input;
        input.OpenText(line + "\r\n");
        ASSERT_TRUE(ReadRecordExtractTokens(input, tables))
            << line;
        ASSERT_GE(tables.nRecords, 1) << line;
        const BabRecord rec = tables.Records[1];
        // The range constructor excludes its end, so 1 is added to keep LastToken. The copy counts
        // from 0, unlike the table it comes from.
        std::vector<BabToken> read(tables.Tokens.begin() + rec.FirstToken,
                                   tables.Tokens.begin() + rec.LastToken + 1);

        // Both passes have to start from the same state. Reading "Type Rec" leaves the tokenizer
        // inside a Type block, and the second pass would otherwise begin there.
        BabResetTokenizerState();
        std::vector<BabToken> work;
        BabIndex count = 0;
        // Splitting gets the line without its line end, while reading got it with one, so the
        // comparison also shows that the line end leaves no trace in the tokens.
        ASSERT_TRUE(ExtractTokens(line, work, count)) << line;
        // Works in place on the tokens just split, so it has to follow ExtractTokens and needs its
        // count.
        AnalyzeTokens(work, count);
        ASSERT_EQ(static_cast<std::size_t>(count), read.size()) << line;
        // Entries of work are counted from 1 and those of read from 0, so token i is compared as
        // read[i - 1] with work[i].
        for (BabIndex i = 1; i <= count; ++i) {
            const BabToken& a = read[static_cast<std::size_t>(i - 1)];
            const BabToken& b = work[static_cast<std::size_t>(i)];
            const std::string where = line + " token " + std::to_string(i);
            EXPECT_EQ(a.Piece, b.Piece) << where;
            EXPECT_EQ(a.WhiteSpaceLeft, b.WhiteSpaceLeft) << where;
            EXPECT_EQ(a.Class, b.Class) << where;
            EXPECT_EQ(a.Detail, b.Detail) << where;
            EXPECT_EQ(a.pKeyWord, b.pKeyWord) << where;
            EXPECT_EQ(a.IsKeyWord, b.IsKeyWord) << where;
            EXPECT_EQ(a.IsReservedWord, b.IsReservedWord) << where;
            EXPECT_EQ(a.Where, b.Where) << where;
            EXPECT_EQ(a.FlagsOut, b.FlagsOut) << where;
            EXPECT_EQ(a.FlagsMisc, b.FlagsMisc) << where;
        }
    }
}

TEST_F(Tokenizer, TypeBlockClosedByAnIndentedEndType) {
    BabTables tables;
    // The indent and the three blanks in "End   Type" make the line differ from the plain
    // spelling; it must close the block all the same, so that Name in record 4 is a keyword again.
    ParseText(Lines({"Type Rec", "        Name As String", "   End   Type", "Name a As b"}), "4",
              tables);
    auto first = [&](BabIndex r) -> const BabToken& {
        return tables.Tokens[static_cast<std::size_t>(
            tables.Records[static_cast<std::size_t>(r)].FirstToken)];
    };
    EXPECT_FALSE(first(2).IsKeyWord);
    EXPECT_TRUE(first(3).IsKeyWord);
    EXPECT_TRUE(first(4).IsKeyWord);
}

TEST(ExtractTokens, StopsAfter1997Tokens) {
    // Passed in empty; ExtractTokens makes the room it needs.
    std::vector<BabToken> work;
    BabIndex count = 0;
    std::string line;
    // Gives 1000 names and 1000 commas, 2000 tokens in all, which is more than a line may have.
    for (int i = 0; i < 1000; ++i) {
        line += "a,";
    }
    // Status is shared and outlives the call, so it is set first; otherwise a value left by an
    // earlier test could pass for the result of this one.
    Status = STATUS_OK;
    EXPECT_FALSE(ExtractTokens(line, work, count));
    EXPECT_EQ(Status, STATUS_BAD_DATA);
    // The check comes before each step, and a step can add a word and its delimiter.
    EXPECT_GE(count, BAB_MAX_LINE_TOKENS);
    // When a name and its comma come in one step, the count rises by two and can pass an odd limit
    // by one. That overshoot still has to fit the work table, which is why a range is checked and
    // not one value.
    EXPECT_LE(count, BAB_WORK_TABLE_UPPER);
}

TEST(ExtractTokens, ExactlyAtTheLimitIsAccepted) {
    std::vector<BabToken> work;
    BabIndex count = 0;
    std::string line;
    // A comma is a token by itself with no word before it, so the count rises by one each time and
    // lands exactly on the limit.
    for (int i = 0; i < BAB_MAX_LINE_TOKENS; ++i) {
        line += ",";
    }
    Status = STATUS_OK;
    // Reaching the limit is no error as long as no text is left; a refusal needs a further step.
    EXPECT_TRUE(ExtractTokens(line, work, count));
    EXPECT_EQ(Status, STATUS_OK);
    EXPECT_EQ(count, BAB_MAX_LINE_TOKENS);
}

// Trailing blanks near the limit: blanks left after the last token are a step of their
// own, which meets the limit like any other.
TEST(ExtractTokens, TrailingBlanksAtTheLimit) {
    struct Case {
        // Each comma is one token, so this sets how much room is left when the tail is reached.
        int commas;
        const char* tail;
        bool accepted;
        std::string_view last; // the last token, when accepted
    };
    // With one place left, "a" fills it and the line is done, but "a " still has a blank to place
    // and is refused. With two places left, "a " fits: the name takes the first and the blank the
    // second. A lone blank needs one place, so it passes after one comma fewer than the limit and
    // fails at the limit. A tab counts like a blank and is kept as a tab.
    const Case cases[] = {
        {BAB_MAX_LINE_TOKENS - 1, "a", true, "a"},
        {BAB_MAX_LINE_TOKENS - 1, "a ", false, ""},
        {BAB_MAX_LINE_TOKENS, " ", false, ""},
        {BAB_MAX_LINE_TOKENS - 1, " ", true, " "},
        {BAB_MAX_LINE_TOKENS - 2, "a ", true, " "},
        {BAB_MAX_LINE_TOKENS - 2, "a\t", true, "\t"},
    };
    for (const Case& c : cases) {
        std::vector<BabToken> work;
        BabIndex count = 0;
        const std::string line = std::string(static_cast<std::size_t>(c.commas), ',') + c.tail;
        Status = STATUS_OK;
        SCOPED_TRACE(std::to_string(c.commas) + " commas and \"" + c.tail + "\"");
        EXPECT_EQ(ExtractTokens(line, work, count), c.accepted);
        // Holds for refused lines too: the tails here bring the count exactly to the limit, and
        // the step that is refused adds nothing.
        EXPECT_EQ(count, BAB_MAX_LINE_TOKENS);
        if (c.accepted) {
            EXPECT_EQ(Status, STATUS_OK);
            // Tokens are counted from 1, so the entry at count is the last one.
            EXPECT_EQ(work[static_cast<std::size_t>(count)].Piece, c.last);
        } else {
            EXPECT_EQ(Status, STATUS_BAD_DATA);
        }
    }
}

} // namespace
} // namespace sprucer::testing
