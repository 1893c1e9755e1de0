// The sprucing driver: progress and cancel, refusals and failures with their outcome,
// temporary files, line counts, and what the driver inserts around statements.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/scripted_host.h"
#include "common/temp_dir.h"
#include "engine/comment_blocks.h"
#include "engine/driver.h"
#include "engine/engine_state.h"
#include "engine/options.h"
#include "engine/run_log.h"
#include "engine/sprucing_harness.h"
#include "support/status.h"

namespace sprucer {
namespace {

namespace fs = std::filesystem;
using testing::ApplyProfile;
using testing::ScriptedHost;
using testing::SplitCrLf;
using testing::SpruceFile;
using testing::SpruceResult;
using testing::TempDir;

// Every line gets its own CR LF, the last one too, so {"a", "b"} gives "a\r\nb\r\n" and an empty
// list gives an empty string.
std::string CrLf(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\r\n";
    }
    return text;
}

// Compares whole lines, so a log line with extra text before or after the wanted words does not
// count. Tests that know just part of a line search with rfind or find instead.
bool Contains(const std::vector<std::string>& lines, const std::string& wanted) {
    for (const std::string& line : lines) {
        if (line == wanted) {
            return true;
        }
    }
    return false;
}

// Used where a line must appear exactly once, which Contains cannot tell from a line written
// twice.
int Count(const std::vector<std::string>& lines, const std::string& wanted) {
    int n = 0;
    for (const std::string& line : lines) {
        n += line == wanted ? 1 : 0;
    }
    return n;
}

constexpr const char* kHeader = "Attribute VB_Name = \"M\"\r\n";

// A module of a header line and n assignment lines.
std::string Assignments(int n) {
    // The result has n + 1 lines: Assignments(2) is the header, "a0 = 0" and "a1 = 1". Numbering
    // the names and values keeps the lines different from each other.
    std::vector<std::string> lines{"Attribute VB_Name = \"M\""};
    for (int i = 0; i < n; ++i) {
        std::string line(1, 'a');
        line.append(std::to_string(i)).append(" = ").append(std::to_string(i));
        lines.push_back(line);
    }
    return CrLf(lines);
}

// Requests cancel when the host sees a given progress label or caption.
class CancellingHost : public ScriptedHost {
public:
    explicit CancellingHost(std::string trigger) : trigger_(std::move(trigger)) {
        AllowUnusedAnswers();
    }
    void ProgressLabel(const std::string& text) override {
        // The base class gets the text before the check, so the label that triggers the cancel is
        // still passed on like the others.
        ScriptedHost::ProgressLabel(text);
        Check(text);
    }
    void ProgressCaption(const std::string& text) override {
        ScriptedHost::ProgressCaption(text);
        Check(text);
    }

private:
    // Matches the start of the text, so "Parsing - " fits whatever path follows it. An empty
    // trigger would match every text. The check just raises gCancel; stopping is left to the
    // engine, which may therefore get a little further before it ends the file.
    void Check(const std::string& text) {
        if (text.rfind(trigger_, 0) == 0) {
            gCancel = true;
        }
    }
    std::string trigger_;
};

class DriverTest : public ::testing::Test {
protected:
    // Each test starts from dialect 4 without detection, so short samples are not judged by their
    // content unless a test applies another profile. A failed ASSERT here keeps the test body from
    // running.
    void SetUp() override {
        testing::PrepareEngine(); // some tests call the driver directly, without SpruceFile
        ASSERT_EQ(ApplyProfile("[Program]\nTabWidth=4\n[Dialect]\nAutodetect=No\nDefault=4\n"),
                  "");
        host_.AllowUnusedAnswers();
    }
    // Options, the logging switch and the cancel flag are globals that outlive the fixture.
    // Without these resets, a test that ends with mLoggingDisabled set would change the output of
    // later logging tests in the same process.
    void TearDown() override {
        sbResetOptions();
        mLoggingDisabled = false;
        gCancel = false;
    }
    // The source is written into dir_ under a known name, so tests can build the exact path that
    // shows up in labels and messages with dir_.File("m.bas").
    SpruceResult Run(const std::string& text, const std::string& name = "m.bas") {
        return SpruceFile(dir_.Write(name, text), host_);
    }
    // Takes any Host, for tests that need one of their own, such as CancellingHost, in place of
    // host_.
    SpruceResult Run(const std::string& text, Host& host) {
        return SpruceFile(dir_.Write("m.bas", text), host);
    }

