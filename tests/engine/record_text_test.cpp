// The text of a record as read: tokens that view one line side by side give it in one
// piece, and a token whose text lies elsewhere (one of the same size, too) is honoured
// wherever it stands.

#include "engine/engine_state.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace sprucer {
namespace {

class RecordTextTest : public ::testing::Test {
protected:
    // "  Dim a = 1" as four tokens viewing one line: "  Dim", " a", " =", " 1".
    void SetUp() override {
        gRecords.assign(3, BabRecord{});
        gTokens.assign(6, BabToken{});
        const std::string_view line = line_;
        const std::size_t cuts[][4] = {{0, 2, 2, 3}, {5, 1, 6, 1}, {7, 1, 8, 1}, {9, 1, 10, 1}};
        for (std::size_t k = 0; k < 4; ++k) {
            gTokens[k + 1].WhiteSpaceLeft = line.substr(cuts[k][0], cuts[k][1]);
            gTokens[k + 1].Piece = line.substr(cuts[k][2], cuts[k][3]);
        }
        gRecords[1] = BabRecord{1, 1, 0, 0, 1, 4, 0};
        nRecords = 2;
        nTokens = 4;
    }
    void TearDown() override {
        gRecords.clear();
        gTokens.clear();
        nRecords = 0;
        nTokens = 0;
    }

    std::string line_ = "  Dim a = 1";
};

TEST_F(RecordTextTest, TokensSideBySideGiveTheLine) {
    EXPECT_EQ(fsRecordTextAsRead(1), "  Dim a = 1");
    std::string out = ">> ";
    sbAppendRecordTextAsRead(1, out);
    EXPECT_EQ(out, ">>   Dim a = 1");
}

TEST_F(RecordTextTest, TextElsewhereIsHonouredAtEveryPlace) {
    // Each token in turn gets a piece or white space of the same size from another string.
    static const std::string other = "bcdefghijklm";
    for (std::size_t k = 1; k <= 4; ++k) {
        for (const bool space : {false, true}) {
            SetUp();
            BabToken& token = gTokens[k];
            std::string expected = line_;
            const std::string_view& part = space ? token.WhiteSpaceLeft : token.Piece;
            const std::size_t at = static_cast<std::size_t>(part.data() - line_.data());
            const std::string_view replacement = std::string_view(other).substr(at, part.size());
            expected.replace(at, part.size(), replacement);
            (space ? token.WhiteSpaceLeft : token.Piece) = replacement;
            SCOPED_TRACE(::testing::Message() << "token " << k << (space ? " space" : " piece"));
            EXPECT_EQ(fsRecordTextAsRead(1), expected);
        }
    }
}

TEST_F(RecordTextTest, FirstTokenWithoutWhiteSpaceStorage) {
    gTokens[1].WhiteSpaceLeft = std::string_view();
    gTokens[1].Piece = std::string_view(line_).substr(2, 3);
    EXPECT_EQ(fsRecordTextAsRead(1), "Dim a = 1");
}

} // namespace
} // namespace sprucer
