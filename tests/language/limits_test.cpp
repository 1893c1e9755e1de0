// The limits of a line and a file, and robustness against arbitrary bytes: every limit ends
// the file in an invalid-record marker followed by the end record, with the earlier
// records intact; random input never crashes, hangs or loses a byte of a line.
#include "language_fixture.h"
#include "source_lines.h"

#include "support/log.h"
#include "support/status.h"

#include <random>

namespace sprucer::testing {
namespace {

// These tests feed the parser texts built to land exactly on a limit or one step past it, then
// inspect the tables it filled. ParseText runs the text through the scanner and leaves its verdict
// in the shared Status and Reason, where -2 stands for too long a line, -3 for too many tokens in
// one line and -4 for too many in the file. ExpectMarkerThenEnd checks the refused cases, and
// tests that need the diagnostic text wrap the parse in Logged. Records and tokens are counted
// from 1, so the element at index nRecords is the end record.
class Limits : public LanguageTest {
protected:
    // The record before the end record must be the marker, and the end record must close.
    void ExpectMarkerThenEnd(const BabTables& tables, int reason) {
        EXPECT_EQ(Status, STATUS_BAD_DATA);
        EXPECT_EQ(Reason, reason);
        // With fewer than two records, nRecords - 1 would index element zero or wrap around in the
        // cast to size_t. A failed ASSERT leaves only this helper, so the calling test still runs
        // its later checks.
        ASSERT_GE(tables.nRecords, 2);
        const BabRecord& end = tables.Records[static_cast<std::size_t>(tables.nRecords)];
        EXPECT_EQ(end.FirstToken, 0);
        const BabRecord& bad = tables.Records[static_cast<std::size_t>(tables.nRecords - 1)];
        ASSERT_EQ(bad.FirstToken, bad.LastToken);
        // The marker is itself counted in nTokens, so it is the last token in use and the scan
        // below starts one element after it.
        EXPECT_EQ(bad.FirstToken, tables.nTokens);
        const BabToken& marker = tables.Tokens[static_cast<std::size_t>(bad.FirstToken)];
        EXPECT_EQ(marker.Class, TOKEN_INVALID_RECORD);
        EXPECT_EQ(marker.Piece, INVALID_RECORD_TEXT);
        // Nothing of the refused line stays behind the marker, and the table has grown by
        // whole steps only (plus the marker's own element after a full table).
        for (std::size_t i = static_cast<std::size_t>(tables.nTokens) + 1;
             i < tables.Tokens.size(); ++i) {
            const BabToken& t = tables.Tokens[i];
            ASSERT_TRUE(t.Piece.empty() && t.WhiteSpaceLeft.empty() && t.Class == 0 &&
                        t.FlagsMisc == 0)
                << "token " << i << " |" << t.Piece << "|";
        }
        const std::size_t size = tables.Tokens.size();
        // The extra 1 is for the unused element zero. Only a marker put after 32766 stored tokens
        // needs index 32767, and so a size of BAB_MAX_TOKENS + 2.
        EXPECT_TRUE(size == BAB_TOKENS_START + 1 || size == 2 * BAB_TOKENS_STEP + 1 ||
                    size == BAB_MAX_TOKENS + 1 || size == BAB_MAX_TOKENS + 2)
            << size;
    }

