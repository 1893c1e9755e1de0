/*
 * Checks the global package after its initialisation: the start-up strings, the trap switches, the
 * choice of profile directory and the metric setting. The fixture initialises the package before
 * each test, but the flags belong to the whole process, so a test that changes one has to put it
 * back. Profile and measurement tests steer the code through environment variables, each set by a
 * ScopedEnv, and through files in a TempDir.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <langinfo.h>
#include <locale.h>
#include <string>
#include <unistd.h>

#include "common/scoped_env.h"
#include "common/temp_dir.h"
#include "support/global.h"
#include "support/log.h"
#include "support/process_info.h"
#include "support/profile.h"
#include "support/status.h"

namespace sprucer {
namespace {

using testing::ScopedEnv;
using testing::TempDir;

class GlobalTest : public ::testing::Test {
protected:
    void SetUp() override {
        zbInit();
        IfbInit();
        // From the second test on, zbInit only reports that it has already run. That status is
        // cleared here so that tests start from 0.
        Status = 0;
    }
};

TEST_F(GlobalTest, StartUpValues) {
    EXPECT_EQ(gsCr, "\r");
    EXPECT_EQ(gsLf, "\n");
    EXPECT_EQ(gsCrLf, "\r\n");
    // Ties the test to a program file called test_support; renaming the binary breaks it.
    EXPECT_EQ(gsExeName, "test_support");
    ASSERT_FALSE(gsAppPath.empty());
    EXPECT_EQ(gsAppPath.back(), '/');
    EXPECT_EQ(gsAppPath + gsExeName, ExecutablePath());
    EXPECT_FALSE(gsExeDate.empty());
    // The time has the shape "09:05 AM": colon at index 2 and the half of the day from index 6.
    // The size check is fatal because the indexing below relies on it.
    ASSERT_EQ(gsExeTime.size(), 8U) << gsExeTime;
    EXPECT_EQ(gsExeTime[2], ':');
    const std::string half = gsExeTime.substr(6);
    EXPECT_TRUE(half == "AM" || half == "PM") << gsExeTime;
    EXPECT_FALSE(gsWinDir.empty());
    EXPECT_EQ(gsWinDir.back(), '/');
}

TEST_F(GlobalTest, SecondInitOnlySetsStatus) {
    // The flag starts as true, so false serves as a marker: a second initialisation that set the
    // values again would turn it back on.
    zbDisableErrorTraps();
    zbInit();
    EXPECT_EQ(Status, STATUS_ALREADY_INITIALIZED);
    EXPECT_FALSE(gbErrorTraps);
    // Restores the start-up value for the tests that follow.
    zbEnableErrorTraps();
}

TEST_F(GlobalTest, TrapSwitches) {
    zbDisableErrorTraps();
    EXPECT_FALSE(gbErrorTraps);
    zbEnableErrorTraps();
    EXPECT_TRUE(gbErrorTraps);
    zbEnableFixUpTraps();
    EXPECT_TRUE(gbFixUpTraps);
    zbDisableFixUpTraps();
    EXPECT_FALSE(gbFixUpTraps);
}

// SPRUCER_HOME wins and is used as it stands, less its trailing slashes. Next comes
// XDG_CONFIG_HOME with "/sprucer" added, and last HOME with "/.config/sprucer".
TEST(ProfileDirectory, FollowsTheEnvironmentAndKeepsCase) {
    {
        const ScopedEnv home("SPRUCER_HOME", "/Tmp/My Profile//");
        EXPECT_EQ(ProfileDirectory(), "/Tmp/My Profile");
    }
    {
        const ScopedEnv home("SPRUCER_HOME", nullptr);
        const ScopedEnv xdg("XDG_CONFIG_HOME", "/Cfg");
        EXPECT_EQ(ProfileDirectory(), "/Cfg/sprucer");
    }
    {
        const ScopedEnv home("SPRUCER_HOME", nullptr);
        const ScopedEnv xdg("XDG_CONFIG_HOME", nullptr);
        const ScopedEnv user("HOME", "/home/Ann");
        EXPECT_EQ(ProfileDirectory(), "/home/Ann/.config/sprucer");
    }
}

TEST(ProfileDirectory, IsCreatedOnDemand) {
    TempDir dir;
    const std::string profile = dir.Path() + "/a/b";
    const ScopedEnv home("SPRUCER_HOME", profile.c_str());
    EXPECT_TRUE(EnsureProfileDirectory());
    // The first call had to create both levels, a and b. The second finds them there and must
    // succeed as well.
    EXPECT_TRUE(EnsureProfileDirectory());
    dir.Write("file", "x");
    // A regular file stands where a parent directory is needed, so creation cannot work; the
    // result is false, not an exception.
    const ScopedEnv blocked("SPRUCER_HOME", (dir.Path() + "/file/sub").c_str());
    EXPECT_FALSE(EnsureProfileDirectory());
}

struct MeasureCase {
    const char* name;
    const char* winIni; // nullptr: no WIN.INI
    int metric;         // 1 true, 0 false, -1 whatever the C locale says
};

// Asks the C library itself what the "C" locale says, so the expected value is not fixed in the
// table. The locale object is separate and freed again, and the locale of the process stays as it
// is.
bool CLocaleIsMetric() {
    locale_t loc = ::newlocale(LC_MEASUREMENT_MASK, "C", static_cast<locale_t>(nullptr));
    const bool metric = ::nl_langinfo_l(_NL_MEASUREMENT_MEASUREMENT, loc)[0] == 1;
    ::freelocale(loc);
    return metric;
}

class MetricMeasure : public GlobalTest, public ::testing::WithParamInterface<MeasureCase> {};

TEST_P(MetricMeasure, ReadsWinIniThenTheLocale) {
    const MeasureCase& c = GetParam();
    TempDir dir;
    // Points the profile at an empty directory, so a WIN.INI of the user running the tests has no
    // influence.
    const ScopedEnv home("SPRUCER_HOME", dir.Path().c_str());
    // LC_ALL overrides the other locale variables, which makes the fallback the same on each
    // machine.
    const ScopedEnv all("LC_ALL", "C");
    if (c.winIni != nullptr) {
        dir.Write("WIN.INI", c.winIni);
    }
    EXPECT_EQ(zbIsMetricMeasure(), c.metric < 0 ? CLocaleIsMetric() : c.metric == 1);
}

// Only iMeasure=0 means metric; 1 and 2 both give false. Section and key match in any case.
// Without the entry or the file the locale decides.
INSTANTIATE_TEST_SUITE_P(Cases, MetricMeasure,
                         ::testing::Values(MeasureCase{"Zero", "[intl]\r\niMeasure=0\r\n", 1},
                                           MeasureCase{"One", "[intl]\r\niMeasure=1\r\n", 0},
                                           MeasureCase{"Two", "[intl]\r\niMeasure=2\r\n", 0},
                                           MeasureCase{"AnyCase", "[INTL]\r\nIMEASURE=0\r\n", 1},
                                           MeasureCase{"NoEntry", "[intl]\r\nsDecimal=.\r\n", -1},
                                           MeasureCase{"NoFile", nullptr, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GlobalTest, WithTrailingSlash) {
    EXPECT_EQ(WithTrailingSlash("/a"), "/a/");
    EXPECT_EQ(WithTrailingSlash("/"), "/");
    EXPECT_EQ(WithTrailingSlash("/a/"), "/a/");
    // An empty path stays empty, since adding a slash would turn it into the root directory.
    EXPECT_EQ(WithTrailingSlash(""), "");
}

} // namespace
} // namespace sprucer
