// The trace texts the packages write while their log flags are on.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/temp_dir.h"
#include "support/filename.h"
#include "support/log.h"
#include "support/profile.h"
#include "support/status.h"
#include "support/stb_string.h"

namespace sprucer {
namespace {

std::int64_t ZeroClock() {
    return 0;
}

class TraceTexts : public ::testing::Test {
protected:
    // Log state, CallDepth, Status and Reason outlive a test, so an earlier log is ended first and
    // the counters are zeroed. The tick source is in place before LobInit, and path_ is set before
    // LobOpen needs it.
    void SetUp() override {
        LobEnd();
        LobSetTickSource(ZeroClock);
        LobInit();
        LobClose();
        CallDepth = 0;
        path_ = dir_.File("trace.log");
        LobOpen(path_, "S");
        StbInit();
        IfbInit();
        Status = 0;
        Reason = 0;
    }
    // Flags are cleared here too, because an exception leaving a test body would skip the line
    // that switches its flag off.
    void TearDown() override {
        zbUnsetLogAll();
        LobEnd();
        LobSetTickSource(nullptr);
        CallDepth = 0;
        Status = 0;
        Reason = 0;
    }
    // The log so far, with CR LF kept, so multi-line messages can be matched whole.
    std::string Text() {
        // The log is closed while its file is read and then reopened, so a test may go on tracing
        // and TearDown still finds an open log.
        LobClose();
        std::string text = testing::TempDir::Read(path_);
        LobOpen(path_, "A");
        return text;
    }
    bool Has(const std::string& text, const std::string& part) {
        return text.find(part) != std::string::npos;
    }

    testing::TempDir dir_;
    std::string path_;
};

TEST_F(TraceTexts, WordSplitterReportsItsInputAndCount) {
    LogTracePackage = true;
    std::vector<std::string> words;
    StbExtractAllWords("a b c", words);
    LogTracePackage = false;
    const std::string text = Text();
    // The second field is the call depth: 001 on entry and back to 000 on exit. The count has a
    // leading blank, as StrNum gives it.
    EXPECT_TRUE(Has(text, "0000000, 001, ->StbExtractAllWords\r\n String=<a b c>\r\n")) << text;
    EXPECT_TRUE(Has(text, " Words= 3\r\n0000000, 000, <-StbExtractAllWords Status= 0 Reason= 0"))
        << text;
}

TEST_F(TraceTexts, SearchesReportResultWithoutBlank) {
    LogTracePackage = true;
    // "bc" stands at positions 2 and 5 of "abcabc", counted from 1. The search starting at 1
    // reports the last, 5.
    StbLastInStr(1, "abcabc", "bc");
    LogTracePackage = false;
    const std::string text = Text();
    EXPECT_TRUE(Has(text, " Where= 1\r\n HayStack=<abcabc>\r\n Needle=<bc>\r\n")) << text;
    EXPECT_TRUE(Has(text, " Result=5\r\n")) << text;
}

TEST_F(TraceTexts, FailedOperationWritesNoExitLine) {
    LogTracePackage = true;
    EXPECT_THROW(StbNotInStr(0, "a", "a"), RuntimeError);
    LogTracePackage = false;
    const std::string text = Text();
    EXPECT_TRUE(Has(text, "->StbNotInStr")) << text;
    EXPECT_FALSE(Has(text, "<-StbNotInStr")) << text;
    // The throw skips the step back in depth as well as the exit line, so CallDepth stays at 1
    // until TearDown resets it.
    EXPECT_EQ(CallDepth, 1);
}

TEST_F(TraceTexts, ProfileAccessUnderLogIniFile) {
    LogIniFile = true;
    const std::string ini = dir_.File("SPRUC.INI");
    // The blanks around Ann are gone in the trace of the write and in that of the read.
    IfbWriteStringPrivate("Program", "User", " Ann ", ini);
    std::string value;
    IfbGetStringPrivate("Program", "User", "", value, ini);
    EXPECT_EQ(IfbGetLogicalPrivate("Program", "Missing", VB_FALSE, ini), VB_FALSE);
    LogIniFile = false;
    const std::string text = Text();
    EXPECT_TRUE(Has(text, " Writing INI-file " + ini + "...\r\n App=Program Key=User Value=|Ann|"))
        << text;
    EXPECT_TRUE(Has(text, " Reading INI-file " + ini +
                              "...\r\n App=Program Key=User Default=||\r\n Value=|Ann|"))
        << text;
    EXPECT_TRUE(Has(text, " Default=| 0|")) << text;
    EXPECT_TRUE(Has(text, " Value=| 0|")) << text;
}

TEST_F(TraceTexts, ParseNameExitLineHasNoStatus) {
    LogTracePackage = true;
    std::string d;
    std::string p;
    std::string b;
    std::string e;
    // The drive keeps its colon, the path both backslashes and the extension its dot, so the four
    // parts joined give the input again.
    FnbParseName("C:\\VB\\A.FRM", d, p, b, e);
    LogTracePackage = false;
    const std::string text = Text();
    EXPECT_TRUE(Has(text, " File=C:\\VB\\A.FRM\r\n")) << text;
    EXPECT_TRUE(
        Has(text, "  Drive/Path/Base/Ext=|C:|\\VB\\|A|.FRM|\r\n0000000, 000, <-FnbParseName\r\n"))
        << text;
}

TEST_F(TraceTexts, FitNameTracesUnderApplicationTracing) {
    LogTraceApp = true;
    std::string name = "C:\\A\\B\\LONGNAME.BAS";
    // The result fills the 12 characters exactly: "C:" is 2, the dots are 3 and "LONGNAM" is 7.
    // The name is changed in place.
    FnbFitName(name, 12);
    LogTraceApp = false;
    const std::string text = Text();
    EXPECT_TRUE(Has(text, " FileName=|C:\\A\\B\\LONGNAME.BAS|\r\n Size= 12\r\n")) << text;
    EXPECT_TRUE(Has(text, " FileName=|C:...LONGNAM|\r\n0000000, 000, <-FnbFitName\r\n")) << text;
}

} // namespace
} // namespace sprucer
