// The source model's tables: blanking of elements and ranges, the sizes a file starts
// with, and growth while lines are read.
#include "language_fixture.h"

#include "support/status.h"

namespace sprucer::testing {
namespace {

// The capacities read here through BabRecordsMax, BabStatementsMax and BabTokensMax take no table
// argument: they belong to the file last started with BabInitFile, not to a particular BabTables.
class SourceModel : public LanguageTest {};

// Fills some records and all three counts first, so the zeros checked below must come from
// BabInitFile. Each table has one element more than its capacity because element 0 is kept blank:
// 3000 records need 3001 elements, 10922 tokens need 10923.
TEST_F(SourceModel, InitFileSizesAndBlanksTheTables) {
    BabTables tables;
    tables.Records.assign(5, BabRecord{1, 2, 3, 4, 5, 6, 7});
    tables.nRecords = 4;
    tables.nStatements = 7;
    tables.nTokens = 9;
    BabInitFile(tables, "3");
    EXPECT_EQ(BabCurrentDialect(), "3");
    EXPECT_EQ(tables.nRecords, 0);
    EXPECT_EQ(tables.nStatements, 0);
    EXPECT_EQ(tables.nTokens, 0);
    EXPECT_EQ(tables.Records.size(), 3001U);
    EXPECT_EQ(tables.Statements.size(), 3001U);
    EXPECT_EQ(tables.Tokens.size(), 10923U);
    EXPECT_EQ(tables.Records[1].FirstToken, 0);
    EXPECT_EQ(tables.Records[4].TiedTo, 0);
    EXPECT_EQ(BabRecordsMax(), 3000);
    EXPECT_EQ(BabStatementsMax(), 3000);
    EXPECT_EQ(BabTokensMax(), 10922);
}

// Capacities are compared exactly but table sizes only with a lower bound: the capacity returns to
// its starting value while the vectors may stay as large as the previous file left them.
TEST_F(SourceModel, InitFileBlanksTablesLeftByALargerFile) {
    BabToken used;
    used.Class = TOKEN_WORD;
    used.Detail = DETAIL_NAME;
    used.FlagsMisc = TOKEN_LAST_OF_RECORD;
    used.FlagsOut = TOKEN_CONTINUED;
    used.IsKeyWord = used.IsReservedWord = true;
    used.Piece = "a piece longer than any short string buffer";
    used.pKeyWord = 3;
    used.Statement = 4;
    used.Where = 5;
    used.WhiteSpaceLeft = "\t ";
    BabTables tables;
    // One more than the limit, so that BAB_MAX_TOKENS is itself a valid index; the loop below uses
    // it as its last sample.
    tables.Tokens.assign(BAB_MAX_TOKENS + 1, used);
    tables.Records.assign(9001, BabRecord{1, 2, 3, 4, 5, 6, 7});
    tables.Statements.assign(9001, BabStatement{1, 2, 3, 4, 5, 6, 7});
    BabInitFile(tables, "4");
    // The storage stays for the next file; every element of it is blank.
    ASSERT_GE(tables.Tokens.size(), 10923U);
    ASSERT_GE(tables.Records.size(), 3001U);
    ASSERT_GE(tables.Statements.size(), 3001U);
    EXPECT_EQ(BabTokensMax(), 10922);
    EXPECT_EQ(BabRecordsMax(), 3000);
    // Samples lie on both sides of the starting capacities. The record and statement tables were
    // given 9001 elements, so the index is wrapped for them: 10922 % 9001 = 1921. Index 5000 is
    // beyond the starting 3000 records and relies on the old storage still being there.
    for (const BabIndex i : {0, 1, 5000, 10922, BAB_MAX_TOKENS}) {
        SCOPED_TRACE(i);
        const BabToken& t = tables.Tokens[static_cast<std::size_t>(i)];
        EXPECT_EQ(t.Class, 0);
        EXPECT_EQ(t.Detail, 0);
        EXPECT_EQ(t.FlagsMisc, 0);
        EXPECT_EQ(t.FlagsOut, 0);
        EXPECT_FALSE(t.IsKeyWord);
        EXPECT_FALSE(t.IsReservedWord);
        EXPECT_EQ(t.Piece, "");
        EXPECT_EQ(t.pKeyWord, 0);
        EXPECT_EQ(t.Statement, 0);
        EXPECT_EQ(t.Where, 0);
        EXPECT_EQ(t.WhiteSpaceLeft, "");
        EXPECT_EQ(tables.Records[static_cast<std::size_t>(i % 9001)].FirstToken, 0);
        EXPECT_EQ(tables.Statements[static_cast<std::size_t>(i % 9001)].Verb, 0);
    }
}

// Tables reused from file to file: after a smaller file in tables a large one used, nothing
// of the large one is left once the smaller one is read, whether the tables came straight
// from the analysis or were grown by someone else in between. An empty file is read the way
// the engine reads one: a single call that finds the input at its end.
TEST_F(SourceModel, ANextFileInTheSameTablesLeavesNothingOfTheLastOne) {
    // 1300 lines of 12 tokens make 15600 tokens, more than the 10922 a file starts with, so the
    // token table has to grow.
    std::vector<std::string> big;
    for (int i = 0; i < 1300; ++i) {
        big.push_back("If a Then b = c + d: GoTo Here ' 12 tokens");
    }
    // The field touched says whether the tables are altered between the large file and
    // BabInitFile; lines is the expected LineCount. The over-long line of the third case still
    // counts as a line, hence 2.
    struct Case {
        const char* what;
        std::string text;
        bool touched;
        BabIndex lines;
    };
    const Case cases[] = {
        {"smaller", Lines({"Sub A ()", "x = 1", "End Sub"}), false, 3},
        {"smaller after tables grown outside", Lines({"Sub A ()", "x = 1", "End Sub"}), true, 3},
        {"bad line", Lines({"x = 1", std::string(3000, 'a')}), false, 2},
        {"empty", "", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BabTables tables;
        ParseText(Lines(big), "4", tables);
        // If the large file had not outgrown the starting capacity, the check that BabTokensMax
        // goes back to it would prove nothing.
        ASSERT_GT(tables.nTokens, BAB_TOKENS_START);
        if (c.touched) {
            // Tables that no longer look as the analysis left them are blanked whole.
            BabToken stray;
            stray.Piece = "stray";
            tables.Tokens.push_back(stray);
            tables.Records.push_back(BabRecord{1, 2, 3, 4, 5, 6, 7});
            tables.Statements.push_back(BabStatement{1, 2, 3, 4, 5, 6, 7});
        }
        BabInitFile(tables, "4");
        BabInputFile input;
        input.OpenText(c.text);
        // The body runs before the test of AtEnd, so the empty text gets its one call too. Status
        // is reset each time because the loop condition reads what the latest call left there.
        do {
            Status = STATUS_OK;
            BabParseRecord(input, tables);
        } while (!input.AtEnd() && Status == STATUS_OK);
        EXPECT_EQ(LineCount(tables), c.lines);
        if (c.lines > 0) {
            EXPECT_EQ(RecordText(tables, 1), c.lines == 3 ? "Sub A ()" : "x = 1");
        }
        EXPECT_EQ(BabTokensMax(), BAB_TOKENS_START);
        // The count is also the index of the last token in use, so the unused part begins one
        // after it.
        for (std::size_t i = static_cast<std::size_t>(tables.nTokens) + 1;
             i < tables.Tokens.size(); ++i) {
            const BabToken& t = tables.Tokens[i];
            // Stops at the first leftover element; a non-fatal check could report thousands of
            // them.
            ASSERT_TRUE(t.Piece.empty() && t.WhiteSpaceLeft.empty() && t.Class == 0 &&
                        t.Detail == 0 && t.FlagsMisc == 0 && t.FlagsOut == 0 && !t.IsKeyWord &&
                        t.pKeyWord == 0 && t.Where == 0)
                << "token " << i << " |" << t.Piece << "|";
        }
        // Starts at nRecords, not after it: the end record is included in that count and must be
        // blank as well. For the empty file this takes in element 0.
        for (std::size_t i = static_cast<std::size_t>(tables.nRecords);
             i < tables.Records.size(); ++i) {
            const BabRecord& r = tables.Records[i];
            ASSERT_TRUE(r.FirstToken == 0 && r.LastToken == 0 && r.FirstStmt == 0 &&
                        r.LastStmt == 0 && r.TiedTo == 0 && r.IndentLevel == 0)
                << "record " << i;
        }
        for (std::size_t i = static_cast<std::size_t>(tables.nStatements) + 1;
             i < tables.Statements.size(); ++i) {
            const BabStatement& st = tables.Statements[i];
            ASSERT_TRUE(st.FirstToken == 0 && st.LastToken == 0 && st.Verb == 0 &&
                        st.Class == 0 && st.Flags == 0 && st.LastSignificant == 0)
                << "statement " << i;
        }
    }
}

TEST_F(SourceModel, InitFileWithABadDialectRaises) {
    BabTables tables;
    EXPECT_THROW(BabInitFile(tables, "?"), RuntimeError);
    EXPECT_EQ(Status, STATUS_INVALID_ARGUMENT);
}

TEST_F(SourceModel, InitElementBlanksIt) {
    BabToken token;
    token.Piece = "x";
    token.Class = 3;
    BabInitToken(token);
    EXPECT_TRUE(token.Piece.empty());
    EXPECT_EQ(token.Class, 0);
    // The braces give fewer values than the seven used elsewhere; aggregate initialization sets
    // the remaining member to zero.
    BabRecord record{1, 2, 3, 4, 5, 6};
    BabInitRecord(record);
    EXPECT_EQ(record.LastToken, 0);
    BabStatement statement;
    statement.Verb = 3;
    BabInitStatement(statement);
    EXPECT_EQ(statement.Verb, 0);
}

// Both bounds are inclusive: 3 to 3 blanks exactly one record and leaves its neighbours 2 and 4
// alone, and 0 to 10 covers all eleven.
TEST_F(SourceModel, RangeBlanking) {
    std::vector<BabRecord> records(11, BabRecord{1, 1, 1, 1, 1, 1});
    BabInitRecords(records, 3, 3);
    EXPECT_EQ(records[3].FirstToken, 0);
    EXPECT_EQ(records[2].FirstToken, 1);
    EXPECT_EQ(records[4].FirstToken, 1);
    BabInitRecords(records, 0, 10);
    EXPECT_EQ(records[10].FirstToken, 0);

    struct Bad {
        BabIndex first;
        BabIndex last;
    };
    std::vector<BabToken> tokens(6);
    tokens[5].Piece = "kept";
    // With six tokens the last valid index is 5. The pairs are a start past the end, a reversed
    // range, a negative start, and an end one too far. The last one covers element 5, so its
    // surviving text shows that the range is checked before anything is blanked.
    for (const Bad& b : {Bad{6, 6}, Bad{4, 3}, Bad{-1, 2}, Bad{0, 6}}) {
        Status = STATUS_OK;
        Reason = 0;
        EXPECT_THROW(BabInitTokens(tokens, b.first, b.last), RuntimeError) << b.first;
        EXPECT_EQ(Status, STATUS_INVALID_ARGUMENT);
        EXPECT_EQ(Reason, REASON_BAD_RANGE);
        EXPECT_EQ(tokens[5].Piece, "kept");
    }
    std::vector<BabStatement> statements(3);
    EXPECT_THROW(BabInitStatements(statements, 1, 3), RuntimeError);
}

// 3001 lines are one more than the starting capacity of 3000, so records and statements each
// double once to 6000. The tokens, 3 * 3001 = 9003, still fit in 10922.
TEST_F(SourceModel, RecordTableGrowsOnceFor3001Lines) {
    std::vector<std::string> lines;
    for (int i = 1; i <= 3001; ++i) {
        // Appended, not "x" + ...: GCC 12 sees a false overlap (-Wrestrict) in that.
        lines.push_back(std::string("x").append(std::to_string(i)) + " = " + std::to_string(i));
    }
    BabTables tables;
    ParseText(Lines(lines), "4", tables);
    EXPECT_EQ(LineCount(tables), 3001);
    EXPECT_EQ(BabRecordsMax(), 6000);
    EXPECT_GE(tables.Records.size(), 6001U);
    EXPECT_EQ(tables.Records[3002].FirstToken, 0); // end record
    EXPECT_EQ(tables.Records[5999].FirstToken, 0);
    EXPECT_EQ(RecordText(tables, 1), "x1 = 1");
    EXPECT_EQ(RecordText(tables, 3001), "x3001 = 3001");
    EXPECT_EQ(BabStatementsMax(), 6000);
    EXPECT_EQ(tables.nTokens, 3 * 3001);
}

// 1000 lines of 9 tokens make 9000 and fit in 10922. 1300 lines make 11700, so the capacity
// doubles to 21844, plus one element for index 0.
TEST_F(SourceModel, TokenTableGrowsInSteps) {
    std::vector<std::string> lines;
    for (int i = 0; i < 1000; ++i) {
        lines.push_back("a = b + c + d + e"); // 9 tokens
    }
    BabTables tables;
    ParseText(Lines(lines), "4", tables);
    EXPECT_EQ(tables.nTokens, 9000);
    EXPECT_EQ(BabTokensMax(), 10922);
    lines.resize(1300, "a = b + c + d + e");
    tables = BabTables{};
    ParseText(Lines(lines), "4", tables);
    EXPECT_EQ(tables.nTokens, 11700);
    EXPECT_EQ(BabTokensMax(), 21844);
    EXPECT_GE(tables.Tokens.size(), 21845U);
    EXPECT_EQ(RecordText(tables, 1300), "a = b + c + d + e");
}

// Index 0 serves as "none" elsewhere: an end record has FirstToken 0, and a statement without a
// verb has Verb 0. Data in element 0 would make such an index look like a real one.
TEST_F(SourceModel, ElementZeroStaysBlank) {
    BabTables tables;
    ParseText(Lines({"' c", "Sub A ()", "x = 1: y = 2", "End Sub"}), "4", tables);
    EXPECT_TRUE(tables.Tokens[0].Piece.empty());
    EXPECT_EQ(tables.Tokens[0].Class, 0);
    EXPECT_EQ(tables.Records[0].FirstToken, 0);
    EXPECT_EQ(tables.Statements[0].Verb, 0);
    EXPECT_EQ(tables.Statements[0].Flags, 0);
}

} // namespace
} // namespace sprucer::testing
