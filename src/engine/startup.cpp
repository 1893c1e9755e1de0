/*
 * Brings the program up step by step and, when an unexpected error is reported, builds a text from
 * the engine's global state, shows it, logs it and ends the process. sbStartUp lets exceptions
 * from the support packages through, but runs the later package calls and the window hooks behind
 * a catch-all, so a later step cannot assume that an earlier one succeeded. The report guards its
 * steps the same way, up to the exit handler, which has to be installed beforehand to take effect.
 */
#include "engine/startup.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <thread>

#include "engine/engine_state.h"
#include "engine/options.h"
#include "language/basiclan.h"
#include "support/global.h"
#include "support/host.h"
#include "support/log.h"
#include "support/profile.h"
#include "support/status.h"
#include "support/stb_string.h"
#include "support/vb_error.h"

namespace sprucer {

std::string gTab;
std::string gApostrophe;
std::string gQuote;
std::string gVersion;
std::string gExeDate;
std::string gProductShort;
std::string gAppDir;
bool gStarting = false;
std::string gCommandLine;

namespace {

constexpr const char* CRLF = "\r\n";
constexpr const char* FRAME_OPEN = "=====>";
constexpr const char* FRAME_CLOSE = "<=====";

// A function-local static is built on first use, so a handler can be set or read whatever the
// order of static initialisation.
FatalExitHandler& ExitHandler() {
    static FatalExitHandler handler;
    return handler;
}

template <typename Step> void IgnoringErrors(Step&& step) {
    try {
        step();
    } catch (...) {
        // A report that fails in part still shows and ends what it can.
    }
}

void sbInitSupportPackages() {
    IfbInit();
    zbInit();
    StbInit();
}

// The program file's date and time, as the global package read them.
std::string fsExecutableDateTime() {
    // With only one part present, that part is returned alone, without a stray space.
    if (gsExeTime.empty()) {
        return gsExeDate;
    }
    return gsExeDate.empty() ? gsExeTime : gsExeDate + " " + gsExeTime;
}

void Call(const std::function<void()>& hook) {
    if (hook) {
        IgnoringErrors(hook);
    }
}

// The deadline is absolute: time already spent loading counts towards it, and a deadline in the
// past returns at once.
void WaitYielding(const StartUpHooks& hooks, std::chrono::steady_clock::time_point until) {
    constexpr auto SLICE = std::chrono::milliseconds(10);
    while (std::chrono::steady_clock::now() < until) {
        Call(hooks.yield);
        std::this_thread::sleep_for(SLICE);
    }
}

} // namespace

std::string fsFatalErrorText(std::int16_t errorNumber, const std::string& name) {
    // Declared outside the guarded step, so that whatever was appended before an exception is
    // still returned.
    std::string text;
    IgnoringErrors([&] {
        text += "SPRUC";
        text += " has been encountered an unexpected condition.";
        text += CRLF;
        text += "in module: " + name + CRLF;
        if (errorNumber == PACKAGE_ERROR) {
            text += " Status=" + StrNum(Status) + " Reason=" + StrNum(Reason) + CRLF;
        } else {
            text += "VB diagnosed Error #" + std::to_string(errorNumber) + "." + CRLF;
            text += VbErrorText(errorNumber) + CRLF;
        }
        if (gCurFile > 0) {
            const auto index = static_cast<std::size_t>(gCurFile);
            text += CRLF;
            // An index past the file table gives an empty name instead of a read out of bounds.
            text +=
                "Processing File " + (index < yFile.size() ? yFile[index] : std::string()) + CRLF;
            if (nRecords > 0) {
                text += "Record =" + StrNum(nRecords) + CRLF;
                text += "Statement =" + StrNum(nStatements) + CRLF;
                text += "Token =" + StrNum(nTokens);
            }
        }
        if (CallDepth > 0) {
            text += CRLF;
            text += CRLF;
            text += "Procedure Call-list...";
            // Entry 0 is not listed, so the last usable index is size - 1: with 51 entries and a
            // CallDepth of 60, entries 1 to 50 are printed. An empty list gives -1 and the loop
            // does not run.
            const int depth = std::min<int>(CallDepth, static_cast<int>(CallList.size()) - 1);
            for (int i = 1; i <= depth; ++i) {
                text += CRLF + CallList[static_cast<std::size_t>(i)];
            }
        }
        text += CRLF;
        text += CRLF;
        text += std::string(PRODUCT_TITLE) + " " + Options.Program.Version;
    });
    return text;
}

std::string fsFullVersion() {
    return std::string(VERSION_MAJOR) + "." + VERSION_MINOR + VERSION_REVISION;
}

void sbSetFatalExitHandler(FatalExitHandler handler) {
    ExitHandler() = std::move(handler);
}

void SPRUCError(std::int16_t errorNumber, const std::string& name) {
    // Built once, before the message box, so that the box and the log carry the same text.
    const std::string text = fsFatalErrorText(errorNumber, name);
    IgnoringErrors(
        [&] { CurrentHost().MessageBox(text, MsgButtons::Ok, MsgIcon::Stop, "Fatal Error"); });
    IgnoringErrors([&] { LobWrite(std::string(FRAME_OPEN) + CRLF + text + CRLF + FRAME_CLOSE); });
    // This path skips LobEnd and the exit handler, so the log is not ended if execution resumes
    // after the trap.
    if (gCommandLine == DEBUGGING_COMMAND_LINE) {
        std::raise(SIGTRAP);
        return;
    }
    // The log has to be ended here, because std::_Exit runs no destructors or atexit functions.
    IgnoringErrors([] { LobEnd(); });
    // Not wrapped in IgnoringErrors, as an exception from the handler must reach the caller.
    if (ExitHandler()) {
        ExitHandler()(); // may throw (tests); must not return otherwise
    }
    std::_Exit(FATAL_EXIT_STATUS);
}

void sbNotAvailable() {
    CurrentHost().MessageBox("Requested Function Not Currently Available!", MsgButtons::Ok,
                             MsgIcon::Exclamation, "Not Yet");
}

StartUpResult sbStartUp(const StartUpHooks& hooks) {
    StartUpResult result;
    // Filled from characters: GCC 12 sees a false overlap (-Wrestrict) in short literals.
    gTab.assign(1, '\t');
    gApostrophe.assign(1, '\'');
    gQuote.assign(1, '"');
    sbInitSupportPackages();

    gVersion = std::string(VERSION_MAJOR) + "." + VERSION_MINOR;
    // From here on a failing step is skipped and start-up goes on.
    IgnoringErrors([] { gExeDate = fsExecutableDateTime(); });
    IgnoringErrors([&] { sbGetUserInfo(result.userKnown); });
    Options.Program.Version = gVersion + " - " + gExeDate;

    gStarting = true;
    // Both splash waits count from this moment: with 8000 ms they end at 4000 and 8000 ms, however
    // long the loading between them takes.
    const auto t0 = std::chrono::steady_clock::now();
    const bool splash = static_cast<bool>(hooks.showSplash);
    Call(hooks.showSplash);

    gVersion = fsFullVersion();
    Options.Program.Version = gVersion + " - " + gExeDate;

    IgnoringErrors([] { sbGetINIInfo(); });
    gProductShort = PRODUCT_SHORT;
    gAppDir = gsAppPath;

    IgnoringErrors([] { LobInit(); });
    IgnoringErrors([] { BabInit(); });
    // A failed key file leaves the package initialised but without keywords, so the count is
    // tested too.
    result.keywordsLoaded = BabIsInitialized() && BabFileKeyWordCount() > 0;

    if (splash) {
        WaitYielding(hooks, t0 + std::chrono::milliseconds(hooks.splashMilliseconds / 2));
    }
    Call(hooks.loadMainWindow);
    IgnoringErrors([] { sbFileSetClear(); });
    if (splash && gsExeName != QUICK_START_BASE_NAME) {
        WaitYielding(hooks, t0 + std::chrono::milliseconds(hooks.splashMilliseconds));
    }

    Call(hooks.hideSplash);
    Call(hooks.yield);
    Call(hooks.showMainWindow);
    Call(hooks.yield);
    gStarting = false;

    if (!result.userKnown) {
        Call(hooks.firstRun);
    }
    IgnoringErrors([] {
        LobWrite(std::string(FRAME_OPEN) + CRLF + gVersion + gExeDate + CRLF + FRAME_CLOSE);
    });
    return result;
}

} // namespace sprucer
