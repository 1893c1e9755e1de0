// The diagnostic log: trace and debug messages go to an open log file, or into a ring
// queue of the last 100 messages until one is opened. The writers never raise.
// Callers test the category flag before building any message text (TraceScope does that).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace sprucer {

// Log flags, all false at start.
extern bool LogTracePackage;
extern bool LogTraceApp;
extern bool LogEvents;
extern bool LogDebug;
extern bool LogIniFile;
extern bool MouseMove;

// Procedures currently active, for the fatal error report: entries 1..CallDepth.
extern std::int16_t CallDepth;
extern std::array<std::string, 101> CallList;

void LobWrite(std::string_view message);
void LobWriteExit(std::string_view message); // appends " Status= n Reason= n"

void LobInit();
void LobOpen(const std::string& fileName, const std::string& mode); // mode "S" or "A"
void LobClose();
void LobEnd();
void LobSetQueueing(std::int16_t flag); // 0 or -1
bool LobIsOpen();

void zbSetLogDebug();
void zbSetLogEvents();
void zbSetLogIniFile();
void zbSetLogTraceApp();
void zbSetLogTracePackage();
void zbUnsetLogDebug();
void zbUnsetLogEvents();
void zbUnsetLogIniFile();
void zbUnsetLogTraceApp();
void zbUnsetLogTracePackage();
void zbSetLogAll();
void zbUnsetLogAll();

// Where the log takes its clock and memory figures. The defaults read a monotonic clock and
// /proc/meminfo; tests install fixed sources so that line texts are predictable.
struct LobMemoryFigures {
    long long freeBytes = 0;
    int gdiPercent = 0;
    int systemPercent = 0;
    int userPercent = 0;
};
using LobTickSource = std::int64_t (*)();
using LobMemorySource = LobMemoryFigures (*)();
void LobSetTickSource(LobTickSource source);     // nullptr restores the clock
void LobSetMemorySource(LobMemorySource source); // nullptr restores /proc/meminfo

// Milliseconds of the monotonic clock (GetTickCount), through the installed tick source.
std::int64_t LobTickCount();

// The default log name: the executable's base name + ".LOG", in the current directory.
std::string LobDefaultFileName();

// The version the log package names in the banners LobInit writes.
inline constexpr const char* LOG_VERSION = "1.0";

enum class TraceCategory { Package, App, Events, MouseMove };

// Writes "->" + name on construction and "<-" + name on destruction when the category's
// flag is on (package exits through LobWriteExit, with Status and Reason). While an
// exception unwinds, the exit line is not written, so the call list still names the
// procedures that were active when the error happened. The exit line is written exactly
// when the entry line was, so switching a flag inside the procedure keeps the depth
// balanced. name must outlive the scope (a string literal, normally).
class TraceScope {
public:
    // Inline so that a scope whose flag is off costs one test: they sit on every token.
    TraceScope(TraceCategory category, std::string_view name)
        : category_(category), name_(name), entered_(false), uncaught_(0) {
        if (TraceFlagOn(category)) {
            Enter();
        }
    }
    ~TraceScope() {
        if (entered_) {
            Leave();
        }
    }
    TraceScope(const TraceScope&) = delete;
    TraceScope& operator=(const TraceScope&) = delete;

private:
    static bool TraceFlagOn(TraceCategory category) {
        switch (category) {
        case TraceCategory::App:
            return LogTraceApp;
        case TraceCategory::Events:
            return LogEvents;
        case TraceCategory::MouseMove:
            return MouseMove;
        case TraceCategory::Package:
            break;
        }
        return LogTracePackage;
    }
    void Enter();
    void Leave() noexcept;

    TraceCategory category_;
    std::string_view name_;
    bool entered_;
    int uncaught_;
};

} // namespace sprucer
