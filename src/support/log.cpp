/*
 * Turns messages into log lines and sends each line to the open file, or into a ring of 100 slots
 * when no file is open and queueing is on; with neither, the line is dropped. LobWrite is the
 * funnel for TraceScope, the flag switches and the open, close and end calls, and it moves
 * CallDepth on "->" and "<-". LobInit starts the clock and the queue and must come before LobOpen,
 * LobClose and LobSetQueueing, which raise otherwise. LobOpen then drains the queue into the file.
 * The state is plain shared data without locks, so calls must come from one thread.
 */
#include "support/log.h"

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

#include "support/host.h"
#include "support/process_info.h"
#include "support/status.h"
#include "support/vb_error.h"

namespace sprucer {

bool LogTracePackage = false;
bool LogTraceApp = false;
bool LogEvents = false;
bool LogDebug = false;
bool LogIniFile = false;
bool MouseMove = false;

// Can exceed 100 in deep recursion, while CallList stops there, so a reader of the list must cap
// its index at 100.
std::int16_t CallDepth = 0;
// Indexed directly by depth: slot 0 is unused and slots 1 to 100 hold the "->" messages. Returning
// from a procedure does not clear its slot, so entries above CallDepth are stale.
std::array<std::string, 101> CallList;

namespace {

constexpr std::size_t QUEUE_SIZE = 100;
constexpr std::size_t WRITE_BUFFER_SIZE = 8192;
// Must stay below the size of CallList, because LobWrite uses depths up to and including this
// value as an index.
constexpr std::int16_t CALL_LIST_MAX = 100;
constexpr const char* CRLF = "\r\n";
constexpr std::int16_t QUEUEING_OFF = 0;
constexpr std::int16_t QUEUEING_ON = -1;
constexpr std::int16_t REASON_BAD_MODE = 2;

std::int64_t ClockTicks() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Fills all three percentages with the same share of available memory: 4000000 kB of 16000000 kB
// gives 25. If the file cannot be read the figures stay 0, and the test on totalKb prevents a
// division by zero.
LobMemoryFigures MeminfoFigures() {
    LobMemoryFigures figures;
    std::ifstream in("/proc/meminfo");
    long long totalKb = 0;
    long long availableKb = 0;
    std::string key;
    long long value = 0;
    std::string unit;
    while (in >> key >> value) {
        // Drops the rest of the line, normally the unit, so that the next extraction starts at a
        // key even on lines that have no unit.
        std::getline(in, unit);
        if (key == "MemTotal:") {
            totalKb = value;
        } else if (key == "MemAvailable:") {
            availableKb = value;
        }
    }
    figures.freeBytes = availableKb * 1024;
    const int percent = totalKb > 0 ? static_cast<int>(availableKb * 100 / totalKb) : 0;
    figures.gdiPercent = percent;
    figures.systemPercent = percent;
    figures.userPercent = percent;
    return figures;
}

struct LogState {
    bool initialized = false;
    std::FILE* file = nullptr;
    bool queueing = false;
    std::array<std::string, QUEUE_SIZE> queue;
    std::size_t count = 0;  // messages queued since the queue was last emptied, at most 100
    std::size_t newest = 0; // 1-based slot of the newest message
    std::int64_t startTime = 0;
    LobTickSource tickSource = nullptr;
    LobMemorySource memorySource = nullptr;
    // Lent to the log stream by setvbuf, so it must outlive that stream and can serve only one
    // open file at a time.
    std::array<char, WRITE_BUFFER_SIZE> buffer{};
};

// Built on first use, so a trace written while other globals are still being constructed finds
// valid state.
LogState& State() {
    static LogState state;
    return state;
}

// The sign comes on top of the width: 42 at width 3 gives "042" and -5 gives "-005". Longer
// numbers are not cut.
std::string ZeroFilled(long long value, int width) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (static_cast<int>(digits.size()) < width) {
        digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
    }
    return value < 0 ? "-" + digits : digits;
}

// "###,###,###": digits grouped in threes with commas.
std::string Grouped(long long value) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    // Works from the right so that earlier positions stay valid: 1234567 becomes "1234,567" at i =
    // 4, then "1,234,567" at i = 1. Three digits or fewer start at i <= 0 and get no comma.
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) {
        digits.insert(static_cast<std::size_t>(i), 1, ',');
    }
    return value < 0 ? "-" + digits : digits;
}

// Room for any int in each field, so the compiler can prove nothing is cut.
constexpr std::size_t kStampTextSize = 40;

// Month first, and tm counts months from 0 and years from 1900: 5 March 2024 gives "03-05-2024".
std::string DateText(const std::tm& t) {
    char text[kStampTextSize];
    std::snprintf(text, sizeof text, "%02d-%02d-%04d", t.tm_mon + 1, t.tm_mday, t.tm_year + 1900);
    return text;
}

