// Must run before anything initialises the global package; see string_before_init_test.
#include <gtest/gtest.h>

#include "support/global.h"
#include "support/status.h"

namespace sprucer {
namespace {

TEST(GlobalBeforeInit, SwitchesRaiseNotInitialised) {
    if (zbIsInitialized()) {
        GTEST_SKIP() << "the global package was initialised by an earlier test";
    }
    EXPECT_TRUE(gbErrorTraps);
    EXPECT_FALSE(gbFixUpTraps);
    for (void (*call)() :
         {zbEnableErrorTraps, zbDisableErrorTraps, zbEnableFixUpTraps, zbDisableFixUpTraps}) {
        // Cleared for each switch, so every one of them has to set the status itself.
        Status = 0;
        EXPECT_THROW(call(), RuntimeError);
        EXPECT_EQ(Status, STATUS_NOT_INITIALIZED);
    }
    EXPECT_THROW(zbIsMetricMeasure(), RuntimeError);
    // The refused zbDisableErrorTraps must not have changed the flag before it raised.
    EXPECT_TRUE(gbErrorTraps);
    // Status is global, so later tests should not inherit the error.
    Status = 0;
}

} // namespace
} // namespace sprucer
