// The output channel, sbDoEmitLine's line limit, the progress display and context lines.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "common/scripted_host.h"
#include "common/temp_dir.h"
#include "engine/engine_state.h"
#include "engine/options.h"
#include "support/filename.h"
#include "support/status.h"

namespace sprucer {
namespace {

using testing::InstalledScriptedHost;
using testing::TempDir;

// Drives the engine's global output state directly and checks what lands in the file, in the
// counters and at the scripted host. EmitTest resets the options and file state, opens gOutFile on
// a temporary file and lets the tests call sbDoEmitLine; Written() then closes the channel and
// reads the file back. The LineChannel tests mostly use a channel of their own, while
// ContextLinesTest fills the record and token tables by hand, so no parser is needed. Because
// options, Status, counters and tables are globals shared by the tests, the fixtures set them up
// before a test and clear some of them afterwards.
class EmitTest : public ::testing::Test {
protected:
    void SetUp() override {
        sbResetOptions();
        sbResetFileState();
        Status = 0;
        Reason = 0;
        path_ = dir_.File("out.tmp");
        // A fatal failure in SetUp keeps the test body from running, so no test emits into a
        // channel that did not open.
        ASSERT_TRUE(gOutFile.Open(path_));
    }
    void TearDown() override {
        // Tests that called Written() have closed the channel already, so this is often a second
        // Close on the same channel.
        gOutFile.Close();
        // The dialect is global; left at "3" it would carry the line limit into tests that do not
        // use this fixture.
        Options.Dialect.Current.clear();
    }
    // Closes the channel before reading, because lines may still be held in its block buffer. Call
    // it after the last sbDoEmitLine of a test: emitting to a closed channel sets
    // STATUS_WRITE_FAILED.
    std::string Written() {
        gOutFile.Close();
        return TempDir::Read(path_);
    }