std::string TimeText(const std::tm& t) {
    char text[kStampTextSize];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", t.tm_hour, t.tm_min, t.tm_sec);
    return text;
}

std::tm Now() {
    const std::time_t now = std::time(nullptr);
    std::tm t{};
    ::localtime_r(&now, &t);
    return t;
}

std::int64_t Elapsed() {
    return LobTickCount() - State().startTime;
}

// An open file wins over the queue. A message with embedded line breaks is still one line here and
// takes one slot.
void EmitLine(const std::string& line) {
    LogState& s = State();
    if (s.file != nullptr) {
        std::fputs(line.c_str(), s.file);
        std::fputs(CRLF, s.file);
    } else if (s.queueing) {
        // Steps the 1-based slot around the ring: 0 goes to 1, 99 to 100 and 100 back to 1,
        // overwriting the oldest message once the ring is full.
        s.newest = s.newest % QUEUE_SIZE + 1;
        s.queue[s.newest - 1] = line;
        if (s.count < QUEUE_SIZE) {
            ++s.count;
        }
    }
}

// Resets only the counters. The old strings stay in their slots, but LobOpen reads no more than
// count of them.
void EmptyQueue() {
    LogState& s = State();
    s.count = 0;
    s.newest = 0;
}

void CloseFile() {
    LogState& s = State();
    if (s.file != nullptr) {
        std::fclose(s.file);
        s.file = nullptr;
    }
}

// Opens for sequential output without blocking on a FIFO, and accepts only a regular file,
// so that a log name pointing at a device or pipe is reported instead of hanging.
std::FILE* OpenLogFile(const std::string& name, bool append, int& err) {
    int flags = O_WRONLY | O_CREAT | O_NOCTTY | O_NONBLOCK | O_CLOEXEC;
    if (append) {
        flags |= O_APPEND;
    }
    const int fd = ::open(name.c_str(), flags, 0644);
    if (fd < 0) {
        // Saved before close, which may change errno.
        err = errno;
        return nullptr;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        err = EISDIR;
        ::close(fd);
        return nullptr;
    }
    // Truncation waits until the file is known to be regular, which O_TRUNC in the open call would
    // not allow.
    if (!append && ::ftruncate(fd, 0) != 0) {
        err = errno;
        ::close(fd);
        return nullptr;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // From here the stream owns the descriptor, and fclose in CloseFile closes both. Only when
    // fdopen fails must the descriptor be closed by hand.
    std::FILE* file = ::fdopen(fd, append ? "ab" : "wb");
    if (file == nullptr) {
        err = errno;
        ::close(fd);
        return nullptr;
    }
    // Must come before the first output on the stream. With full buffering, lines reach the file
    // when the buffer fills or the file is closed.
    std::setvbuf(file, State().buffer.data(), _IOFBF, State().buffer.size());
    return file;
}

} // namespace

std::int64_t LobTickCount() {
    const LobTickSource source = State().tickSource;
    return source != nullptr ? source() : ClockTicks();
}

// Install a source before LobInit: Elapsed subtracts the start time LobInit took, and values from
// two different clocks do not compare.
void LobSetTickSource(LobTickSource source) {
    State().tickSource = source;
}
void LobSetMemorySource(LobMemorySource source) {
    State().memorySource = source;
}

std::string LobDefaultFileName() {
    return ExecutableBaseName() + ".LOG";
}

// Messages starting with "->" or "<-" get elapsed milliseconds and depth in front, as in "0001234,
// 003, ->Name"; others get one blank. The depth changes before it is printed, so a procedure
// entered at 003 shows 002 on its exit line.
void LobWrite(std::string_view message) {
    try {
        const std::string_view prefix = message.substr(0, 2);
        std::string line;
        if (prefix != "->" && prefix != "<-") {
            line.reserve(message.size() + 1);
            line += ' ';
            line += message;
        } else {
            if (prefix == "->") {
                // Stops at the top of the 16-bit range instead of wrapping to a negative depth,
                // which would be a bad index into CallList.
                if (CallDepth < SHRT_MAX) {
                    ++CallDepth;
                }
                if (CallDepth <= CALL_LIST_MAX) {
                    CallList[static_cast<std::size_t>(CallDepth)] = std::string(message);
                }
            } else if (--CallDepth < 0) {
                CallDepth = 0;
            }
            line = ZeroFilled(Elapsed(), 7) + ", " + ZeroFilled(CallDepth, 3) + ", ";
            line += message;
            if (message.find("Form_Load") != std::string_view::npos ||
                message.find("Form_Unload") != std::string_view::npos) {
                const LobMemorySource source = State().memorySource;
                const LobMemoryFigures m = source != nullptr ? source() : MeminfoFigures();
                line += " Free: " + Grouped(m.freeBytes / 1024) + " KB" + CRLF + " Resources..." +
                        " GDI: " + StrNum(m.gdiPercent) + "%" +
                        " System: " + StrNum(m.systemPercent) + "%" +
                        " User: " + StrNum(m.userPercent) + "%";
            }
        }
        EmitLine(line);
    } catch (...) {
        // The writers must never disturb the procedure that traces.
    }
}

