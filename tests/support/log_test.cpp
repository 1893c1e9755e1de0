/*
 * Tests the log package from its line format to its error handling. The usual path is LobInit,
 * LobWrite calls that are queued while no file is open, LobOpen, which writes the queue out, then
 * direct writes until LobClose or LobEnd. A test then reads the file back and compares its lines.
 * Flags, call depth, Status and the log itself are global, so the fixture resets them before and
 * after each test. Clock and memory figures come from fixed sources, which makes the output exact.
 */
#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <vector>

#include "common/scripted_host.h"
#include "common/temp_dir.h"
#include "support/log.h"
#include "support/status.h"

namespace sprucer {
namespace {

// The time in ticks that the log sees. It moves only when a test changes it.
std::int64_t gNow = 0;
std::int64_t FixedClock() {
    return gNow;
}
// Free memory is given in bytes and logged in KB, so this prints as 12,345,678 KB. The LL suffix
// is needed because the product does not fit into 32 bits. The other three figures appear as GDI,
// System and User.
LobMemoryFigures FixedMemory() {
    return {12'345'678 * 1024LL, 45, 46, 47};
}

// Lines of a log file, CR LF removed; fails the test if a line lacks its CR.
std::vector<std::string> LinesOf(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        const auto lf = bytes.find('\n', start);
        if (lf == std::string::npos) {
            // The unfinished rest is still returned, so the comparison that follows shows what was
            // in it.
            ADD_FAILURE() << "last line has no line end";
            lines.push_back(bytes.substr(start));
            break;
        }
        // The first condition keeps an empty line from looking at the byte before its own start.
        EXPECT_TRUE(lf > start && bytes[lf - 1] == '\r') << "line without CR";
        // For "ab\r\n" the line feed is at 3, so 3 - 0 - 1 = 2 characters are taken.
        lines.push_back(bytes.substr(start, lf - start - 1));
        start = lf + 1;
    }
    return lines;
}

// Gives each test a log that is not initialised, a temporary directory and a scripted host.
class LogTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetLog();
        LobSetTickSource(FixedClock);
        LobSetMemorySource(FixedMemory);
        // Must be set before LobInit, because logged times count from there. A start other than 0
        // shows that the difference is printed and not the clock itself.
        gNow = 10'000;
    }
    void TearDown() override {
        // Done while the fixed sources are still in place, since ending an open log writes a line
        // with the time. It also closes the file before the directory goes away.
        ResetLog();
        LobSetTickSource(nullptr);
        LobSetMemorySource(nullptr);
    }
    static void ResetLog() {
        // Comes first, because zbUnsetLogAll logs a message of its own, which is lost once the log
        // has ended.
        LobEnd();
        zbUnsetLogAll();
        MouseMove = false;
        CallDepth = 0;
        // Cleared last, since LobEnd leaves a status behind when there was nothing to end or no
        // file open.
        Status = 0;
        Reason = 0;
    }
    // Initialises the log and opens a file, dropping the start message.
    std::string InitAndOpen(const std::string& mode = "S") {
        LobInit();
        // Closing without an open file empties the queue, so the new file begins without the queue
        // header lines.
        LobClose();
        std::string path = dir_.File("DB_SPRUC.LOG");
        LobOpen(path, mode);
        return path;
    }
    // The log stays initialised afterwards, so later messages are queued and the file can be
    // opened again.
    std::vector<std::string> CloseAndRead(const std::string& path) {
        LobClose();
        return LinesOf(testing::TempDir::Read(path));
    }

    testing::TempDir dir_;
    testing::InstalledScriptedHost host_;
};

// Entry and exit lines carry the ticks since LobInit in seven digits and the depth in three. An
// entry shows the depth after counting up, an exit after counting down. Other messages only get a
// leading blank.
TEST_F(LogTest, EntryAndExitLinesHaveTheDocumentedFormat) {
    const std::string path = InitAndOpen();
    gNow += 1500;
    LobWrite("->A");
    gNow += 7;
    Status = 4;
    Reason = -987;
    // Unlike LobWrite, this adds the current Status and Reason to the exit line.
    LobWriteExit("<-A");
    // The depth is already 0 and must stay there instead of going negative.
    LobWrite("<-B"); // an exit without its entry
    LobWrite("plain message");
    EXPECT_EQ(
        CloseAndRead(path),
        (std::vector<std::string>{"0001500, 001, ->A", "0001507, 000, <-A Status= 4 Reason=-987",
                                  "0001507, 000, <-B", " plain message"}));
    // Leaving a procedure lowers the depth but does not erase its entry. The list counts from 1.
    EXPECT_EQ(CallList[1], "->A");
}