    // Declared first and so destroyed last: the directory outlives the path and the host that are
    // used with it.
    TempDir dir_;
    std::string path_;
    InstalledScriptedHost host_;
};

TEST_F(EmitTest, EveryItemEndsInCrLfAndCountsOnce) {
    EXPECT_TRUE(fblnLastEmittedEmpty()); // nothing written yet
    sbDoEmitLine("Dim a");
    EXPECT_FALSE(fblnLastEmittedEmpty());
    sbDoEmitLine("");
    EXPECT_TRUE(fblnLastEmittedEmpty());
    sbDoEmitLine("' one\r\n' two"); // a comment block is one item
    EXPECT_FALSE(fblnLastEmittedEmpty());
    // Counts calls, not line ends: the file receives four CR LF pairs from these three items.
    EXPECT_EQ(mOutputLines, 3);
    EXPECT_EQ(Written(), "Dim a\r\n\r\n' one\r\n' two\r\n");
}

// One row of the limit check. The length leaves out the CR LF, and written tells whether the line
// should reach the file or be refused.
struct LengthCase {
    const char* dialect;
    std::size_t length;
    bool written;
};

class EmitLengthTest : public EmitTest, public ::testing::WithParamInterface<LengthCase> {};

TEST_P(EmitLengthTest, Vb3LineLimit) {
    const LengthCase c = GetParam();
    Options.Dialect.Current = c.dialect;
    host_.AllowUnusedAnswers();
    // The line has no leading blanks, so nothing can be trimmed from it and the limit meets its
    // full length.
    sbDoEmitLine(std::string(c.length, 'x'));
    if (c.written) {
        EXPECT_EQ(Status, 0);
        EXPECT_EQ(mOutputLines, 1);
        // The two extra bytes are the CR LF: 1023 characters give a file of 1025 bytes.
        EXPECT_EQ(Written().size(), c.length + 2);
        EXPECT_TRUE(host_.MessageBoxes().empty());
    } else {
        // A refused line leaves no trace in the file or the count; it shows only in Status, Reason
        // and a single message box.
        EXPECT_EQ(Status, REASON_LINE_TOO_LONG);
        EXPECT_EQ(Reason, REASON_LINE_TOO_LONG);
        EXPECT_EQ(mOutputLines, 0);
        EXPECT_EQ(Written(), "");
        ASSERT_EQ(host_.MessageBoxes().size(), 1u);
        const auto& box = host_.MessageBoxes()[0];
        EXPECT_EQ(box.title, "Too Long");
        EXPECT_EQ(box.icon, MsgIcon::Exclamation);
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. The three x at the end of the prefix show that the refused line itself follows the
        // message.
        EXPECT_EQ(box.text.rfind("The following line was generated and is too long for Visual "
                                 "Basic 3.0\r\n\r\nxxx", 0),
                  0u);
        EXPECT_NE(box.text.find("\r\n\r\nSprucing being aborted"), std::string::npos);
    }
}

// The rows sit on both sides of the limit: under "3", 1023 characters pass and 1024 are refused,
// while "4" lets 1024 and even 5000 through.
INSTANTIATE_TEST_SUITE_P(Limits, EmitLengthTest,
                         ::testing::Values(LengthCase{"3", 1023, true},
                                           LengthCase{"3", 1024, false},
                                           LengthCase{"4", 1024, true},
                                           LengthCase{"4", 5000, true}));

// Visual Basic reads at most 256 blanks before a line's text and 1023 characters a line:
// only blanks before the text are taken, where that is enough.
struct LeadingBlanksCase {
    const char* dialect;
    std::size_t blanks;
    std::size_t textLength;
    std::size_t blanksWritten;
};

class EmitLeadingBlanksTest : public EmitTest, public ::testing::WithParamInterface<LeadingBlanksCase> {};

TEST_P(EmitLeadingBlanksTest, BlanksBeforeTheText) {
    const LeadingBlanksCase c = GetParam();
    Options.Dialect.Current = c.dialect;
    // The fixed part takes six characters, five for the opening up to the quote and one for the
    // closing quote, so a textLength of 10 holds four letters. A row must not give less than 6, as
    // the unsigned subtraction would wrap.
    const std::string text = "x = \"" + std::string(c.textLength - 6, 'a') + "\"";
    sbDoEmitLine(std::string(c.blanks, ' ') + text);
    EXPECT_EQ(Status, 0);
    EXPECT_EQ(Written(), std::string(c.blanksWritten, ' ') + text + "\r\n");
}

// With 1010 characters of text, 13 blanks remain because 13 + 1010 = 1023; with 1000, 23 remain.
// Text of 1030 is too long even without blanks, so its 4 blanks stay, and 8 + 1015 is exactly 1023
// and stays too. The row with 1200 blanks under "3" shows that trimming comes before the line
// limit: the line shrinks to 266 characters and is accepted.
INSTANTIATE_TEST_SUITE_P(Limits, EmitLeadingBlanksTest,
                         ::testing::Values(LeadingBlanksCase{"4", 256, 10, 256},
                                           LeadingBlanksCase{"4", 257, 10, 256},
                                           LeadingBlanksCase{"3", 1200, 10, 256},
                                           LeadingBlanksCase{"4", 20, 1010, 13},
                                           LeadingBlanksCase{"4", 300, 1000, 23},
                                           LeadingBlanksCase{"4", 4, 1030, 4},
                                           LeadingBlanksCase{"3", 8, 1015, 8}));

TEST_F(EmitTest, Vb3LimitIsPerLineOfAnItem) {
    Options.Dialect.Current = "3";
    const std::string line(600, 'x');
    sbDoEmitLine("' " + line + "\r\n' " + line); // 1206 characters, no line over 602
    EXPECT_EQ(Status, 0);
    EXPECT_EQ(mOutputLines, 1);
    host_.AllowUnusedAnswers();
    // Only the second line, 1032 characters with its comment mark, is over the limit, yet the
    // whole item is refused and the count stays at 1.
    sbDoEmitLine("' short\r\n' " + std::string(1030, 'y'));
    EXPECT_EQ(Status, REASON_LINE_TOO_LONG);
    EXPECT_EQ(mOutputLines, 1);
    // TearDown does not touch Status and Reason, so the codes of the refused line are cleared
    // here.
    Status = 0;
    Reason = 0;
}

TEST_F(EmitTest, ProgressTextEvery25Items) {
    // Sixty lines of 10 bytes make 600 of these 1000. The CR LF pairs are not part of the done
    // bytes; with them the last percentage would be 72 instead of 60.
    mTotalBytes = 1000;
    for (int i = 0; i < 60; ++i) {
        sbDoEmitLine("abcdefghij"); // 10 bytes each
    }
    std::vector<std::string> captions;
    for (const std::string& call : host_.Calls()) {
        if (call.rfind("ProgressCaption: ", 0) == 0) {
            // 17 is the length of the prefix matched above, so only the caption text is kept.
            captions.push_back(call.substr(17));
        }
    }
    EXPECT_EQ(captions, (std::vector<std::string>{"25 Lines output", "50 Lines output"}));
    // The host gets control once for each caption, not once for each line.
    EXPECT_EQ(host_.Yields(), 2);
    ASSERT_EQ(host_.StatusLines().size(), 2u);
    EXPECT_EQ(host_.StatusLines()[0], "25 Lines output about 25% completed, please wait ...");
    // 600 of 1000 bytes is 60 %, and the fill never reaches 100 %.
    EXPECT_EQ(host_.ProgressPercents().back(), 60);
}

// The 33 characters against a total of 10 would be 330 %, which is cut to 99. A total of zero must
// give 0 without a division, even right after a percentage of 99.
TEST_F(EmitTest, PercentStopsAt99AndEmptyInputShowsZero) {
    mTotalBytes = 10;
    sbDoEmitLine("a much longer line than the total");
    EXPECT_EQ(mPercent, 99);
    mTotalBytes = 0;
    sbDoEmitLine("x");
    EXPECT_EQ(mPercent, 0);
}

// Sets mDoneBytes itself instead of emitting lines, so every edge can be tried cheaply. Both
// mPercent and the value handed to the host are compared, since one could be right while the other
// is stale.
TEST_F(EmitTest, PercentIsTheWholeShareForEveryCountAndTotal) {
    const std::int32_t totals[] = {1, 7, 99, 100, 101, 1050, 218260, 2147483647};
    bool reset = false;
    for (const std::int32_t total : totals) {
        SCOPED_TRACE(total);
        mTotalBytes = total;
        // The reference calculation works in 64 bits, because a count near 2147483647 times 100
        // does not fit in 32. The share is cut to the range 0 to 99.
        const auto expected = [total](std::int64_t done) {
            const std::int64_t share = done * 100 / total;
            return static_cast<std::int32_t>(share >= 99 ? 99 : share < 0 ? 0 : share);
        };
        // Counts rising in steps around every percent edge, then falling back, then below 0.
        std::vector<std::int64_t> counts;
        for (std::int64_t p = 0; p <= 100; ++p) {
            // Rounds up to the smallest count that reaches p percent. For a total of 7 and p = 50
            // this is (350 + 99) / 100 = 4: 4 of 7 is 57 %, while 3 of 7 is 42 %.
            const std::int64_t edge = (p * total + 99) / 100;
            for (std::int64_t d = edge - 1; d <= edge + 1; ++d) {
                // For the largest total the count after the 100 % edge is 2147483648, which
                // mDoneBytes cannot hold, so it is left out.
                if (d >= INT32_MIN && d <= INT32_MAX) {
                    counts.push_back(d);
                }
            }
        }
        // Taken before the next loop, which appends to the same vector; the falling half mirrors
        // just the counts present now.
        const std::size_t rising = counts.size();
        // The test runs before the decrement takes effect in the body, so k goes from the last
        // index down to 0 without wrapping. The falling counts catch a percentage that can only
        // grow.
        for (std::size_t k = rising; k-- > 0;) {
            counts.push_back(counts[k]);
        }
        counts.push_back(-1);
        counts.push_back(INT32_MIN);
        for (const std::int64_t done : counts) {
            mDoneBytes = static_cast<std::int32_t>(done);
            sbStatusBarUpdate(reset);
            ASSERT_EQ(mPercent, expected(done)) << done;
            ASSERT_EQ(host_.ProgressPercents().back(), expected(done)) << done;
        }
    }
}

// The flag is passed by reference and used up: the call sets it to false, so the next update with
// the same variable does not reset again.
TEST_F(EmitTest, ResetClearsPercentOnce) {
    mPercent = 50;
    bool reset = true;
    sbStatusBarUpdate(reset);
    EXPECT_FALSE(reset);
    EXPECT_EQ(mPercent, 0);
}

TEST(LineChannelTest, FailureIsRememberedAndReported) {
    LineChannel channel;
    // A channel that was never opened refuses lines, and after a failed Open both WriteLine and
    // Close report failure as well.
    EXPECT_FALSE(channel.WriteLine("not open"));
    EXPECT_FALSE(channel.Open("/nonexistent-dir/x.tmp"));
    EXPECT_TRUE(channel.Failed());
    EXPECT_FALSE(channel.WriteLine("x"));
    EXPECT_FALSE(channel.Close());
    // A full device: writing seems to work until the data has to reach the disk.
    if (channel.Open("/dev/full")) {
        channel.WriteLine(std::string(100000, 'x'));
        EXPECT_FALSE(channel.Close());
        EXPECT_TRUE(channel.Failed());
    }
}

TEST(LineChannelTest, LinesOfEveryLengthArriveWholeAndInOrder) {
    TempDir dir;
    const std::string path = dir.File("lines.tmp");
    LineChannel channel;
    ASSERT_TRUE(channel.Open(path));
    // Short lines across many blocks, one line larger than a block, and an empty line.
    std::string expected;
    for (const std::size_t length : {std::size_t{10}, std::size_t{70000}, std::size_t{0},
                                     std::size_t{3}, std::size_t{200000}, std::size_t{7}}) {
        // Short lines are repeated to cross block ends at many offsets: 9000 lines of 10
        // characters plus CR LF make 108000 bytes.
        for (int copy = 0; copy < (length < 100 ? 9000 : 1); ++copy) {
            // The letter follows from the length, 'k' for 10 and 'd' for 3, so lines that are
            // swapped or cut show up in the comparison.
            const std::string line(length, static_cast<char>('a' + length % 26));
            EXPECT_TRUE(channel.WriteLine(line));
            expected += line;
            expected += "\r\n";
        }
    }
    EXPECT_TRUE(channel.Close());
    EXPECT_EQ(TempDir::Read(path), expected);
    // The channel can be used again for another file.
    ASSERT_TRUE(channel.Open(path));
    EXPECT_TRUE(channel.WriteLine("again"));
    EXPECT_TRUE(channel.Close());
    EXPECT_EQ(TempDir::Read(path), "again\r\n");
}

// The short-of-a-block append takes a line only while nothing has to reach the file: the
// line that would fill a block, and any line of a closed or failed channel, is left to
// WriteLine, and lines written both ways arrive whole and in order.
TEST(LineChannelTest, AppendShortOfBlockLeavesBlockEndsAndFailuresToWriteLine) {
    // Neither a channel that was never opened nor one whose Open failed accepts an append.
    LineChannel closed;
    EXPECT_FALSE(closed.AppendShortOfBlock("x"));
    EXPECT_FALSE(closed.Open("/nonexistent-dir/x.tmp"));
    EXPECT_FALSE(closed.AppendShortOfBlock("x"));

    TempDir dir;
    const std::string path = dir.File("append.tmp");
    LineChannel channel;
    ASSERT_TRUE(channel.Open(path));
    std::string expected;
    int refused = 0;
    // Lines of 0 to 40 characters over several blocks.
    for (int k = 0; k < 12000; ++k) {
        // Lengths repeat after 41 lines and letters after 26, so the same pair returns only after
        // 1066 lines and a lost or doubled line cannot go unnoticed.
        const std::string line(static_cast<std::size_t>(k % 41), static_cast<char>('a' + k % 26));
        if (!channel.AppendShortOfBlock(line)) {
            ++refused;
            EXPECT_TRUE(channel.WriteLine(line));
        }
        expected += line;
        expected += "\r\n";
    }
    // Each block ends in a line the append refused.
    EXPECT_GE(refused, static_cast<int>(expected.size() >> 16));
    // At least one append must succeed, otherwise the test would exercise WriteLine alone.
    EXPECT_LT(refused, 12000);
    EXPECT_TRUE(channel.Close());
    EXPECT_FALSE(channel.AppendShortOfBlock("after close"));
    EXPECT_EQ(TempDir::Read(path), expected);
}

TEST(LineChannelTest, OpensNewFilesAndEmptiedTemporaryFiles) {
    TempDir dir;
    // A file that does not exist yet is made.
    const std::string fresh = dir.File("fresh.tmp");
    LineChannel channel;
    ASSERT_TRUE(channel.Open(fresh));
    EXPECT_TRUE(channel.WriteLine("one"));
    EXPECT_TRUE(channel.Close());
    EXPECT_EQ(TempDir::Read(fresh), "one\r\n");
    // An empty temporary file is written in place and stays readable only by its owner.
    const std::string temp = fsGetTempFileName();
    ASSERT_FALSE(temp.empty());
    ASSERT_TRUE(channel.Open(temp));
    EXPECT_TRUE(channel.WriteLine("two"));
    EXPECT_TRUE(channel.Close());
    EXPECT_EQ(TempDir::Read(temp), "two\r\n");
    struct stat info {};
    ASSERT_EQ(::stat(temp.c_str(), &info), 0);
    // The mask drops the file type bits. Had Open replaced the file by a new one, its mode would
    // come from the process's file mode mask and need not be 0600.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // Writing it again leaves only the new lines, however long the old ones were.
    ASSERT_TRUE(channel.Open(temp));
    EXPECT_TRUE(channel.WriteLine(std::string(100000, 'x')));
    EXPECT_TRUE(channel.Close());
    ASSERT_TRUE(channel.Open(temp));
    EXPECT_TRUE(channel.WriteLine("three"));
    EXPECT_TRUE(channel.Close());
    EXPECT_EQ(TempDir::Read(temp), "three\r\n");
    // This file was not made through the TempDir, so it is removed by hand.
    std::remove(temp.c_str());
}

TEST(LineChannelTest, EmitAfterFailedWriteSetsStatus) {
    sbResetFileState();
    Status = 0;
    // The global channel is closed on purpose: the emit must then set STATUS_WRITE_FAILED and
    // leave the line uncounted.
    gOutFile.Close();
    sbDoEmitLine("nowhere");
    EXPECT_EQ(Status, STATUS_WRITE_FAILED);
    EXPECT_EQ(mOutputLines, 0);
    Status = 0;
}

class ContextLinesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Four records "r1".."r4" and the end record; record 2 has two tokens.
        gRecords.assign(8, BabRecord{});
        gTokens.assign(8, BabToken{});
        const char* texts[] = {"r1", "r2", "+", "r3", "r4"};
        const char* spaces[] = {"", "  ", " ", "\t", ""};
        for (int t = 1; t <= 5; ++t) {
            gTokens[t].Piece = texts[t - 1];
            gTokens[t].WhiteSpaceLeft = spaces[t - 1];
        }
        const int first[] = {1, 2, 4, 5};
        const int last[] = {1, 3, 4, 5};
        // Record 2 spans tokens 2 and 3 and so reads "  r2 +", each piece after its own white
        // space. Record 5 keeps its default values and has no text.
        for (int r = 1; r <= 4; ++r) {
            gRecords[r].FirstStmt = r;
            gRecords[r].FirstToken = first[r - 1];
            gRecords[r].LastToken = last[r - 1];
        }
        nRecords = 5; // record 5 is the end record
        nTokens = 5;
    }
    void TearDown() override {
        gRecords.clear();
        gTokens.clear();
        nRecords = 0;
        nTokens = 0;
    }
};

