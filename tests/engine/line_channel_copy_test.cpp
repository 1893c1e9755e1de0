// Lines of every short length, each byte different from its neighbours, arrive exactly:
// short lines are copied in overlapping pieces, and a piece put in the wrong place shows.

#include "engine/engine_state.h"

#include "common/temp_dir.h"

#include <gtest/gtest.h>

#include <string>

namespace sprucer {
namespace {

using testing::TempDir;

TEST(LineChannelCopyTest, EveryShortLengthArrivesByteForByte) {
    TempDir dir;
    const std::string path = dir.File("lines.tmp");
    LineChannel channel;
    ASSERT_TRUE(channel.Open(path));
    constexpr std::size_t longest = 80;
    std::string expected;
    for (std::size_t length = 0; length <= longest; ++length) {
        std::string line;
        for (std::size_t k = 0; k < length; ++k) {
            line += static_cast<char>('!' + (length * 7 + k) % 90);
        }
        EXPECT_TRUE(channel.WriteLine(line));
        expected += line;
        expected += "\r\n";
    }
    EXPECT_TRUE(channel.Close());
    EXPECT_EQ(TempDir::Read(path), expected);
}

} // namespace
} // namespace sprucer