TEST_F(LogTest, DepthAndCallListFollowNesting) {
    const std::string path = InitAndOpen();
    LobWrite("->Outer");
    LobWrite("->Inner");
    EXPECT_EQ(CallDepth, 2);
    EXPECT_EQ(CallList[1], "->Outer");
    EXPECT_EQ(CallList[2], "->Inner");
    LobWrite("<-Inner");
    LobWrite("<-Outer");
    const auto lines = CloseAndRead(path);
    ASSERT_EQ(lines.size(), 4U);
    EXPECT_EQ(lines[1], "0000000, 002, ->Inner");
    EXPECT_EQ(lines[2], "0000000, 001, <-Inner");
    EXPECT_EQ(CallDepth, 0);
}

// The depth goes on counting to 105 while the list takes no entry beyond index 100. The 110 exits
// are five more than the entries, and the depth still ends at 0.
TEST_F(LogTest, CallListStopsAtItsLastEntry) {
    LobInit();
    for (int i = 1; i <= 105; ++i) {
        LobWrite("->P" + std::to_string(i));
    }
    EXPECT_EQ(CallDepth, 105);
    EXPECT_EQ(CallList[100], "->P100");
    for (int i = 0; i < 110; ++i) {
        LobWrite("<-P");
    }
    EXPECT_EQ(CallDepth, 0);
}

// Three messages give five lines, because the entry and the exit line are each followed by a line
// of resource figures. The form event names count only behind an arrow, so the plain message gets
// no figures.
TEST_F(LogTest, FormLoadLinesCarryMemoryFigures) {
    const std::string path = InitAndOpen();
    LobWrite("->Form_Load(frmSprucer)");
    LobWrite("<-Form_Unload(frmSprucer)");
    LobWrite("Form_Load in a plain message");
    const auto lines = CloseAndRead(path);
    ASSERT_EQ(lines.size(), 5U);
    EXPECT_EQ(lines[0], "0000000, 001, ->Form_Load(frmSprucer) Free: 12,345,678 KB");
    EXPECT_EQ(lines[1], " Resources... GDI:  45% System:  46% User:  47%");
    EXPECT_EQ(lines[2], "0000000, 000, <-Form_Unload(frmSprucer) Free: 12,345,678 KB");
    EXPECT_EQ(lines[4], " Form_Load in a plain message");
}

TEST_F(LogTest, MessagesBeforeInitAreLost) {
    LobWrite("lost");
    LobInit();
    LobWrite("kept");
    const std::string path = dir_.File("x.log");
    LobOpen(path, "S");
    const auto lines = CloseAndRead(path);
    // Header, six lines of start text that LobInit queued, "kept" and the trailer make nine.
    ASSERT_EQ(lines.size(), 9U);
    EXPECT_EQ(lines.front(), "-----Emitting Queued Messages-----");
    EXPECT_EQ(lines[1].rfind(" log.cpp Version", 0), 0U) << lines[1];
    EXPECT_EQ(lines[4].rfind(" Date=", 0), 0U);
    EXPECT_EQ(lines[5].rfind(" Time=", 0), 0U);
    EXPECT_EQ(lines[6], " Timer= 0");
    EXPECT_EQ(lines[7], " kept");
    EXPECT_EQ(lines.back(), "-----End Emitting Queued Messages-----");
}

TEST_F(LogTest, OnlyTheLastHundredQueuedMessagesAreEmittedInOrder) {
    LobInit();
    for (int i = 1; i <= 150; ++i) {
        // Appended, not "m" + ...: GCC 12 sees a false overlap (-Wrestrict) in that.
        LobWrite(std::string("m").append(std::to_string(i)));
    }
    const std::string path = dir_.File("q.log");
    LobOpen(path, "S");
    const auto lines = CloseAndRead(path);
    ASSERT_EQ(lines.size(), 102U);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(lines[static_cast<std::size_t>(i) + 1], " m" + std::to_string(51 + i));
    }
}

TEST_F(LogTest, ReopeningWritesEachQueuedMessageOnce) {
    LobInit();
    LobWrite("first");
    const std::string path = dir_.File("r.log");
    LobOpen(path, "S");
    LobClose();
    LobWrite("second");
    // Mode "A" appends, so the file now holds both sessions.
    LobOpen(path, "A");
    LobWrite("third");
    const auto lines = CloseAndRead(path);
    // The second opening writes only what was queued since the first, which shows that the queue
    // is emptied once written.
    const std::vector<std::string> tail(lines.end() - 4, lines.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"-----Emitting Queued Messages-----", " second",
                                              "-----End Emitting Queued Messages-----", " third"}));
    EXPECT_EQ(std::count(lines.begin(), lines.end(), " first"), 1);
    // Mode "S" starts the file again.
    LobOpen(path, "S");
    LobWrite("fresh");
    EXPECT_EQ(CloseAndRead(path), std::vector<std::string>{" fresh"});
}

