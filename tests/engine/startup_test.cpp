#include "engine/startup.h"

#include <gtest/gtest.h>

#include <csignal>
#include <stdexcept>
#include <string>

#include "common/scripted_host.h"
#include "engine/engine_state.h"
#include "engine/options.h"
#include "support/log.h"
#include "support/status.h"

namespace sprucer {
namespace {

struct ProgramEnded : std::runtime_error {
    ProgramEnded() : std::runtime_error("program ended") {}
};

// Puts the engine state the report reads back to "nothing being processed".
void ClearReportState() {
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

class FatalErrorReport : public ::testing::Test {
protected:
    void SetUp() override {
        ClearReportState();
        Options.Program.Version = "1.0c - 12/22/2026 01:02 PM";
        sbSetFatalExitHandler([] { throw ProgramEnded(); });
    }
    void TearDown() override {
        sbSetFatalExitHandler({});
        ClearReportState();
        sbResetOptions();
    }
    testing::InstalledScriptedHost host_;
};

TEST_F(FatalErrorReport, PackageErrorBeforeAnyFile) {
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
    sbFileSetResize(2);
    yFile[2] = "/src/FORM1.FRM";
    gCurFile = 2;
    nRecords = 12;
    nStatements = 15;
    nTokens = 80;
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
    sbFileSetResize(1);
    yFile[1] = "/src/A.BAS";
    gCurFile = 1;
    const std::string text = fsFatalErrorText(5, "x");
    EXPECT_NE(text.find("\r\n\r\nProcessing File /src/A.BAS\r\n"), std::string::npos);
    EXPECT_EQ(text.find("Record ="), std::string::npos);
}

TEST_F(FatalErrorReport, CurrentFileOutsideTheFileSetDoesNotBreakTheReport) {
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
    EXPECT_EQ(box.text, fsFatalErrorText(PACKAGE_ERROR, "BabParseRecord"));
}

TEST_F(FatalErrorReport, DebuggingCommandLineStopsInTheDebuggerAndReturns) {
    gCommandLine = DEBUGGING_COMMAND_LINE;
    auto* previous = std::signal(SIGTRAP, [](int) {});
    EXPECT_NO_THROW(SPRUCError(5, "x"));
    std::signal(SIGTRAP, previous);
    EXPECT_EQ(host_.MessageBoxes().size(), 1U);
}

TEST(FatalErrorReportDeath, DefaultEndExitsWithTheFatalStatus) {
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