    TempDir dir_;
    ScriptedHost host_;
};

// "?" is what the options dialog stores when no default dialect is chosen; a file whose
// dialect is not detected then takes dialect 3 instead of stopping the run.
TEST_F(DriverTest, NoDefaultDialectChosenSprucesAsDialect3) {
    ASSERT_EQ(ApplyProfile("[Dialect]\nAutodetect=Yes\nDefault=?\n"), "");
    const SpruceResult r = Run("Sub Main()\r\nx = 1\r\nEnd Sub\r\n");
    EXPECT_EQ(r.outcome, FileOutcome::Spruced);
    EXPECT_EQ(Options.Dialect.Current, "3");
    EXPECT_EQ(r.output, "Sub Main()\r\nx = 1\r\nEnd Sub\r\n");
}

// Assignments(60) makes 61 lines, so the captions due at multiples of 25 are those for 25 and 50;
// the next would come at 75.
TEST_F(DriverTest, ProgressTextEvery25OutputLines) {
    const SpruceResult r = Run(Assignments(60));
    ASSERT_EQ(r.outcome, FileOutcome::Spruced);
    std::vector<std::string> captions;
    for (const std::string& call : host_.Calls()) {
        if (call.rfind("ProgressCaption: ", 0) == 0 && call != "ProgressCaption: 0 Lines output") {
            // "ProgressCaption: " is 17 characters long, so substr(17) leaves the caption itself.
            // The caption for 0 lines is filtered out above because it does not belong to the
            // steps of 25.
            captions.push_back(call.substr(17));
        }
    }
    EXPECT_EQ(captions, (std::vector<std::string>{"25 Lines output", "50 Lines output"}));
    const std::string path = dir_.File("m.bas");
    EXPECT_EQ(host_.ProgressLabels(),
              (std::vector<std::string>{path, "Parsing - " + path, "Sprucing - " + path}));
    // The percentage may not reach 100 while the file is being worked on, hence the upper bound of
    // 99.
    for (int percent : host_.ProgressPercents()) {
        EXPECT_LE(percent, 99);
        EXPECT_GE(percent, 0);
    }
    EXPECT_FALSE(host_.ProgressVisible());
    EXPECT_FALSE(host_.Busy());
    EXPECT_TRUE(Contains(host_.StatusLines(), "Sprucing Completed"));
    EXPECT_TRUE(Contains(host_.StatusLines(), "Sprucing " + path + ", please wait ..."));
    EXPECT_TRUE(Contains(host_.StatusLines(),
                         "Sprucer for Visual Basic  : m.bas, please wait ..."));
    // The percentage in the middle of this status line is not pinned down, so the test matches the
    // text before it and the text after it separately, on the same line.
    bool progressLine = false;
    for (const std::string& line : host_.StatusLines()) {
        progressLine = progressLine ||
                       (line.rfind("25 Lines output about ", 0) == 0 &&
                        line.find("% completed, please wait ...") != std::string::npos);
    }
    EXPECT_TRUE(progressLine);
}

TEST_F(DriverTest, CancelDuringOutputKeepsThePartialOutputAndSaysSo) {
    CancellingHost host("25 Lines output");
    const SpruceResult r = Run(Assignments(60), host);
    EXPECT_EQ(r.outcome, FileOutcome::Cancelled);
    const auto out = SplitCrLf(r.output);
    EXPECT_GE(out.size(), 25u);
    EXPECT_LT(out.size(), 60u);
    const auto log = SplitCrLf(r.log);
    EXPECT_EQ(Count(log, RUN_LOG_CANCELED), 1);
    EXPECT_FALSE(Contains(log, RUN_LOG_FAILED));
}

// The label "Parsing - " comes before any output, so cancelling there must leave the output empty.
// The missing "Sprucing - " label shows that the second phase was never announced.
TEST_F(DriverTest, CancelDuringParsingRunsNoOutputPhase) {
    CancellingHost host("Parsing - ");
    const SpruceResult r = Run(Assignments(10), host);
    EXPECT_EQ(r.outcome, FileOutcome::Cancelled);
    EXPECT_EQ(r.output, "");
    EXPECT_EQ(Count(SplitCrLf(r.log), RUN_LOG_CANCELED), 1);
    EXPECT_FALSE(Contains(host.ProgressLabels(), "Sprucing - " + dir_.File("m.bas")));
}

// A cancel flag still set from before must not stop the next run, or one cancelled file would
// cancel those after it.
TEST_F(DriverTest, CancelIsClearedForTheNextFile) {
    gCancel = true;
    EXPECT_EQ(Run(Assignments(3)).outcome, FileOutcome::Spruced);
}

// The source is given as a function, not a string, so the large texts are built when a test runs
// and not when the cases are registered. The name becomes part of the test name, so it must be
// unique and hold nothing but letters, digits and underscores.
struct RefusalCase {
    const char* name;
    std::string (*make)();
    const char* messageFragment;
};

// 11000 lines of 3 tokens are 33000 tokens, past the limit of 32766 even before the header is
// counted.
std::string TooManyTokens() { return Assignments(11000); } // 3 tokens a line
std::string LineTooLongToRead() {
    return kHeader + std::string("s = \"") + std::string(2100, 'x') + "\"\r\n";
}

class DriverRefusalTest : public DriverTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(DriverRefusalTest, FailsWithItsReasonAndNothingLooksSpruced) {
    const RefusalCase& c = GetParam();
    const SpruceResult r = Run(c.make());
    EXPECT_EQ(r.outcome, FileOutcome::Failed);
    EXPECT_NE(r.status, 0);
    ASSERT_FALSE(host_.MessageBoxes().empty());
    const auto& box = host_.MessageBoxes().back();
    EXPECT_EQ(box.title, "Error");
    EXPECT_EQ(box.text.rfind(std::string(RUN_LOG_FAILED) + "\r\n", 0), 0u) << box.text;
    EXPECT_NE(box.text.find(c.messageFragment), std::string::npos) << box.text;
    const auto log = SplitCrLf(r.log);
    // Guards the index below: size() is unsigned, so with fewer than four lines size() - 4 would
    // wrap round to a huge number.
    ASSERT_GE(log.size(), 4u);
    // The failure line is expected fourth from the end of the log, with three closing lines after
    // it.
    EXPECT_EQ(log[log.size() - 4], RUN_LOG_FAILED);
    EXPECT_TRUE(Contains(host_.StatusLines(), RUN_LOG_FAILED));
}

INSTANTIATE_TEST_SUITE_P(
    Limits, DriverRefusalTest,
    ::testing::Values(RefusalCase{"TooManyTokens", TooManyTokens, "too many tokens"},
                      RefusalCase{"LineOver2048", LineTooLongToRead, "Invalid data found in file"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DriverTest, RefusedLineIsNamedInMessageAndRunLog) {
    const std::string manyTokens = "s = 1" + [] {
        std::string plus;
        for (int i = 0; i < 1100; ++i) plus += "+1";
        return plus;
    }();
    for (const auto& [source, line] :
         {std::pair{LineTooLongToRead(), "(line 2)"}, std::pair{kHeader + std::string("a = 1\r\n\r\n") + manyTokens + "\r\nb = 2\r\n", "(line 4)"}}) {
        const SpruceResult r = Run(source);
        EXPECT_EQ(r.outcome, FileOutcome::Failed);
        ASSERT_FALSE(host_.MessageBoxes().empty());
        EXPECT_NE(host_.MessageBoxes().back().text.find(std::string("Invalid data found in file ") + line),
                  std::string::npos)
            << host_.MessageBoxes().back().text;
        EXPECT_TRUE(Contains(SplitCrLf(r.log), std::string("Invalid data found in file ") + line)) << r.log;
    }
}

// A file just under the token limit whose split Ifs take it past: a second run would refuse
// it, and the first run's log says so; unsplit, it stays under and nothing is said.
TEST_F(DriverTest, OutputPastTheTokenLimitIsSaidInTheRunLog) {
    // 5400 lines of 6 tokens are 32400, which with the short header stays under 32766. Splitting
    // needs just one extra token per If to reach 37800, so the result passes the limit although
    // the input was accepted.
    std::vector<std::string> lines{"Attribute VB_Name = \"M\""};
    for (int i = 0; i < 5400; ++i) lines.push_back("If a Then b = " + std::to_string(i)); // 6 tokens
    const std::string source = CrLf(lines);
    const std::string warning = "WARNING: The spruced file may have more than 32766 tokens: sprucing it again may "
                                "be refused, as a file of more tokens than Sprucer reads";
    for (const bool split : {false, true}) {
        ASSERT_EQ(ApplyProfile(split ? "[General]\nSplitIfs=Yes\n" : "[General]\nSplitIfs=No\n"), "");
        const SpruceResult r = Run(source);
        EXPECT_EQ(r.outcome, FileOutcome::Spruced);
        // The flag is also the expected answer: the warning must be there when the Ifs are split
        // and absent when they are not.
        EXPECT_EQ(Contains(SplitCrLf(r.log), warning), split) << split;
    }
}

// The assignment is 1036 characters long: 5 up to and including the opening quote, 1030 of text
// and the closing quote. That is over 1023 but under the reading limit of 2048, so the file is
// read and the failure comes while writing, after two lines are out.
TEST_F(DriverTest, GeneratedLineOver1023UnderVb3) {
    ASSERT_EQ(ApplyProfile("[Dialect]\nAutodetect=No\nDefault=3\n"), "");
    const SpruceResult r =
        Run(kHeader + std::string("a = 1\r\ns = \"") + std::string(1030, 'x') + "\"\r\nb = 2\r\n");
    EXPECT_EQ(r.outcome, FileOutcome::Failed);
    EXPECT_EQ(r.status, REASON_LINE_TOO_LONG);
    EXPECT_EQ(r.output, kHeader + std::string("a = 1\r\n")); // what was written so far stays, never called spruced
    // Two boxes in a fixed order: first the one about the long line, then the general failure
    // message.
    ASSERT_EQ(host_.MessageBoxes().size(), 2u);
    EXPECT_EQ(host_.MessageBoxes()[0].title, "Too Long");
    EXPECT_NE(host_.MessageBoxes()[1].text.find(
                  "File contains lines that are too long with current options"),
              std::string::npos);
}

TEST_F(DriverTest, FailedOutcomeSurvivesLaterFiles) {
    ASSERT_EQ(ApplyProfile("[Dialect]\nAutodetect=No\nDefault=3\n"), "");
    testing::PrepareEngine();
    sbFileSetClear();
    sbFileSetResize(2);
    // The file set is indexed from 1, so a set resized to 2 uses entries 1 and 2.
    yFile[1] = dir_.Write("bad.bas", "s = \"" + std::string(1030, 'x') + "\"\r\n");
    yFile[2] = dir_.Write("good.bas", "a = 1\r\n");
    {
        testing::ScopedHost scope(host_);
        sbProcessFile(1);
        EXPECT_EQ(Status, REASON_LINE_TOO_LONG);
        // Cleared by hand between the files to show that the outcome of file 1 is held in yOutcome
        // and is not worked out later from Status or Reason.
        Status = 0; // whatever a later procedure clears
        Reason = 0;
        sbProcessFile(2);
    }
    EXPECT_EQ(yOutcome[1], FileOutcome::Failed);
    EXPECT_EQ(yOutcome[2], FileOutcome::Spruced);
    const auto badLog = SplitCrLf(TempDir::Read(yTempLog[1]));
    EXPECT_TRUE(Contains(badLog, RUN_LOG_FAILED));
    EXPECT_FALSE(Contains(SplitCrLf(TempDir::Read(yTempLog[2])), RUN_LOG_FAILED));
    // Tests that call the driver directly delete its temporary files themselves, taking the names
    // from the tables before the file set is cleared.
    for (int i = 1; i <= 2; ++i) {
        fs::remove(yTempOut[i]);
        fs::remove(yTempLog[i]);
    }
    sbFileSetClear();
}

TEST_F(DriverTest, IndexOutsideTheFileSetIsAnAssertionFailure) {
    sbFileSetClear();
    sbFileSetResize(1);
    yFile[1] = dir_.Write("a.bas", "a = 1\r\n");
    testing::ScopedHost scope(host_);
    // With one file the valid range is 1 to 1, so these are the values just below and just above
    // it, and a negative one.
    for (std::int16_t bad : {std::int16_t{0}, std::int16_t{2}, std::int16_t{-1}}) {
        try {
            sbProcessFile(bad);
            // Reached when nothing was thrown. ADD_FAILURE records the failure without leaving the
            // loop, so the remaining indexes are still tried.
            ADD_FAILURE() << "no error for index " << bad;
        } catch (const RuntimeError& error) {
            EXPECT_EQ(error.Number(), PACKAGE_ERROR);
            EXPECT_EQ(Status, -6);
        }
    }
    // Each bad index raises one box, so box 1, counting from 0, belongs to index 2, the number
    // named in its text.
    ASSERT_EQ(host_.MessageBoxes().size(), 3u);
    EXPECT_EQ(host_.MessageBoxes()[1].title, "Assertion Failure");
    EXPECT_EQ(host_.MessageBoxes()[1].text,
              "sbProcessFile -- Assertion Failure\r\n\r\nSpecified File-index not within bounds "
              "of yFile()\r\nSpecified File-index = 2\r\nyFile() bounds = (1, 1)");
    sbFileSetClear();
    // TearDown does not reset Status, so the value left by the last assertion is cleared here.
    Status = 0;
}

TEST_F(DriverTest, TemporaryFilesAreNewTqFilesAndEarlierOnesAreDeleted) {
    sbFileSetClear();
    sbFileSetResize(1);
    yFile[1] = dir_.Write("a.bas", "a = 1\r\n");
    testing::ScopedHost scope(host_);
    sbProcessFile(1);
    // Copied because the second run on the same entry puts new names into yTempOut and yTempLog,
    // and the old paths are needed to check that those files are gone.
    const std::string firstOut = yTempOut[1];
    const std::string firstLog = yTempLog[1];
    for (const std::string& path : {firstOut, firstLog}) {
        const std::string name = fs::path(path).filename().string();
        EXPECT_EQ(name.rfind("TQ", 0), 0u) << name;
        EXPECT_EQ(name.substr(name.size() - 4), ".TMP") << name;
        EXPECT_TRUE(fs::exists(path));
    }
    EXPECT_NE(firstOut, firstLog);
    sbProcessFile(1);
    EXPECT_FALSE(fs::exists(firstOut));
    EXPECT_FALSE(fs::exists(firstLog));
    EXPECT_EQ(TempDir::Read(yTempOut[1]), "a = 1\r\n");
    fs::remove(yTempOut[1]);
    fs::remove(yTempLog[1]);
    sbFileSetClear();
}

// Shows that the insertion does not depend on finding a first code line: 0 lines go in, and the
// one line that comes out is the inserted statement.
TEST_F(DriverTest, EmptyFileGetsOnlyOptionExplicit) {
    ASSERT_EQ(ApplyProfile("[General]\nOptionExplicit=Yes\n"), "");
    sbFileSetClear();
    sbFileSetResize(1);
    yFile[1] = dir_.Write("empty.bas", "");
    testing::ScopedHost scope(host_);
    sbProcessFile(1);
    EXPECT_EQ(yOutcome[1], FileOutcome::Spruced);
    EXPECT_EQ(TempDir::Read(yTempOut[1]), "Option Explicit\r\n");
    const auto log = SplitCrLf(TempDir::Read(yTempLog[1]));
    EXPECT_TRUE(Contains(log, "WARNING: Adding Option Explicit May Cause Compile Failures "));
    EXPECT_TRUE(Contains(log, "Number of Input Lines: 0"));
    EXPECT_TRUE(Contains(log, "Number of Output Lines: 1"));
    fs::remove(yTempOut[1]);
    fs::remove(yTempLog[1]);
    sbFileSetClear();
}

// The statement for x covers three physical lines, so the input is 1 + 3 + 1 = 5 lines. Joined
// into one, it leaves the header, x and y, which is 3 lines.
TEST_F(DriverTest, JoinedContinuationLinesAreCountedAsInputLines) {
    ASSERT_EQ(ApplyProfile("[General]\nContinuations=1\n"), "");
    const SpruceResult r = Run(kHeader + std::string("x = 1 + _\r\n    2 + _\r\n    3\r\ny = 2\r\n"));
    ASSERT_EQ(r.outcome, FileOutcome::Spruced);
    EXPECT_EQ(SplitCrLf(r.output).size(), 3u);
    const auto log = SplitCrLf(r.log);
    EXPECT_TRUE(Contains(log, "Number of Input Lines: 5"));
    EXPECT_TRUE(Contains(log, "Number of Output Lines: 3"));
}

// The name serves both as the expected text and as the suffix of the test name. The cases vary
// what comes before the name, the space before the parenthesis and the letter case of the
// keywords.
struct ProcNameCase {
    const char* header;
    const char* ending;
    const char* name;
};

class ProcNameTest : public DriverTest, public ::testing::WithParamInterface<ProcNameCase> {};

TEST_P(ProcNameTest, EntryLoggingNamesTheProcedure) {
    ASSERT_EQ(ApplyProfile("[Dialect]\nAutodetect=No\nDefault=4\n[General]\nInsertLogging=Yes\n"),
              "");
    const ProcNameCase& c = GetParam();
    const SpruceResult r = Run(kHeader + std::string(c.header) + "\r\n" + c.ending + "\r\n");
    ASSERT_EQ(r.outcome, FileOutcome::Spruced);
    const auto out = SplitCrLf(r.output);
    ASSERT_GE(out.size(), 4u); // header, the blank line before a procedure, the procedure
    // Index 3 follows the module header at 0, the blank line at 1 and the procedure header at 2.
    EXPECT_EQ(out[3], std::string("    Debug.Print \"Entering ") + c.name + "\"");
}

INSTANTIATE_TEST_SUITE_P(
    Headers, ProcNameTest,
    ::testing::Values(ProcNameCase{"Public Function Foo(a As Integer)", "End Function", "Foo"},
                      ProcNameCase{"Property Get Bar()", "End Property", "Bar"},
                      ProcNameCase{"Static Sub Baz ()", "End Sub", "Baz"},
                      ProcNameCase{"private sub lower()", "end sub", "lower"}),
    [](const auto& info) { return std::string(info.param.name); });

// Both files have the same source, so the second would fail like the first if logging stayed on.
// It comes out unchanged instead, which shows that the switch applies beyond the file that met the
// error.
TEST_F(DriverTest, MissingTemplateEndsThisFileAndSwitchesLoggingOffForTheRun) {
    ASSERT_EQ(ApplyProfile("[General]\nInsertLogging=Yes\n"), "");
    const std::string src = "Sub Main()\r\n    x = 1\r\nEnd Sub\r\n";
    testing::PrepareEngine();
    sbSetLogTemplateDir(dir_.Path()); // holds no templates
    sbFileSetClear();
    sbFileSetResize(2);
    yFile[1] = dir_.Write("one.bas", src);
    yFile[2] = dir_.Write("two.bas", src);
    {
        testing::ScopedHost scope(host_);
        sbProcessFile(1);
        sbProcessFile(2);
    }
    EXPECT_EQ(yOutcome[1], FileOutcome::Failed);
    EXPECT_TRUE(mLoggingDisabled);
    bool named = false;
    for (const auto& box : host_.MessageBoxes()) {
        named = named || box.text.find(dir_.File("zlogpro1.txt")) != std::string::npos;
    }
    EXPECT_TRUE(named);
    EXPECT_EQ(yOutcome[2], FileOutcome::Spruced);
    EXPECT_EQ(TempDir::Read(yTempOut[2]), src);
    for (int i = 1; i <= 2; ++i) {
        fs::remove(yTempOut[i]);
        fs::remove(yTempLog[i]);
    }
    sbFileSetClear();
    // TearDown does not restore the template directory. Without this line, later logging tests in
    // the same process would still look in this test's directory, which has no templates.
    sbSetLogTemplateDir(SPRUCER_BIN_DIR);
}

// The expected order is the Attribute line, the block, Option Explicit and then the file's own
// text. The first comment counts as that text, so both insertions go above it and not directly
// above the Dim.
TEST_F(DriverTest, ModuleBlockThenOptionExplicitBeforeTheFirstCodeLine) {
    const std::string def = dir_.Write("CMTMOD.DEF", "' Module @Module\r\n");
    ASSERT_EQ(ApplyProfile("[General]\nOptionExplicit=Yes\n[Comment Blocks]\nModule=Yes\n"), "");
    // Set after the profile is applied, so this path stands whatever the profile load puts in the
    // option.
    Options.CommentBlocks.ModuleFile = def;
    // The output holds the text answered here and not the text of the definition file, so the two
    // are made different on purpose to tell them apart.
    host_.AnswerCommentBlock({true, "' MODULE BLOCK"});
    const SpruceResult r =
        Run("Attribute VB_Name = \"M\"\r\n' first comment\r\nDim a As Integer\r\n");
    ASSERT_EQ(r.outcome, FileOutcome::Spruced);
    EXPECT_EQ(SplitCrLf(r.output),
              (std::vector<std::string>{"Attribute VB_Name = \"M\"", "' MODULE BLOCK",
                                        "Option Explicit", "' first comment",
                                        "Dim a As Integer"}));
    EXPECT_FALSE(mBlockWindowOpen); // closed at the end of the file
}

// With Where=0 the block follows the header. The header runs over two physical lines, and a block
// placed after the first would split the statement at its continuation mark.
TEST_F(DriverTest, ProcedureBlockAfterAContinuedHeaderGoesAfterItsLastLine) {
    const std::string def = dir_.Write("CMTUDP.DEF", "' Procedure @Procedure\r\n");
    ASSERT_EQ(ApplyProfile("[Dialect]\nAutodetect=No\nDefault=4\n"
                           "[Comment Blocks]\nUDP=Yes\nWhere=0\n"),
              "");
    Options.CommentBlocks.UDPFile = def;
    host_.AnswerCommentBlock({true, "' BLOCK"});
    const SpruceResult r = Run("Function Foo(a As Integer, _\r\n             b As Integer)\r\n"
                               "End Function\r\n");
    ASSERT_EQ(r.outcome, FileOutcome::Spruced);
    EXPECT_EQ(SplitCrLf(r.output),
              (std::vector<std::string>{"Function Foo(a As Integer, _", "             b As Integer)",
                                        "' BLOCK", "End Function"}));
}

// With Where=1 the block goes above the header. The blank line that sets the procedure off comes
// before the block, so block and header stay together.
TEST_F(DriverTest, ProcedureBlockBeforeGoesBeforeTheHeader) {
    const std::string def = dir_.Write("CMTUDP.DEF", "' Procedure @Procedure\r\n");
    ASSERT_EQ(ApplyProfile("[Dialect]\nAutodetect=No\nDefault=4\n"
                           "[Comment Blocks]\nUDP=Yes\nWhere=1\n"),
              "");
    Options.CommentBlocks.UDPFile = def;
    host_.AnswerCommentBlock({true, "' BLOCK"});
    const SpruceResult r = Run("Dim a As Integer\r\nSub Foo()\r\nEnd Sub\r\n");
    ASSERT_EQ(r.outcome, FileOutcome::Spruced);
    EXPECT_EQ(SplitCrLf(r.output), (std::vector<std::string>{"Dim a As Integer", "", "' BLOCK",
                                                             "Sub Foo()", "End Sub"}));
}

// The option is switched off after the failure, so later files in the run are not stopped by the
// same missing definition.
TEST_F(DriverTest, MissingBlockDefinitionEndsTheFileOnly) {
    ASSERT_EQ(ApplyProfile("[Comment Blocks]\nModule=Yes\n"), "");
    Options.CommentBlocks.ModuleFile = dir_.File("missing.DEF");
    const SpruceResult r = Run("Dim a As Integer\r\n");
    EXPECT_EQ(r.outcome, FileOutcome::Failed);
    EXPECT_TRUE(Contains(SplitCrLf(r.log), RUN_LOG_FAILED));
    EXPECT_FALSE(Options.CommentBlocks.Module); // off for the rest of the run
}

// The log name is the file name with its extension replaced by LOG, and the directory keeps its
// trailing slash. An empty entry and a file that does not exist are both turned down through ok,
// without an exception.
TEST_F(DriverTest, SelectionSetsTheNamesOfTheFile) {
    sbFileSetClear();
    sbFileSetResize(1);
    yFile[1] = dir_.Write("MAIN.BAS", kHeader);
    testing::ScopedHost scope(host_);
    bool ok = false;
    sbProcessSelection(1, ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(gFileName, "MAIN.BAS");
    EXPECT_EQ(gFileDir, dir_.Path() + "/");
    EXPECT_EQ(gLogName, "MAIN.LOG");
    yFile[1].clear();
    sbProcessSelection(1, ok);
    EXPECT_FALSE(ok);
    yFile[1] = dir_.File("does-not-exist.bas");
    sbProcessSelection(1, ok);
    EXPECT_FALSE(ok);
    ASSERT_FALSE(host_.MessageBoxes().empty());
    EXPECT_EQ(host_.MessageBoxes().back().title, "Invalid File");
    sbFileSetClear();
}

TEST_F(DriverTest, ReadingPastTheEndRecordIsAnInternalError) {
    const SpruceResult r = Run(Assignments(2));
    ASSERT_EQ(r.outcome, FileOutcome::Spruced);
    testing::ScopedHost scope(host_);
    // The finished run leaves its tables filled, so an index beyond nRecords is a read after the
    // end of the file. The error must both show the box and throw, so that the caller cannot carry
    // on with a record that is not there.
    BabIndex n = nRecords + 3; // the tables still hold the file, its end record read
    try {
        sbParseRecord(n);
        ADD_FAILURE() << "no error";
    } catch (const RuntimeError& error) {
        EXPECT_EQ(error.Number(), PACKAGE_ERROR);
    }
    EXPECT_EQ(Status, STATUS_INTERNAL_ERROR);
    ASSERT_FALSE(host_.MessageBoxes().empty());
    const auto& box = host_.MessageBoxes().back();
    EXPECT_EQ(box.title, "Internal Error");
    EXPECT_EQ(box.icon, MsgIcon::Stop);
    EXPECT_EQ(box.text, "sbParseRecord\r\n\r\nTrying to read Record # " + StrNum(n) + " after EOF.");
    Status = 0;
}

// The numbered lines are not taken for Visual Basic, so the user is asked first. After a Yes the
// file is processed, and here it comes out exactly as it went in.
TEST_F(DriverTest, AnotherBasicIsProcessedWhenTheUserSaysYes) {
    ScriptedHost host;
    host.AnswerMessageBox(MsgAnswer::Yes, "Do you want to process it anyway?");
    const SpruceResult r = Run("10 PRINT \"HELLO\"\r\n20 GOTO 10\r\n", host);
    EXPECT_TRUE(r.selected);
    EXPECT_EQ(r.outcome, FileOutcome::Spruced);
    EXPECT_EQ(r.output, "10 PRINT \"HELLO\"\r\n20 GOTO 10\r\n");
    ASSERT_FALSE(host.MessageBoxes().empty());
    const auto& box = host.MessageBoxes()[0];
    EXPECT_EQ(box.buttons, MsgButtons::YesNo);
    EXPECT_EQ(box.icon, MsgIcon::Question);
    EXPECT_EQ(box.text,
              dir_.File("m.bas") +
                  "\r\nis not a text mode Visual Basic source file.\r\n\r\nIf this is a Visual "
                  "Basic binary mode file, resave it in Visual Basic by using the File/Save File "
                  "As menu item and check the Save as Text box. If this file is from another "
                  "dialect of Basic, Sprucer can attempt to process it.\r\n\r\nDo you want to "
                  "process it anyway?");
}

} // namespace
} // namespace sprucer