// 0 turns queueing off and -1 turns it on again. Messages written in between are gone for good.
TEST_F(LogTest, QueueingOffDropsMessages) {
    LobInit();
    LobSetQueueing(0);
    LobWrite("dropped");
    LobSetQueueing(-1);
    LobWrite("queued");
    const std::string path = dir_.File("d.log");
    LobOpen(path, "S");
    const auto lines = CloseAndRead(path);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), " dropped"), 0);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), " queued"), 1);
}

// One wrong call with the Status and Reason it must leave. The lambdas in the table capture
// nothing, so they convert to plain function pointers.
struct MisuseCase {
    const char* name;
    void (*call)();
    bool initialise;
    std::int16_t status;
    std::int16_t reason;
};

class LogMisuse : public LogTest, public ::testing::WithParamInterface<MisuseCase> {};

TEST_P(LogMisuse, RaisesPackageError) {
    const MisuseCase& c = GetParam();
    if (c.initialise) {
        LobInit();
    }
    try {
        c.call();
        FAIL() << "no error raised";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.Number(), PACKAGE_ERROR);
    }
    EXPECT_EQ(Status, c.status);
    EXPECT_EQ(Reason, c.reason);
}

// Calls before LobInit give Status 2, bad arguments Status 3. A bad mode also sets Reason 2: it
// has to be a single capital letter, so both "s" and "SA" are refused. LobSetQueueing takes 1 as
// an error, not as "on".
INSTANTIATE_TEST_SUITE_P(
    Cases, LogMisuse,
    ::testing::Values(MisuseCase{"OpenBeforeInit", [] { LobOpen("/tmp/x.log", "S"); }, false, 2, 0},
                      MisuseCase{"CloseBeforeInit", [] { LobClose(); }, false, 2, 0},
                      MisuseCase{"QueueingBeforeInit", [] { LobSetQueueing(0); }, false, 2, 0},
                      MisuseCase{"LowerCaseMode", [] { LobOpen("/tmp/x.log", "s"); }, true, 3, 2},
                      MisuseCase{"LongMode", [] { LobOpen("/tmp/x.log", "SA"); }, true, 3, 2},
                      MisuseCase{"QueueingValue", [] { LobSetQueueing(1); }, true, 3, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LogTest, OpenWhileOpenRaises) {
    const std::string path = InitAndOpen();
    try {
        LobOpen(path, "S");
        FAIL();
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.Number(), PACKAGE_ERROR);
    }
    EXPECT_EQ(Status, STATUS_ALREADY_OPEN);
    // The refused second call must leave the first file open and in use.
    EXPECT_TRUE(LobIsOpen());
}

TEST_F(LogTest, InitEndStatuses) {
    LobInit();
    LobInit();
    EXPECT_EQ(Status, STATUS_ALREADY_INITIALIZED);
    Status = 0;
    LobEnd();
    // The missing file is reported, but the log is ended all the same, as the next LobEnd shows.
    // None of these calls raises.
    EXPECT_EQ(Status, STATUS_NOT_OPEN);
    Status = 0;
    LobEnd();
    EXPECT_EQ(Status, STATUS_NOT_INITIALIZED);
}

TEST_F(LogTest, EndWritesTheClosingLineAndCloses) {
    const std::string path = InitAndOpen();
    gNow += 42;
    LobEnd();
    EXPECT_FALSE(LobIsOpen());
    const auto lines = LinesOf(testing::TempDir::Read(path));
    // The closing text is a single line with date, time and timer, whereas the start text spreads
    // them over several.
    ASSERT_EQ(lines.size(), 1U);
    EXPECT_EQ(lines[0].rfind(" Date=", 0), 0U);
    EXPECT_NE(lines[0].find(" Timer= 42"), std::string::npos) << lines[0];
}

TEST_F(LogTest, OpenFailureWarnsAndKeepsQueueing) {
    LobInit();
    const std::string bad = dir_.File("missing/dir/x.log");
    // The directory does not exist. This is shown to the user and not raised, and the program goes
    // on with queued messages.
    LobOpen(bad, "S");
    EXPECT_FALSE(LobIsOpen());
    ASSERT_EQ(host_.MessageBoxes().size(), 1U);
    const auto& box = host_.MessageBoxes()[0];
    EXPECT_EQ(box.text, "LobOpen Open Error\r\n\r\nUnable to open Log-file\r\n" + bad +
                            "\r\ndue to the following error:\r\nPath not found\r\n\r\n"
                            "Log-file messages will be queued");
    EXPECT_EQ(box.icon, MsgIcon::Exclamation);
    const std::string path = dir_.File("ok.log");
    LobOpen(path, "S");
    LobClose();
    const std::string text = testing::TempDir::Read(path);
    // The warning itself went into the queue, framed by arrows, and reaches the file at the next
    // successful opening.
    EXPECT_NE(text.find(" =====>\r\nLobOpen Open Error"), std::string::npos);
    EXPECT_NE(text.find("Log-file messages will be queued\r\n<=====\r\n"), std::string::npos);
}

TEST_F(LogTest, OpenRefusesADirectory) {
    LobInit();
    // Refused even in append mode, with a warning and no exception.
    LobOpen(dir_.Path(), "A");
    EXPECT_FALSE(LobIsOpen());
    EXPECT_EQ(host_.MessageBoxes().size(), 1U);
}

// The constructor writes the entry line and the destructor the exit line, each in its own block
// here so that the exit comes at once. Without the flag of its category a scope writes nothing.
// Package scopes add Status and Reason on exit, event scopes do not.
TEST_F(LogTest, TraceScopeWritesOnlyWithItsFlag) {
    const std::string path = InitAndOpen();
    { const TraceScope t(TraceCategory::Package, "Quiet"); }
    LogTracePackage = true;
    // The value appears in the exit line, so it is set to a known one first.
    Status = 0;
    { const TraceScope t(TraceCategory::Package, "Pkg"); }
    LogTracePackage = false;
    LogEvents = true;
    { const TraceScope t(TraceCategory::Events, "cmdOk_Click(frmOptions)"); }
    EXPECT_EQ(
        CloseAndRead(path),
        (std::vector<std::string>{"0000000, 001, ->Pkg", "0000000, 000, <-Pkg Status= 0 Reason= 0",
                                  "0000000, 001, ->cmdOk_Click(frmOptions)",
                                  "0000000, 000, <-cmdOk_Click(frmOptions)"}));
}

// Scopes left by an exception write no exit. The depth stays at 2 and the list still names the
// procedures that were active, so a handler can report where the error arose.
TEST_F(LogTest, TraceScopeKeepsTheCallListWhileAnErrorUnwinds) {
    LobInit();
    LogTraceApp = true;
    try {
        const TraceScope outer(TraceCategory::App, "sbProcessFile");
        const TraceScope inner(TraceCategory::App, "sbDoFile");
        throw RuntimeError(5, "sbDoFile", "Invalid procedure call");
    } catch (const RuntimeError&) {
    }
    EXPECT_EQ(CallDepth, 2);
    EXPECT_EQ(CallList[2], "->sbDoFile");
}

// One switch function, the global flag it sets, the value expected and the message it must log.
struct SwitchCase {
    void (*call)();
    bool* flag;
    bool value;
    const char* message;
};

class LogSwitches : public LogTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(LogSwitches, SetTheFlagAndSaySo) {
    const SwitchCase& c = GetParam();
    const std::string path = InitAndOpen();
    *c.flag = !c.value;
    // The flag was just set to the opposite, so the call has to change it to pass.
    c.call();
    EXPECT_EQ(*c.flag, c.value);
    const auto lines = CloseAndRead(path);
    // Plain messages are logged with a leading blank, which is added here for the comparison.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), std::string(" ") + c.message), 1) << c.message;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LogSwitches,
    ::testing::Values(SwitchCase{zbSetLogDebug, &LogDebug, true, "LogDebug"},
                      SwitchCase{zbSetLogEvents, &LogEvents, true, "LogEvents"},
                      SwitchCase{zbSetLogIniFile, &LogIniFile, true, "LogIniFile"},
                      SwitchCase{zbSetLogTraceApp, &LogTraceApp, true, "LogTraceApp"},
                      SwitchCase{zbSetLogTracePackage, &LogTracePackage, true, "LogTracePackage"},
                      SwitchCase{zbUnsetLogDebug, &LogDebug, false, "No LogDebug"},
                      SwitchCase{zbUnsetLogEvents, &LogEvents, false, "No LogEvents"},
                      SwitchCase{zbUnsetLogIniFile, &LogIniFile, false, "No LogIniFile"},
                      SwitchCase{zbUnsetLogTraceApp, &LogTraceApp, false, "No LogTraceApp"},
                      SwitchCase{zbUnsetLogTracePackage, &LogTracePackage, false,
                                 "No LogTracePackage"},
                      SwitchCase{zbUnsetLogAll, &LogDebug, false, "Logging disabled"}));

TEST_F(LogTest, SetLogAllSetsFiveFlagsSilently) {
    const std::string path = InitAndOpen();
    // Unlike the single switches this one logs no message, and it leaves MouseMove alone.
    zbSetLogAll();
    EXPECT_TRUE(LogDebug && LogEvents && LogIniFile && LogTraceApp && LogTracePackage);
    EXPECT_FALSE(MouseMove);
    // Switched off before closing, so that package tracing cannot put lines into a file that must
    // be empty.
    LogTracePackage = false;
    EXPECT_TRUE(CloseAndRead(path).empty());
}

} // namespace
} // namespace sprucer
