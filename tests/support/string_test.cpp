/*
 * Checks the splitting of text into words and pieces, quoted text, position searches and the
 * errors raised for bad arguments. Text positions count from 1, and 0 from a search means not
 * found. An StbPiece carries both the input and the result of an extraction, and copying its Rest
 * to Start continues the scan. The white space set, Status and Reason are shared by the whole
 * process, so the fixture resets them before each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/log.h"
#include "support/status.h"
#include "support/stb_string.h"

namespace sprucer {
namespace {

class StringTest : public ::testing::Test {
protected:
    void SetUp() override {
        StbInit();
        // StbInit does not restore the set when the package is already initialised, so a test that
        // changed it to "_" would otherwise affect the ones after it.
        StbSetWhiteSpace(" \r\n\t");
        // A repeated StbInit leaves its own code in Status, so the clearing has to follow it.
        Status = 0;
        Reason = 0;
    }
};

// Returns the words without the empty slot at index 0. The list starts with old content to prove
// that the splitter replaces it and does not append.
std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words{"stale", "old"};
    StbExtractAllWords(text, words);
    EXPECT_FALSE(words.empty());
    EXPECT_EQ(words[0], "");
    return {words.begin() + 1, words.end()};
}

struct WordsCase {
    // Becomes part of the generated test name, so it must be unique in the table and hold only
    // characters that GoogleTest accepts.
    const char* name;
    std::string text;
    std::vector<std::string> words;
};

class WordSplitting : public StringTest, public ::testing::WithParamInterface<WordsCase> {};

TEST_P(WordSplitting, SplitsAtWhiteSpace) {
    EXPECT_EQ(Words(GetParam().text), GetParam().words);
}

// Leading white space yields no word, but trailing white space yields one empty word at the end,
// however long the run: "a " gives "a" and "". Text that is empty or all blanks gives a single
// empty word. Bytes above 127 belong to words, including \xa0, which Latin-1 uses for the no-break
// space.
INSTANTIATE_TEST_SUITE_P(
    Cases, WordSplitting,
    ::testing::Values(
        WordsCase{"OneSpace", "Form Form1", {"Form", "Form1"}},
        WordsCase{"RunsOfBlanksEndingInWhiteSpace", "  Form  Form1  ", {"Form", "Form1", ""}},
        WordsCase{"EndsInOneBlank", "a ", {"a", ""}}, WordsCase{"EmptyText", "", {""}},
        WordsCase{"OnlyBlanks", "   ", {""}}, WordsCase{"TabAndCrLf", "a\tb\r\nc", {"a", "b", "c"}},
        WordsCase{"EndsInCrLf", "a b\r\n", {"a", "b", ""}},
        WordsCase{"HighBytesAreNotWhiteSpace", "caf\xe9 \xa0x", {"caf\xe9", "\xa0x"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StringTest, ExtractStringRecordsWhiteSpaceAndPositions) {
    StbPiece p;
    StbInitPiece(p);
    // The blanks take positions 1 and 2, x is at 3 and the semicolon at 4. Where therefore points
    // at the trimmed piece, Rest at the y, and Start keeps the caller's value.
    StbExtractString("  x;y", p, ";");
    EXPECT_EQ(p.WhiteSpaceOnLeft, "  ");
    EXPECT_EQ(p.Piece, "x");
    EXPECT_EQ(p.Delim, ";");
    EXPECT_EQ(p.Rest, 5);
    EXPECT_EQ(p.Where, 3);
    EXPECT_EQ(p.Start, 1);
    EXPECT_EQ(p.FlagsIn, STB_WHITESPACE_TRIM);
}

TEST_F(StringTest, ExtractStringTrimsRightAndReproducesTheText) {
    StbPiece p;
    p.Start = 2;
    const std::string text = "= a b \t;rest";
    StbExtractString(text, p, ";");
    EXPECT_EQ(p.Piece, "a b");
    EXPECT_EQ(p.WhiteSpaceOnRight, " \t");
    // The four parts joined give back exactly the text consumed. Start is 2 and Rest is 9, so 7
    // characters are compared: one blank, "a b", a blank with a tab, and the semicolon. The offset
    // 1 in substr is position 2 counted from 0.
    EXPECT_EQ(p.WhiteSpaceOnLeft + p.Piece + p.WhiteSpaceOnRight + p.Delim,
              text.substr(1, static_cast<std::size_t>(p.Rest - 2)));
    p.Start = p.Rest;
    StbExtractString(text, p, ";");
    EXPECT_EQ(p.Piece, "rest");
    EXPECT_EQ(p.Delim, "");
    // With no delimiter left, Delim is empty and Rest is one past the end, 13 for these 12
    // characters. A loop over pieces can stop on either sign.
    EXPECT_EQ(p.Rest, static_cast<std::int32_t>(text.size()) + 1);
}

TEST_F(StringTest, ExtractStringEdgePositions) {
    StbPiece p;
    // Start is on the comma itself, so the piece is empty. Where then equals Rest, the position
    // after the delimiter.
    p.Start = 3;
    StbExtractString("ab,cd", p, ",");
    EXPECT_EQ(p.Piece, "");
    EXPECT_EQ(p.Where, 4);
    EXPECT_EQ(p.Rest, 4);

    StbInitPiece(p);
    // A start beyond the text is not an error. It is treated as the end, so Rest and Where become
    // 6 for five characters, not 9.
    p.Start = 9;
    StbExtractString("ab,cd", p, ",");
    EXPECT_EQ(p.Piece, "");
    EXPECT_EQ(p.Delim, "");
    EXPECT_EQ(p.Rest, 6);
    EXPECT_EQ(p.Where, 6);
}

// Both white space fields stay empty and Where is the start position, because the leading blanks
// now count as part of the piece.
TEST_F(StringTest, WithoutTrimFlagWhiteSpaceStaysInThePiece) {
    StbPiece p;
    p.FlagsIn = 0;
    StbExtractString("  x ;", p, ";");
    EXPECT_EQ(p.Piece, "  x ");
    EXPECT_EQ(p.WhiteSpaceOnLeft, "");
    EXPECT_EQ(p.WhiteSpaceOnRight, "");
    EXPECT_EQ(p.Where, 1);
}

TEST_F(StringTest, WhiteSpaceDelimitsWithFlagOne) {
    StbPiece p;
    p.FlagsIn = STB_WHITESPACE_DELIMITS;
    // An empty delimiter string is accepted here because the flag supplies delimiters. With the
    // default flags the same argument raises an error, as the NoDelimiters case shows.
    StbExtractString("ab\tcd", p, "");
    EXPECT_EQ(p.Piece, "ab");
    EXPECT_EQ(p.Delim, "\t");
}

TEST_F(StringTest, TablesAreRebuiltOnlyWhenTheirInputsChange) {
    StbPiece p;
    StbExtractString("a;b", p, ";");
    // The baseline is taken after one extraction, so the table for ";" with the current flags and
    // white space already exists. Different text with the same inputs must reuse it. After that
    // the delimiter, the flags and the white space set change one at a time, and each change costs
    // exactly one build.
    const long builds = StbTableBuilds();
    p.Start = 1;
    StbExtractString("c;d", p, ";");
    EXPECT_EQ(StbTableBuilds(), builds);
    StbExtractString("c;d", p, ",");
    EXPECT_EQ(StbTableBuilds(), builds + 1);
    p.FlagsIn = 3;
    StbExtractString("c;d", p, ",");
    EXPECT_EQ(StbTableBuilds(), builds + 2);
    StbSetWhiteSpace(" ");
    StbExtractString("c;d", p, ",");
    EXPECT_EQ(StbTableBuilds(), builds + 3);
}

// Once the set is "_", a tab no longer splits, so "b\tc" stays one word.
TEST_F(StringTest, ChangedWhiteSpaceSetApplies) {
    StbSetWhiteSpace("_");
    std::string ws;
    StbGetWhiteSpace(ws);
    EXPECT_EQ(ws, "_");
    // The word splitter's own delimiter, the blank, stays a delimiter.
    EXPECT_EQ(Words("__a_b\tc d"), (std::vector<std::string>{"a", "b\tc", "d"}));
}

TEST_F(StringTest, ExtractQuotedKeepsDoubledQuotes) {
    StbPiece p;
    p.Delim = "\"";
    // Start is 2 because extraction begins after the opening quote. The doubled quotes at 6-7 and
    // 10-11 do not close the text, and they stay doubled in the piece. The single quote at 14
    // closes it, so Rest is 15. The blank and tab before it are kept, since quoted text is not
    // trimmed.
    p.Start = 2;
    const std::string text = "\"say \"\"hi\"\" \t\" rest";
    StbExtractQuoted(text, p);
    EXPECT_EQ(p.Piece, "say \"\"hi\"\" \t");
    EXPECT_EQ(p.Rest, 15);
    EXPECT_EQ(Status, 0);
}

TEST_F(StringTest, ExtractQuotedAtEndAndUnclosed) {
    StbPiece p;
    p.Delim = "\"";
    p.Start = 2;
    StbExtractQuoted("\"\"", p);
    EXPECT_EQ(p.Piece, "");
    EXPECT_EQ(p.Rest, 3);

    StbPiece open;
    open.Delim = "'";
    open.Start = 2;
    // An arbitrary marker. A missing closing quote does not throw: it sets Status and Reason,
    // still delivers the remaining text, and leaves Rest alone. A caller must check Status before
    // continuing from Rest.
    open.Rest = 77;
    StbExtractQuoted("'it''s  ", open);
    EXPECT_EQ(Status, STATUS_NOT_FOUND);
    EXPECT_EQ(Reason, 1);
    EXPECT_EQ(open.Piece, "it''s  ");
    EXPECT_EQ(open.Rest, 77);
}

// One table serves both searches, and the flag selects which function gets the arguments.
struct SearchCase {
    const char* name;
    bool last; // StbLastInStr, else StbNotInStr
    std::int16_t where;
    std::string hayStack;
    std::string needle;
    std::int32_t result;
};

class Searches : public StringTest, public ::testing::WithParamInterface<SearchCase> {};

TEST_P(Searches, FindPositions) {
    const SearchCase& c = GetParam();
    const std::int32_t result = c.last ? StbLastInStr(c.where, c.hayStack, c.needle)
                                       : StbNotInStr(c.where, c.hayStack, c.needle);
    EXPECT_EQ(result, c.result);
}

// For StbLastInStr, where is the lowest position at which a match may begin: "bc" begins at 5, so
// it is found from 1 but not from 6. StbNotInStr treats the needle as a set and returns the first
// position from where on that holds none of its characters, so "abcab" from 2 gives 3, the c. An
// empty needle returns where itself, as long as that lies inside the text.
INSTANTIATE_TEST_SUITE_P(Cases, Searches,
                         ::testing::Values(SearchCase{"LastFromOne", true, 1, "abcabc", "bc", 5},
                                           SearchCase{"LastFromSix", true, 6, "abcabc", "bc", 0},
                                           SearchCase{"LastFromZero", true, 0, "abcabc", "bc", 0},
                                           SearchCase{"LastEmptyNeedle", true, 3, "abcabc", "", 3},
                                           SearchCase{"LastBeyondEnd", true, 7, "abcabc", "", 0},
                                           SearchCase{"LastNeedleTooLong", true, 1, "ab", "abc", 0},
                                           SearchCase{"LastIsCaseSensitive", true, 1, "ABCabc",
                                                      "BC", 2},
                                           SearchCase{"NotInBlanks", false, 1, "  x", " ", 3},
                                           SearchCase{"NotInOnlyBlanks", false, 1, "   ", " ", 0},
                                           SearchCase{"NotInEmptyNeedle", false, 2, "abc", "", 2},
                                           SearchCase{"NotInBeyondEnd", false, 4, "abc", "a", 0},
                                           SearchCase{"NotInSet", false, 2, "abcab", "ab", 3}),
                         [](const auto& info) { return std::string(info.param.name); });

// A bad call with the codes it must leave. The call is a plain function pointer, so the lambdas in
// the table cannot capture and have to build their own data.
struct StringMisuse {
    const char* name;
    void (*call)();
    std::int16_t status;
    std::int16_t reason;
};

class StringMisuseTest : public StringTest, public ::testing::WithParamInterface<StringMisuse> {};

TEST_P(StringMisuseTest, RaisesPackageError) {
    const StringMisuse& c = GetParam();
    Reason = 0;
    // A try block is used in place of EXPECT_THROW because the error number has to be checked too.
    try {
        c.call();
        FAIL() << "no error raised";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.Number(), PACKAGE_ERROR);
    }
    EXPECT_EQ(Status, c.status);
    EXPECT_EQ(Reason, c.reason);
}

// The two numbers closing each case are Status and Reason. A zero Start gives reason 2 from
// StbExtractString but 3 from StbExtractQuoted. StbLastInStr accepts a position of 0 and refuses
// only negative ones, while StbNotInStr already refuses 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, StringMisuseTest,
    ::testing::Values(StringMisuse{"StartZero",
                                   [] {
                                       StbPiece p;
                                       p.Start = 0;
                                       StbExtractString("a", p, ";");
                                   },
                                   3, 2},
                      StringMisuse{"NoDelimiters",
                                   [] {
                                       StbPiece p;
                                       StbExtractString("a", p, "");
                                   },
                                   3, 3},
                      StringMisuse{"QuotedLongDelim",
                                   [] {
                                       StbPiece p;
                                       // Two characters, where the quoted reader is otherwise
                                       // given a single quote character.
                                       p.Delim = "\"\"";
                                       StbExtractQuoted("a", p);
                                   },
                                   3, 3},
                      StringMisuse{"QuotedStartZero",
                                   [] {
                                       StbPiece p;
                                       p.Delim = "\"";
                                       p.Start = 0;
                                       StbExtractQuoted("a", p);
                                   },
                                   3, 3},
                      StringMisuse{"PiecesReversed",
                                   [] {
                                       std::vector<StbPiece> v(4);
                                       StbInitPieces(v, 2, 1);
                                   },
                                   3, 23},
                      StringMisuse{"PiecesPastEnd",
                                   [] {
                                       std::vector<StbPiece> v(4);
                                       // Piece indexes count from 0, unlike text positions, so 4
                                       // is one past the last of four elements.
                                       StbInitPieces(v, 0, 4);
                                   },
                                   3, 23},
                      StringMisuse{"PiecesBelowStart",
                                   [] {
                                       std::vector<StbPiece> v(4);
                                       StbInitPieces(v, -1, 2);
                                   },
                                   3, 23},
                      StringMisuse{"EmptyWhiteSpace", [] { StbSetWhiteSpace(""); }, 3, 0},
                      StringMisuse{"LastInStrNegative", [] { StbLastInStr(-1, "a", "a"); }, 3, 0},
                      StringMisuse{"NotInStrZero", [] { StbNotInStr(0, "a", "a"); }, 3, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StringTest, InitPiecesResetsTheRange) {
    std::vector<StbPiece> v(3);
    for (auto& p : v) {
        p.Piece = "x";
    }
    // Both bounds are inclusive: elements 1 and 2 are reset, and element 0 keeps its "x".
    StbInitPieces(v, 1, 2);
    EXPECT_EQ(v[0].Piece, "x");
    EXPECT_EQ(v[1].Piece, "");
    EXPECT_EQ(v[2].Start, 1);
    EXPECT_EQ(v[2].FlagsIn, STB_WHITESPACE_TRIM);
}

TEST_F(StringTest, SecondInitOnlySetsStatus) {
    // The changed set shows that a second StbInit does not put the defaults back.
    StbSetWhiteSpace("_");
    StbInit();
    EXPECT_EQ(Status, STATUS_ALREADY_INITIALIZED);
    std::string ws;
    StbGetWhiteSpace(ws);
    EXPECT_EQ(ws, "_");
}

TEST_F(StringTest, SuccessfulCallsKeepTheLastFailure) {
    // Arbitrary markers that must survive a successful call. Success does not clear the codes, so
    // a caller who wants to judge one call by them has to zero them first.
    Status = 3;
    Reason = 23;
    EXPECT_EQ(Words("a b").size(), 2U);
    EXPECT_EQ(Status, 3);
    EXPECT_EQ(Reason, 23);
}

} // namespace
} // namespace sprucer