    // Runs f with the diagnostic log going to a file and returns what was written.
    template <typename F> std::string Logged(F f) {
        LobInit();
        const std::string path = dir_.File("diag.log");
        LobOpen(path, "S");
        f();
        // The log must be closed before it is read back, so that the text returned is the finished
        // file.
        LobClose();
        return TempDir::Read(path);
    }
};

TEST_F(Limits, LineOf2048CharactersIsAccepted) {
    BabTables tables;
    // The opening x = " takes 5 characters and the closing quote 1, so 5 + 2042 + 1 gives 2048;
    // the line end is not counted.
    const std::string line = "x = \"" + std::string(2042, 'a') + "\"";
    ASSERT_EQ(line.size(), 2048U);
    ParseText(line + "\r\n", "4", tables);
    EXPECT_EQ(Status, STATUS_OK);
    EXPECT_EQ(RecordText(tables, 1), line);
}

TEST_F(Limits, LineOf2049CharactersEndsTheFile) {
    BabTables tables;
    const std::string log = Logged(
        [&] { ParseText("x = 1\r\n" + std::string(2049, 'a') + "\r\ny = 2\r\n", "4", tables); });
    // Record 1 is x = 1, record 2 the marker and record 3 the end record; y = 2 is never parsed.
    // Three tokens plus the marker give the 3/ 4 in the log.
    ExpectMarkerThenEnd(tables, -2);
    EXPECT_EQ(tables.nRecords, 3);
    EXPECT_EQ(RecordText(tables, 1), "x = 1");
    EXPECT_NE(log.find("The following error occurred in proc ReadRecordExtractTokens reading "
                       "record: 2. \r\n===>Record too big -- greater than 2048 characters"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("Records/Tokens= 3/ 4"), std::string::npos) << log;
}

TEST_F(Limits, LineWithoutAnyLineEndIsBoundedAndRefused) {
    BabTables tables;
    ParseText(std::string(200000, 'a'), "4", tables);
    ExpectMarkerThenEnd(tables, -2);
}

TEST_F(Limits, LineOf1997TokensIsAcceptedAnd1998AreNot) {
    BabTables tables;
    // Each comma is a token of its own, so the length of the string is the token count of the
    // line.
    ParseText(std::string(1997, ',') + "\r\n", "4", tables);
    EXPECT_EQ(Status, STATUS_OK);
    EXPECT_EQ(tables.nTokens, 1997);

    tables = BabTables{};
    const std::string log =
        Logged([&] { ParseText(std::string(1998, ',') + "\r\n", "4", tables); });
    ExpectMarkerThenEnd(tables, -3);
    EXPECT_EQ(tables.nRecords, 2);
    EXPECT_NE(log.find("===>Record too complex -- contains more than 2000 tokens"),
              std::string::npos);
}

TEST_F(Limits, TooComplexLineAfterOthersLeavesOnlyTheMarker) {
    BabTables tables;
    ParseText("x = 1 ' one\r\n" + std::string(1998, ',') + "\r\ny = 2\r\n", "4", tables);
    ExpectMarkerThenEnd(tables, -3);
    EXPECT_EQ(tables.nRecords, 3);
    // The first line gives x, =, 1 and the comment, which makes the marker token 5. The 1998
    // commas add nothing to the count.
    EXPECT_EQ(tables.nTokens, 5);
    EXPECT_EQ(RecordText(tables, 1), "x = 1 ' one");
}

TEST_F(Limits, FileOf32766TokensIsAccepted) {
    std::string text;
    for (int i = 0; i < 32; ++i) {
        text += std::string(1000, ',') + "\r\n";
    }
    text += std::string(766, ',') + "\r\n";
    BabTables tables;
    ParseText(text, "4", tables);
    EXPECT_EQ(Status, STATUS_OK);
    EXPECT_EQ(tables.nTokens, BAB_MAX_TOKENS);
    EXPECT_EQ(BabTokensMax(), BAB_MAX_TOKENS);
    // 32 lines of 1000 commas and one of 766 give 32766 tokens in 33 records, so record 34 is the
    // end record.
    EXPECT_EQ(tables.Records[34].FirstToken, 0);
}

TEST_F(Limits, OneTokenMoreEndsTheFile) {
    std::string text;
    for (int i = 0; i < 32; ++i) {
        text += std::string(1000, ',') + "\r\n";
    }
    text += std::string(767, ',') + "\r\n";
    BabTables tables;
    const std::string log = Logged([&] { ParseText(text, "4", tables); });
    ExpectMarkerThenEnd(tables, -4);
    // The last line would bring the count to 32767, so it is refused whole: the 32000 tokens
    // before it stay and the marker becomes 32001. The records are 32 lines, the marker and the
    // end record.
    EXPECT_EQ(tables.nTokens, 32001);
    EXPECT_EQ(tables.nRecords, 34);
    EXPECT_NE(log.find("===>Too many tokens -- more than 32766"), std::string::npos);
}

TEST_F(Limits, MarkerAfterAFullTableKeepsTheLastLineIntact) {
    std::string text;
    for (int i = 0; i < 32; ++i) {
        text += std::string(1000, ',') + "\r\n";
    }
    text += std::string(766, ',') + "\r\nx\r\n";
    BabTables tables;
    ParseText(text, "4", tables);
    ExpectMarkerThenEnd(tables, -4);
    // Here the first 33 lines fill the table exactly and x is the token too many. The marker takes
    // one element beyond the limit instead of overwriting the last comma of record 33.
    EXPECT_EQ(tables.nTokens, BAB_MAX_TOKENS + 1);
    EXPECT_EQ(tables.Records[33].LastToken, BAB_MAX_TOKENS);
    EXPECT_EQ(RecordText(tables, 33), std::string(766, ','));
}

TEST_F(Limits, FileOfOneTokenLinesPastTheLimit) {
    std::string text;
    for (int i = 0; i < BAB_MAX_TOKENS + 1; ++i) {
        text += "\r\n";
    }
    BabTables tables;
    ParseText(text, "4", tables);
    ExpectMarkerThenEnd(tables, -4);
    EXPECT_EQ(tables.nRecords, BAB_MAX_TOKENS + 2);
    EXPECT_EQ(tables.Records[static_cast<std::size_t>(BAB_MAX_TOKENS)].LastToken, BAB_MAX_TOKENS);
}

// Bytes drawn mostly from the characters the scanner treats specially.
std::string RandomBytes(std::mt19937& rng, std::size_t size) {
    static const std::string special = " \t\r\n:_\"'#!&+-.<>=()[],;\\/*^$%0123456789ReMabIfThen";
    std::string bytes;
    for (std::size_t i = 0; i < size; ++i) {
        // Of ten outcomes, six pick a special character, one gives a byte of 0 or 255, and three
        // give any byte value at all.
        const unsigned r = rng() % 10;
        if (r < 6) {
            bytes += special[rng() % special.size()];
        } else if (r < 7) {
            bytes += static_cast<char>(rng() % 2 == 0 ? 0 : 255);
        } else {
            bytes += static_cast<char>(rng() % 256);
        }
    }
    return bytes;
}

TEST_F(Limits, RandomBytesNeverBreakTheAnalysis) {
    // The fixed seed makes a failure repeatable; the round, dialect and line in the message are
    // enough to find it again.
    std::mt19937 rng(20261222);
    for (int round = 0; round < 300; ++round) {
        std::string bytes = RandomBytes(rng, rng() % 3000);
        if (round % 25 == 0) {
            bytes += std::string(2000 + rng() % 100, 'x'); // near and past the line limit
        }
        for (const char* dialect : {"3", "4"}) {
            // Status and Reason are shared, so a refusal in the previous parse would otherwise be
            // taken for this one's.
            Status = STATUS_OK;
            Reason = 0;
            BabTables tables;
            const int calls = ParseText(bytes, dialect, tables);
            const std::vector<std::string> lines = SplitLines(bytes);
            // At most one call per line is allowed, plus one that meets the end of the input; more
            // would mean the parser is not moving forward.
            ASSERT_LE(calls, static_cast<int>(lines.size()) + 1);
            ASSERT_GE(tables.nRecords, lines.empty() ? 0 : 2);
            if (lines.empty()) {
                continue;
            }
            EXPECT_EQ(tables.Records[static_cast<std::size_t>(tables.nRecords)].FirstToken, 0);
            BabIndex good = LineCount(tables);
            if (Status == STATUS_BAD_DATA) {
                --good; // the marker
            } else {
                EXPECT_EQ(good, static_cast<BabIndex>(lines.size()));
            }
            for (BabIndex r = 1; r <= good; ++r) {
                // Records count from 1 and lines from 0, hence r - 1. After a refusal, the lines
                // before the marker must still restore exactly.
                ASSERT_EQ(
                    CheckRecordRestoresLine(tables, r, lines[static_cast<std::size_t>(r - 1)]), "")
                    << "round " << round << " dialect " << dialect << " line " << r;
                EXPECT_GE(tables.Records[static_cast<std::size_t>(r)].IndentLevel, 0);
            }
        }
    }
}

} // namespace
} // namespace sprucer::testing