TEST_F(ContextLinesTest, FirstRecordGivesTwoEmptyEntriesFirst) {
    std::vector<std::string> lines;
    // Starts two records before record 1, so positions -1 and 0 give empty entries, followed by
    // records 1 to 3. The sixth entry is empty although record 4 has text.
    sbGetContextLines(1, -2, 5, lines);
    EXPECT_EQ(lines, (std::vector<std::string>{"", "", "r1", "  r2 +", "\tr3", ""}));
}

TEST_F(ContextLinesTest, EndRecordGivesAnEmptyEntryAndStops) {
    std::vector<std::string> lines;
    sbGetContextLines(4, -2, 5, lines);
    EXPECT_EQ(lines, (std::vector<std::string>{"  r2 +", "\tr3", "r4", "", "", ""}));
}

TEST_F(ContextLinesTest, NeverReadsPastTheRecordsRead) {
    // Record 4 is filled in the table but lies past nRecords, so its "r4" must not appear.
    nRecords = 3; // the end record is not read yet
    std::vector<std::string> lines;
    sbGetContextLines(3, -2, 5, lines);
    EXPECT_EQ(lines, (std::vector<std::string>{"r1", "  r2 +", "\tr3", "", "", ""}));
}

TEST_F(ContextLinesTest, RecordTextStopsAtTheEndOfTheTokenTable) {
    // Covers the unused entry 0, the end record 5, the unfilled entry 7 and 99, which is outside
    // the table; the last four give empty text except record 2.
    const std::pair<BabIndex, std::string> cases[] = {
        {0, ""}, {1, "r1"}, {2, "  r2 +"}, {5, ""}, {7, ""}, {99, ""}};
    for (const auto& [record, text] : cases) {
        EXPECT_EQ(fsRecordTextAsRead(record), text) << record;
    }
    // A record that claims tokens past the table gives the tokens there are.
    gRecords[6].FirstToken = 4;
    gRecords[6].LastToken = 40;
    // Tokens 4 and 5 supply the text, and the range to 40 ends with the table. Record 6 is past
    // nRecords and is still read, so this function is not bound by that count.
    EXPECT_EQ(fsRecordTextAsRead(6), "\tr3r4");
}

TEST(FileSetTest, ResizeKeepsTablesParallel) {
    sbFileSetClear();
    sbFileSetResize(3);
    // Three files need four entries because entry 0 is kept in front, which is also why one entry
    // remains after a clear.
    EXPECT_EQ(yFile.size(), 4u);
    EXPECT_EQ(yTempOut.size(), 4u);
    EXPECT_EQ(yTempLog.size(), 4u);
    EXPECT_EQ(yUnsaved.size(), 4u);
    ASSERT_EQ(yOutcome.size(), 4u);
    EXPECT_EQ(yOutcome[3], FileOutcome::NotRun);
    sbFileSetClear();
    EXPECT_EQ(yFile.size(), 1u);
}

} // namespace
} // namespace sprucer
