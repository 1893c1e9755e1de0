// Recognising Option Explicit in the declarations section, and the declaration warnings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/temp_dir.h"
#include "engine/engine_state.h"
#include "engine/option_explicit.h"

namespace sprucer {
namespace {

using testing::TempDir;

// One token in short form: the white space before it and its text. Class and detail default to a
// plain name, so ordinary words need only the two strings.
struct Tok {
    const char* ws;
    const char* piece;
    std::int16_t cls = TOKEN_WORD;
    std::int32_t detail = DETAIL_NAME;
};

struct Line {
    std::int16_t stmtClass;
    std::vector<Tok> tokens;
    std::int32_t flags = 0;
};

// Fills the engine's tables with one record and statement a line, then the end record.
void Build(const std::vector<Line>& lines) {
    // Index 0 stays unused and one record follows the last line, hence the two extra. Two lines
    // give four records: 1 and 2 are filled and 3 ends the table.
    gRecords.assign(lines.size() + 2, BabRecord{});
    gStatements.assign(lines.size() + 2, BabStatement{});
    // An empty token takes index 0, so the first real token is number 1.
    gTokens.assign(1, BabToken{});
    BabIndex r = 0;
    for (const Line& line : lines) {
        ++r;
        BabRecord& rec = gRecords[static_cast<std::size_t>(r)];
        BabStatement& stmt = gStatements[static_cast<std::size_t>(r)];
        // Record and statement can share one index because a test line holds exactly one
        // statement.
        rec.FirstStmt = rec.LastStmt = r;
        stmt.Class = line.stmtClass;
        stmt.Flags = line.flags;
        // Taken before the tokens are added, so it is the index the first of them will get. A line
        // without tokens ends up with LastToken one below FirstToken, an empty range.
        rec.FirstToken = static_cast<BabIndex>(gTokens.size());
        for (const Tok& t : line.tokens) {
            BabToken token;
            token.WhiteSpaceLeft = t.ws;
            token.Piece = t.piece;
            token.Class = t.cls;
            token.Detail = t.detail;
            gTokens.push_back(token);
        }
        rec.LastToken = static_cast<BabIndex>(gTokens.size()) - 1;
        stmt.FirstToken = rec.FirstToken;
        stmt.LastToken = rec.LastToken;
    }
    // The end record counts here but has no statement of its own, so two lines give nRecords 3 and
    // nStatements 2.
    nRecords = r + 1;
    nStatements = r;
    nTokens = static_cast<BabIndex>(gTokens.size()) - 1;
}

const Tok kComment{" ", "' required", TOKEN_COMMENT_BLANK_LABEL, DETAIL_COMMENT};

class OptionExplicitTest : public ::testing::Test {
protected:
    // The tables are global, so they are emptied to keep one test's module out of the next.
    void TearDown() override {
        gRecords.clear();
        gStatements.clear();
        gTokens.clear();
    }
};

TEST_F(OptionExplicitTest, FoundInAnyCaseAndSpacing) {
    Build({{STMT_COMMENT, {{"", "' module", TOKEN_COMMENT_BLANK_LABEL, DETAIL_COMMENT}}},
           {STMT_PLAIN, {{"", "option"}, {"   ", "explicit"}}}});
    EXPECT_TRUE(fblnOptionExplicit(1));
}

TEST_F(OptionExplicitTest, FollowedByACommentIsStillFound) {
    Build({{STMT_PLAIN, {{"", "Option"}, {" ", "Explicit"}, kComment}}});
    EXPECT_TRUE(fblnOptionExplicit(1));
}

TEST_F(OptionExplicitTest, TrailingBlankTokenIgnored) {
    Build({{STMT_PLAIN,
            {{"", "Option"}, {" ", "Explicit"}, {"  ", "", TOKEN_COMMENT_BLANK_LABEL, DETAIL_BLANK}}}});
    EXPECT_TRUE(fblnOptionExplicit(1));
}

TEST_F(OptionExplicitTest, ProcedureStartEndsTheSearch) {
    // The second line would match if it were reached, so a false result shows that the search
    // stopped at the procedure start.
    Build({{STMT_PROC_START, {{"", "Sub"}, {" ", "A"}}},
           {STMT_PLAIN, {{"", "Option"}, {" ", "Explicit"}}}});
    EXPECT_FALSE(fblnOptionExplicit(1));
}

TEST_F(OptionExplicitTest, FormDefinitionPassedOverAndOtherOptionsAreNotIt) {
    // The flag alone rules out the first line, whose text would match. "Option Base 1" shares only
    // the first word, so looking at that word would not be enough.
    Build({{STMT_PLAIN, {{"", "Option"}, {" ", "Explicit"}}, STMT_FORM_DEFINITION},
           {STMT_PLAIN, {{"", "Option"}, {" ", "Base"}, {" ", "1"}}},
           {STMT_DECLARATION, {{"", "Dim"}, {" ", "a"}}}});
    EXPECT_FALSE(fblnOptionExplicit(1));
}

TEST_F(OptionExplicitTest, EmptyModule) {
    // Without lines only the end record is left, at index 1, which is where the search starts.
    Build({});
    EXPECT_FALSE(fblnOptionExplicit(1));
}

struct UntypedCase {
    const char* written;
    bool untyped;
};

class UntypedTest : public ::testing::TestWithParam<UntypedCase> {};

TEST_P(UntypedTest, AsClauseOrSuffix) {
    EXPECT_EQ(fblnDeclarationUntyped(GetParam().written), GetParam().untyped)
        << GetParam().written;
}

// A name counts as typed through an As clause in upper or lower case, or through a type suffix at
// its end. The blank behind "Dim s$ " must not hide the suffix, and the closing bracket of "Dim
// m(1, 2)" is none.
INSTANTIATE_TEST_SUITE_P(Parts, UntypedTest,
                         ::testing::Values(UntypedCase{"Dim a", true},
                                           UntypedCase{"Dim a%", false},
                                           UntypedCase{"    Dim n&", false},
                                           UntypedCase{"Dim s$ ", false},
                                           UntypedCase{"Dim b As Integer", false},
                                           UntypedCase{"Dim b as integer", false},
                                           UntypedCase{"Dim m(1, 2)", true},
                                           UntypedCase{"Private x!", false},
                                           UntypedCase{"Global c@", false},
                                           UntypedCase{"Dim d#", false}));

TEST(DeclarationWarningTest, LinesWritten) {
    TempDir dir;
    ASSERT_TRUE(gLogFile.Open(dir.File("log")));
    // The warnings take the procedure name from this global. It is set back further down, so later
    // tests start from the declarations section again.
    mCurProc = "Main";
    sbWarnUntypedDeclaration("    Dim a");
    sbWarnUntypedDeclaration("Dim a%");
    sbWarnSplitInIf("If x Then a = 1");
    sbWarnOptionExplicitAdded();
    gLogFile.Close();
    mCurProc = DECLARATIONS_PROC_NAME;
    // "Dim a%" is typed and leaves no line between the first two warnings. The declaration is
    // logged with its four leading blanks, as it was passed in.
    EXPECT_EQ(TempDir::Read(dir.File("log")),
              "WARNING: Declaration not typed:     Dim a Procedure: Main\r\n"
              "WARNING:  If x Then a = 1 Procedure: Main\r\n"
              "WARNING: Adding Option Explicit May Cause Compile Failures \r\n\r\n");
}

} // namespace
} // namespace sprucer
