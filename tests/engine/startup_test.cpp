/*
 * Checks how the program starts and how it ends on a fatal error. The report tests set the
 * engine's global counters, file set and call list by hand and compare the text built from them;
 * SPRUCError then shows that text and calls an exit handler, which the fixture replaces with one
 * that throws so the test program survives. One test lets the real engine fail in the middle of a
 * file. The start-up tests point SPRUCER_HOME at a directory of their own, run sbStartUp and look
 * at the globals, the options and the order of the hooks. Since this state is shared by the whole
 * process, the fixtures restore what they change.
 */
#include "engine/startup.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/scripted_host.h"
#include "common/temp_dir.h"
#include "engine/driver.h"
#include "engine/engine_state.h"
#include "engine/options.h"
#include "language/basiclan.h"
#include "support/global.h"
#include "support/log.h"
#include "support/profile.h"
#include "support/status.h"
#include "support/vb_error.h"

#include <unistd.h>

namespace sprucer {
namespace {

// Stands for the end of the process. Being a type of its own, it cannot be mistaken for the
// RuntimeError that the engine throws.
struct ProgramEnded : std::runtime_error {
    ProgramEnded() : std::runtime_error("program ended") {}
};

// Puts the engine state the report reads back to "nothing being processed".
void ClearReportState() {
    // With no current file, no records and no call depth the report leaves those sections out. The
    // command line is cleared as well, because the debugging value makes SPRUCError return instead
    // of ending the program.
    gCurFile = 0;
    sbFileSetClear();
    nRecords = 0;
    nStatements = 0;
    nTokens = 0;
    CallDepth = 0;
    Status = 0;
    Reason = 0;
    gCommandLine.clear();
}

// Clears the state before each test as well as after it, since other tests in the same program may
// have left counters or a file set behind.
class FatalErrorReport : public ::testing::Test {
protected:
    void SetUp() override {
        ClearReportState();
        // The report ends with this string, so a fixed value lets the tests compare the whole text
        // literally.
        Options.Program.Version = "1.0c - 12/22/2026 01:02 PM";
        sbSetFatalExitHandler([] { throw ProgramEnded(); });
    }
    void TearDown() override {
        // An empty handler brings back the default end, which exits the process. Leaving the
        // throwing one in place would carry it into later tests.
        sbSetFatalExitHandler({});
        ClearReportState();
        sbResetOptions();
    }
    testing::InstalledScriptedHost host_;
};

TEST_F(FatalErrorReport, PackageErrorBeforeAnyFile) {
    // PACKAGE_ERROR makes the report show Status and Reason in place of a VB error number. A
    // number that is not negative has a blank where the sign would be, hence "Status= 4" beside
    // "Reason=-987".
    Status = 4;
    Reason = -987;
    EXPECT_EQ(fsFatalErrorText(PACKAGE_ERROR, "sbDoFile"),
              "SPRUC has been encountered an unexpected condition.\r\n"
              "in module: sbDoFile\r\n"
              " Status= 4 Reason=-987\r\n"
              "\r\n"
              "\r\n"
              "Sprucer for Visual Basic  1.0c - 12/22/2026 01:02 PM");
}

TEST_F(FatalErrorReport, RunTimeErrorNamesNumberAndText) {
    EXPECT_EQ(fsFatalErrorText(53, "fsBetBuffer: MFILESET.BAS"),
              "SPRUC has been encountered an unexpected condition.\r\n"
              "in module: fsBetBuffer: MFILESET.BAS\r\n"
              "VB diagnosed Error #53.\r\n"
              "File not found\r\n"
              "\r\n"
              "\r\n"
              "Sprucer for Visual Basic  1.0c - 12/22/2026 01:02 PM");
}

TEST_F(FatalErrorReport, FileRecordsAndCallList) {
    // File set entries count from 1, so a size of 2 makes index 2 the last valid one.
    sbFileSetResize(2);
    yFile[2] = "/src/FORM1.FRM";
    gCurFile = 2;
    nRecords = 12;
    nStatements = 15;
    nTokens = 80;
    // The list is also used from entry 1, and the report prints it in that order up to CallDepth.
    CallDepth = 2;
    CallList[1] = "sbProcessFile";
    CallList[2] = "sbDoFile";
    Status = 6;
    EXPECT_EQ(fsFatalErrorText(PACKAGE_ERROR, "sbDoFile"),
              "SPRUC has been encountered an unexpected condition.\r\n"
              "in module: sbDoFile\r\n"
              " Status= 6 Reason= 0\r\n"
              "\r\n"
              "Processing File /src/FORM1.FRM\r\n"
              "Record = 12\r\n"
              "Statement = 15\r\n"
              "Token = 80\r\n"
              "\r\n"
              "Procedure Call-list...\r\n"
              "sbProcessFile\r\n"
              "sbDoFile\r\n"
              "\r\n"
              "Sprucer for Visual Basic  1.0c - 12/22/2026 01:02 PM");
}

TEST_F(FatalErrorReport, FileChosenButNoRecordsReadShowsOnlyTheFile) {
    // nRecords is still 0 from SetUp, which is what leaves out the record, statement and token
    // lines.
    sbFileSetResize(1);
    yFile[1] = "/src/A.BAS";
    gCurFile = 1;
    const std::string text = fsFatalErrorText(5, "x");
    EXPECT_NE(text.find("\r\n\r\nProcessing File /src/A.BAS\r\n"), std::string::npos);
    EXPECT_EQ(text.find("Record ="), std::string::npos);
}

TEST_F(FatalErrorReport, CurrentFileOutsideTheFileSetDoesNotBreakTheReport) {
    // Index 7 has no entry in the empty set. The report must still come out, with an empty file
    // name, since an error inside the error report would hide the first one.
    gCurFile = 7; // file set empty
    EXPECT_NE(fsFatalErrorText(5, "x").find("Processing File \r\n"), std::string::npos);
}

TEST_F(FatalErrorReport, ShowsTheReportAndEndsTheProgram) {
    Status = 2;
    EXPECT_THROW(SPRUCError(PACKAGE_ERROR, "BabParseRecord"), ProgramEnded);
    ASSERT_EQ(host_.MessageBoxes().size(), 1U);
    const auto& box = host_.MessageBoxes().front();
    EXPECT_EQ(box.title, "Fatal Error");
    EXPECT_EQ(box.icon, MsgIcon::Stop);
    EXPECT_EQ(box.buttons, MsgButtons::Ok);
    // The expected text is built a second time from the same globals, so nothing between the call
    // and this line may change Status or the counters.
    EXPECT_EQ(box.text, fsFatalErrorText(PACKAGE_ERROR, "BabParseRecord"));
}

TEST_F(FatalErrorReport, DebuggingCommandLineStopsInTheDebuggerAndReturns) {
    gCommandLine = DEBUGGING_COMMAND_LINE;
    // SIGTRAP would end the test program by default, so a handler that does nothing has to be in
    // place before the call. The old handler goes back straight afterwards.
    auto* previous = std::signal(SIGTRAP, [](int) {});
    // The fixture's exit handler throws, so the absence of an exception shows that it was not
    // called and that SPRUCError returned.
    EXPECT_NO_THROW(SPRUCError(5, "x"));
    std::signal(SIGTRAP, previous);
    EXPECT_EQ(host_.MessageBoxes().size(), 1U);
}

// A host whose progress display fails in the middle of a run, as an unexpected run-time
// error would.
class FailingProgressHost : public testing::ScriptedHost {
public:
    explicit FailingProgressHost(int failAt) : failAt_(failAt) { AllowUnusedAnswers(); }
    void ProgressPercent(int percent) override {
        ScriptedHost::ProgressPercent(percent);
        // Calls are counted from 1: with failAt 5, four updates pass and the fifth throws. Later
        // calls pass again, since the count has gone beyond the limit.
        if (++calls_ == failAt_) {
            throw RuntimeError(VBERR_DEVICE_IO, "sbStatusBarUpdate", VbErrorText(VBERR_DEVICE_IO));
        }
    }

private:
    int failAt_;
    int calls_ = 0;
};

// Drives the engine directly instead of through SpruceFile, because the error has to reach this
// test with the counters and open files as the failure left them.
TEST_F(FatalErrorReport, ErrorInsideAFilesRunReportsFileAndCounts) {
    IfbInit();
    zbInit();
    // The keyword table belongs to the whole process, and another test may already have loaded it.
    if (!BabIsInitialized()) {
        BabInit(std::string(SPRUCER_BIN_DIR) + "/BASICLAN.KEY");
    }
    testing::TempDir dir;
    std::string source;
    // Gives 120 lines, enough for the progress display to be updated at least five times.
    for (int i = 0; i < 40; ++i) {
        source += "Sub P" + std::to_string(i) + "()\r\nx = 1\r\nEnd Sub\r\n";
    }
    const std::string path = dir.Write("MOD1.BAS", source);
    sbFileSetResize(1);
    yFile[1] = path;
    gCurFile = 1;

    FailingProgressHost failing(5);
    // While this scope lasts the failing host takes the place of host_, so the fatal error box is
    // looked for in failing and not in the fixture's host.
    testing::ScopedHost scope(failing);
    // Without this flag a run that finished normally would pass through the try block unnoticed.
    bool ended = false;
    try {
        bool ok = false;
        sbProcessSelection(1, ok);
        ASSERT_TRUE(ok);
        sbProcessFile(1);
    } catch (const RuntimeError& e) {
        try {
            // Passes on the number and source carried by the exception; the source is what the
            // report shows after "in module:".
            SPRUCError(static_cast<std::int16_t>(e.Number()), e.Source());
        } catch (const ProgramEnded&) {
            ended = true;
        }
    }
    ASSERT_TRUE(ended);
    ASSERT_FALSE(failing.MessageBoxes().empty());
    // The run may have shown other boxes before it failed, so the fatal one is taken from the end.
    const auto& box = failing.MessageBoxes().back();
    EXPECT_EQ(box.title, "Fatal Error");
    // Stops at the blank after "Record =", which stands in the sign's place, so the head matches
    // whatever the record count is. The counts that follow are compared with the live globals.
    const std::string expectedHead = "SPRUC has been encountered an unexpected condition.\r\n"
                                     "in module: sbStatusBarUpdate\r\n"
                                     "VB diagnosed Error #57.\r\n"
                                     "Device I/O error\r\n"
                                     "\r\n"
                                     "Processing File " +
                                     path + "\r\nRecord = ";
    EXPECT_EQ(box.text.substr(0, expectedHead.size()), expectedHead) << box.text;
    EXPECT_GT(nRecords, 0);
    EXPECT_NE(
        box.text.find("\r\nStatement =" + StrNum(nStatements) + "\r\nToken =" + StrNum(nTokens)),
        std::string::npos)
        << box.text;

    // The exception cut the run short, so its files may still be open and its temporary files
    // still on disk. They are closed first and then removed by name; an empty name means there is
    // nothing to remove.
    gOutFile.Close();
    gLogFile.Close();
    for (const auto& temp : {yTempOut[1], yTempLog[1]}) {
        if (!temp.empty()) {
            ::unlink(temp.c_str());
        }
    }
}

// Start-up reads from a profile directory of its own.
class StartUp : public ::testing::Test {
protected:
    void SetUp() override {
        // The value is copied into a string before setenv, which may invalidate the pointer from
        // getenv. The flag tells an unset variable from an empty one, so TearDown can restore
        // either.
        const char* home = std::getenv("SPRUCER_HOME");
        hadHome_ = home != nullptr;
        savedHome_ = hadHome_ ? home : "";
        ::setenv("SPRUCER_HOME", dir_.Path().c_str(), 1);
        sbResetOptions();
    }
    void TearDown() override {
        sbResetOptions();
        if (hadHome_) {
            ::setenv("SPRUCER_HOME", savedHome_.c_str(), 1);
        } else {
            ::unsetenv("SPRUCER_HOME");
        }
    }
    testing::TempDir dir_;
    testing::InstalledScriptedHost host_;

private:
    bool hadHome_ = false;
    std::string savedHome_;
};

TEST_F(StartUp, SetsTheGlobalsAndReadsTheSettings) {
    // sbStartUp must find this file through SPRUCER_HOME. User makes the user known, and
    // IndentAmount shows that a second section is read too.
    dir_.Write("SPRUC.INI", "[Program]\r\nUser=Grace\r\n[Indentation]\r\nIndentAmount=2\r\n");
    const StartUpResult result = sbStartUp();
    EXPECT_TRUE(result.userKnown);
    EXPECT_TRUE(result.keywordsLoaded);
    EXPECT_EQ(gTab, "\t");
    EXPECT_EQ(gApostrophe, "'");
    EXPECT_EQ(gQuote, "\"");
    EXPECT_EQ(gVersion, "1.0c");
    EXPECT_EQ(gProductShort, "SPRUC");
    EXPECT_EQ(gAppDir, gsAppPath);
    EXPECT_FALSE(gAppDir.empty());
    EXPECT_EQ(gAppDir.back(), '/');
    EXPECT_EQ(Options.Program.Version, "1.0c - " + gExeDate);
    EXPECT_EQ(Options.Program.User, "Grace");
    EXPECT_EQ(Options.Indentation.IndentAmount, 2);
    EXPECT_FALSE(gStarting);
}

TEST_F(StartUp, CallsTheWindowHooksInOrderAndKeepsTheSplashUp) {
    std::vector<std::string> calls;
    int yields = 0;
    StartUpHooks hooks;
    hooks.showSplash = [&] {
        // gStarting is true while the splash is up and must be false by the time the first-run
        // hook is called; the two checks mark both ends of that period.
        EXPECT_TRUE(gStarting);
        calls.push_back("splash");
    };
    hooks.loadMainWindow = [&] { calls.push_back("load"); };
    hooks.hideSplash = [&] { calls.push_back("hide"); };
    hooks.showMainWindow = [&] { calls.push_back("show"); };
    hooks.firstRun = [&] {
        EXPECT_FALSE(gStarting);
        calls.push_back("first run");
    };
    hooks.yield = [&] { ++yields; };
    // Replaces the default splash time to keep the test short. The yield count below shows that
    // the wait keeps calling the hook instead of sleeping once for the whole time.
    hooks.splashMilliseconds = 60;

    const auto start = std::chrono::steady_clock::now();
    const StartUpResult result = sbStartUp(hooks);
    const auto elapsed = std::chrono::steady_clock::now() - start;

    // No SPRUC.INI was written to the directory, so there is no user name, and that is what brings
    // the first-run hook into the list.
    EXPECT_FALSE(result.userKnown); // no profile: the first run
    EXPECT_EQ(calls, (std::vector<std::string>{"splash", "load", "hide", "show", "first run"}));
    EXPECT_GE(elapsed, std::chrono::milliseconds(60));
    EXPECT_GT(yields, 2);
}

TEST_F(StartUp, WithoutASplashThereIsNoWait) {
    dir_.Write("SPRUC.INI", "[Program]\r\nUser=Grace\r\n");
    bool firstRun = false;
    StartUpHooks hooks;
    hooks.firstRun = [&] { firstRun = true; };
    const auto start = std::chrono::steady_clock::now();
    sbStartUp(hooks);
    // Half the default minimum lies well below a real splash wait but leaves room for a slow
    // machine.
    EXPECT_LT(std::chrono::steady_clock::now() - start,
              std::chrono::milliseconds(SPLASH_MINIMUM_MS / 2));
    EXPECT_FALSE(firstRun);
}

TEST_F(StartUp, AFailingHookDoesNotStopTheStartUp) {
    StartUpHooks hooks;
    bool shown = false;
    // The hook's error must stay inside sbStartUp: the next hook is still called and the globals
    // are still set.
    hooks.loadMainWindow = [] { throw RuntimeError(53, "frmSprucer", "File not found"); };
    hooks.showMainWindow = [&] { shown = true; };
    sbStartUp(hooks);
    EXPECT_TRUE(shown);
    EXPECT_EQ(gVersion, "1.0c");
}

TEST(FatalErrorReportDeath, DefaultEndExitsWithTheFatalStatus) {
    // In this style the child process starts the test program anew and runs only this test up to
    // the statement, which avoids forking with threads running. The handler change happens in the
    // child and does not reach the other tests.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            sbSetFatalExitHandler({});
            SPRUCError(5, "x");
        },
        ::testing::ExitedWithCode(FATAL_EXIT_STATUS), "");
}

TEST(NotAvailable, ShowsTheNotYetMessage) {
    testing::InstalledScriptedHost host;
    sbNotAvailable();
    ASSERT_EQ(host.MessageBoxes().size(), 1U);
    EXPECT_EQ(host.MessageBoxes()[0].text, "Requested Function Not Currently Available!");
    EXPECT_EQ(host.MessageBoxes()[0].title, "Not Yet");
    EXPECT_EQ(host.MessageBoxes()[0].icon, MsgIcon::Exclamation);
}

TEST(Version, IsOnePointZeroC) {
    EXPECT_EQ(fsFullVersion(), "1.0c");
    EXPECT_STREQ(PRODUCT_TITLE, "Sprucer for Visual Basic ");
}

} // namespace
} // namespace sprucer
