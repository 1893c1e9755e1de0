// Must run before anything initialises the string package. ctest runs every test in its own
// process; a whole-program run reaches this file first (link order), else the test skips.
#include <gtest/gtest.h>

#include "support/status.h"
#include "support/stb_string.h"

namespace sprucer {
namespace {

TEST(StringBeforeInit, EveryOperationRaisesNotInitialised) {
    if (StbIsInitialized()) {
        GTEST_SKIP() << "the string package was initialised by an earlier test";
    }
    std::vector<std::string> words;
    StbPiece piece;
    EXPECT_THROW(StbExtractAllWords("a b", words), RuntimeError);
    EXPECT_EQ(Status, STATUS_NOT_INITIALIZED);
    Status = 0;
    EXPECT_THROW(StbExtractString("a", piece, ";"), RuntimeError);
    EXPECT_EQ(Status, STATUS_NOT_INITIALIZED);
    EXPECT_THROW(StbInitPiece(piece), RuntimeError);
    EXPECT_THROW(StbLastInStr(1, "a", "a"), RuntimeError);
    EXPECT_THROW(StbNotInStr(1, "a", "a"), RuntimeError);
    Status = 0;
}

} // namespace
} // namespace sprucer