// Status and Reason are read at the moment of exit, so the line shows what the procedure left
// behind.
void LobWriteExit(std::string_view message) {
    try {
        std::string text(message);
        text += " Status=" + StrNum(Status) + " Reason=" + StrNum(Reason);
        LobWrite(text);
    } catch (...) {
    }
}

// A second call only sets Status and keeps the running clock and queue. After LobEnd it starts
// afresh.
void LobInit() {
    LogState& s = State();
    if (s.initialized) {
        Status = STATUS_ALREADY_INITIALIZED;
        return;
    }
    s.initialized = true;
    s.startTime = LobTickCount();
    CloseFile();
    // Queueing has to be on and the queue empty before the banner below is written, since no file
    // is open yet and the banner would be lost.
    s.queueing = true;
    EmptyQueue();
    const std::tm now = Now();
    LobWrite(VersionBanner("log.cpp", LOG_VERSION) + CRLF + " " +
             VersionBanner("log.h", LOG_VERSION) + CRLF + " " +
             VersionBanner("status.h", LOG_VERSION) + CRLF + " Date=" + DateText(now) + CRLF +
             " Time=" + TimeText(now) + CRLF + " Timer=" + StrNum(Elapsed()));
    // Comes last so that its entry and exit lines follow the banner and use the clock started
    // above.
    const TraceScope trace(TraceCategory::Package, "LobInit");
}

// Under package tracing the entry line is written before the file opens and so passes through the
// queue, while the exit line goes straight to the file. An open failure does not raise: the user
// gets a message box and the queue is kept.
void LobOpen(const std::string& fileName, const std::string& mode) {
    const TraceScope trace(TraceCategory::Package, "LobOpen");
    if (LogTracePackage) {
        LobWrite("FileName=<" + fileName + ">" + CRLF + " " + "Mode=<" + mode + ">");
    }
    LogState& s = State();
    if (!s.initialized) {
        RaisePackageError("LobOpen", STATUS_NOT_INITIALIZED);
    }
    if (s.file != nullptr) {
        RaisePackageError("LobOpen", STATUS_ALREADY_OPEN);
    }
    if (mode != "A" && mode != "S") {
        RaisePackageError("LobOpen", STATUS_INVALID_ARGUMENT, REASON_BAD_MODE);
    }
    const std::string name = fileName.empty() ? LobDefaultFileName() : fileName;
    int err = 0;
    s.file = OpenLogFile(name, mode == "A", err);
    if (s.file == nullptr) {
        const std::string text = std::string("LobOpen") + " Open Error" + CRLF + CRLF +
                                 "Unable to open Log-file" + CRLF + name + CRLF +
                                 "due to the following error:" + CRLF +
                                 VbErrorText(VbErrorFromErrno(err, name)) + CRLF + CRLF +
                                 "Log-file messages will be queued";
        CurrentHost().MessageBox(text, MsgButtons::Ok, MsgIcon::Exclamation, "Sprucer");
        // The file is still null here, so this report joins the queue, if queueing is on, and
        // appears in the next log that opens.
        LobWrite(std::string("=====>") + CRLF + text + CRLF + "<=====");
        return;
    }
    if (s.count > 0) {
        std::fputs("-----Emitting Queued Messages-----", s.file);
        std::fputs(CRLF, s.file);
        // A ring that is not full starts at slot 1. A full one starts just after the newest: with
        // newest = 37, oldest is 38 and the loop reads indexes 37 to 99, then 0 to 36.
        const std::size_t oldest = s.count < QUEUE_SIZE ? 1 : s.newest % QUEUE_SIZE + 1;
        for (std::size_t i = 0; i < s.count; ++i) {
            const std::string& line = s.queue[(oldest - 1 + i) % QUEUE_SIZE];
            std::fputs(line.c_str(), s.file);
            std::fputs(CRLF, s.file);
        }
        std::fputs("-----End Emitting Queued Messages-----", s.file);
        std::fputs(CRLF, s.file);
        EmptyQueue();
    }
}

// The log stays initialized, so LobOpen may follow. The scope's own exit line is written after the
// queue is emptied and can be its first new message.
void LobClose() {
    const TraceScope trace(TraceCategory::Package, "LobClose");
    if (!State().initialized) {
        RaisePackageError("LobClose", STATUS_NOT_INITIALIZED);
    }
    CloseFile();
    EmptyQueue();
}

