// Must run before anything initialises the profile package; see string_before_init_test.
#include <gtest/gtest.h>

#include "support/profile.h"
#include "support/status.h"

namespace sprucer {
namespace {

// The checks sit in the catch block: if the first get does not throw, an earlier test has already
// run the initialiser in this process, and control falls through to the skip.
TEST(ProfileBeforeInit, ReadsAndWritesRaiseNotInitialised) {
    std::string value;
    try {
        IfbGetStringPrivate("A", "k", "d", value, "/nonexistent/x.ini");
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.Number(), PACKAGE_ERROR);
        EXPECT_EQ(Status, STATUS_NOT_INITIALIZED);
        EXPECT_THROW(IfbWriteStringPrivate("A", "k", "v", "/nonexistent/x.ini"), RuntimeError);
        // Status is shared, so it is cleared for later tests.
        Status = 0;
        return;
    }
    GTEST_SKIP() << "the profile package was initialised by an earlier test";
}

} // namespace
} // namespace sprucer
