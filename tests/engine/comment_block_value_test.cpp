// Comment block values of every length up to a path's, with and without a line end at
// each end and in the middle: the block shown holds the value as it is, and the block
// written, taken as shown, has every line end made CR LF.

#include "engine/comment_blocks.h"

#include "common/scripted_host.h"
#include "common/temp_dir.h"
#include "engine/engine_state.h"
#include "engine/options.h"
#include "support/status.h"

#include <gtest/gtest.h>

#include <string>

namespace sprucer {
namespace {

using testing::InstalledScriptedHost;
using testing::TempDir;

class CommentBlockValueTest : public ::testing::Test {
protected:
    void SetUp() override {
        sbResetOptions();
        sbResetFileState();
        Status = 0;
        Reason = 0;
        Options.Dialect.Current.assign(1, '4');
        gFileName = "Form1.frm";
        sbSetCommentBlockDate("12-21-2026");
        // One record, so that the context lines have something to show.
        gRecords.assign(3, BabRecord{});
        gStatements.assign(3, BabStatement{});
        gTokens.assign(3, BabToken{});
        gRecords[1] = BabRecord{1, 1, 0, 0, 1, 1, 0};
        gStatements[1].FirstToken = 1;
        gStatements[1].LastToken = 1;
        gTokens[1].Piece = BabText().Keep("Sub Main()");
        gTokens[1].FlagsMisc = TOKEN_LAST_OF_RECORD;
        nRecords = 2;
        nStatements = 1;
        nTokens = 1;
        mCurRecord = 1;
        mCurProc = "Main";
        ASSERT_TRUE(gOutFile.Open(dir_.File("out.tmp")));
        ASSERT_TRUE(gLogFile.Open(dir_.File("log.tmp")));
        Options.CommentBlocks.UDPFile = dir_.Write("udp.def", "'@User|\r\n'@Procedure");
    }
    void TearDown() override {
        sbCommentBlockInsert("", true);
        gOutFile.Close();
        gLogFile.Close();
        sbSetCommentBlockDate("");
        sbResetOptions();
        sbResetFileState();
        gFileName.clear();
        Status = 0;
        Reason = 0;
    }

    std::string Output() {
        gOutFile.Close();
        return TempDir::Read(dir_.File("out.tmp"));
    }

    TempDir dir_;
    InstalledScriptedHost host_;
};

TEST_F(CommentBlockValueTest, LineEndsInValuesOfEveryLengthAreFound) {
    constexpr std::size_t longest = 40;
    for (std::size_t size = 1; size <= longest; ++size) {
        for (const char end : {'x', '\r', '\n'}) {
            // 'x' puts no line end in; otherwise one at the start, the middle or the end.
            const std::size_t places = end == 'x' ? 1 : 3;
            for (std::size_t p = 0; p < places; ++p) {
                std::string user(size, 'a');
                if (end != 'x') {
                    user[p == 0 ? 0 : p == 1 ? size / 2 : size - 1] = end;
                }
                SCOPED_TRACE(::testing::Message() << "size " << size << " place " << p << " end "
                                                << static_cast<int>(end));
                ASSERT_TRUE(gOutFile.Open(dir_.File("out.tmp")));
                Options.Program.User = user;
                const std::string shown = "'" + user + "|\r\n'Main";
                const std::size_t asked = host_.CommentBlockRequests().size();
                host_.AnswerCommentBlock({true, shown});
                ASSERT_TRUE(sbCommentBlockInsert("U", false));
                ASSERT_EQ(host_.CommentBlockRequests().size(), asked + 1);
                EXPECT_EQ(host_.CommentBlockRequests().back().blockText, shown);
                EXPECT_EQ(Output(), fsCrLfLineEnds(shown) + "\r\n");
            }
        }
    }
}

} // namespace
} // namespace sprucer