void LobEnd() {
    LogState& s = State();
    if (!s.initialized) {
        Status = STATUS_NOT_INITIALIZED;
        return;
    }
    const std::tm now = Now();
    // Written before the file is closed so that it ends the log. Timer is the milliseconds since
    // LobInit.
    LobWrite("Date=" + DateText(now) + " Time=" + TimeText(now) + " Timer=" + StrNum(Elapsed()));
    if (LogTracePackage) {
        LobWrite("->LobEnd");
    }
    if (s.file != nullptr) {
        CloseFile();
    } else {
        // Ending without an open file is reported through Status only. Unlike LobClose, the queue
        // is not emptied here; the next LobInit does that.
        Status = STATUS_NOT_OPEN;
    }
    s.initialized = false;
}

void LobSetQueueing(std::int16_t flag) {
    const TraceScope trace(TraceCategory::Package, "LobSetQueueing");
    if (LogTracePackage) {
        LobWrite("Queueing=" + StrNum(flag));
    }
    if (!State().initialized) {
        RaisePackageError("LobSetQueueing", STATUS_NOT_INITIALIZED);
    }
    if (flag != QUEUEING_OFF && flag != QUEUEING_ON) {
        RaisePackageError("LobSetQueueing", STATUS_INVALID_ARGUMENT);
    }
    // Switching off drops later messages while no file is open, but those already queued stay and
    // are emitted by LobOpen.
    State().queueing = flag == QUEUEING_ON;
}

bool LobIsOpen() {
    return State().file != nullptr;
}

namespace {

// The scope tests the package flag before it is changed: switching package tracing on writes no
// entry or exit line for this call, switching it off writes both. The message itself is written
// whatever the flags say.
void Switch(const char* procedure, bool& flag, bool value, const char* message) {
    const TraceScope trace(TraceCategory::Package, procedure);
    flag = value;
    LobWrite(message);
}

} // namespace

void zbSetLogDebug() {
    Switch("zbSetLogDebug", LogDebug, true, "LogDebug");
}
void zbSetLogEvents() {
    Switch("zbSetLogEvents", LogEvents, true, "LogEvents");
}
void zbSetLogIniFile() {
    Switch("zbSetLogIniFile", LogIniFile, true, "LogIniFile");
}
void zbSetLogTraceApp() {
    Switch("zbSetLogTraceApp", LogTraceApp, true, "LogTraceApp");
}
void zbSetLogTracePackage() {
    Switch("zbSetLogTracePackage", LogTracePackage, true, "LogTracePackage");
}
void zbUnsetLogDebug() {
    Switch("zbUnsetLogDebug", LogDebug, false, "No LogDebug");
}
void zbUnsetLogEvents() {
    Switch("zbUnsetLogEvents", LogEvents, false, "No LogEvents");
}
void zbUnsetLogIniFile() {
    Switch("zbUnsetLogIniFile", LogIniFile, false, "No LogIniFile");
}
void zbUnsetLogTraceApp() {
    Switch("zbUnsetLogTraceApp", LogTraceApp, false, "No LogTraceApp");
}
void zbUnsetLogTracePackage() {
    Switch("zbUnsetLogTracePackage", LogTracePackage, false, "No LogTracePackage");
}

// MouseMove is left as it is, here and in zbUnsetLogAll.
void zbSetLogAll() {
    const TraceScope trace(TraceCategory::Package, "zbSetLogAll");
    LogDebug = LogEvents = LogIniFile = LogTraceApp = LogTracePackage = true;
}

void zbUnsetLogAll() {
    const TraceScope trace(TraceCategory::Package, "zbUnsetLogAll");
    LogDebug = LogEvents = LogIniFile = LogTraceApp = LogTracePackage = false;
    LobWrite("Logging disabled");
}

void TraceScope::Enter() {
    entered_ = true;
    // Remembered so that Leave can tell a new exception from one already in flight. A scope inside
    // a destructor that runs during unwinding starts at 1 and ends at 1, so its exit line is still
    // written.
    uncaught_ = std::uncaught_exceptions();
    std::string message = "->";
    message += name_;
    LobWrite(message);
}

// The exit line goes with the entry line that was written, so a flag switched inside the
// procedure cannot leave the depth counter unbalanced.
void TraceScope::Leave() noexcept {
    if (std::uncaught_exceptions() > uncaught_) {
        return;
    }
    try {
        std::string message = "<-";
        message += name_;
        if (category_ == TraceCategory::Package) {
            LobWriteExit(message);
        } else {
            LobWrite(message);
        }
    } catch (...) {
    }
}

} // namespace sprucer
