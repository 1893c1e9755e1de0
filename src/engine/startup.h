// Start-up and the fatal error report. sbStartUp initialises the packages, reads the settings
// and the keyword table in a fixed order for both front ends, calling back for the windows
// only the Qt program has. SPRUCError reports an unexpected error and ends the program.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace sprucer {

inline constexpr const char* PRODUCT_TITLE = "Sprucer for Visual Basic ";
inline constexpr const char* PRODUCT_SHORT = "SPRUC";
inline constexpr const char* VERSION_MAJOR = "1";
inline constexpr const char* VERSION_MINOR = "0";
inline constexpr const char* VERSION_REVISION = "c";

// "1.0c": what gVersion holds once started.
std::string fsFullVersion();

extern std::string gTab;        // tab (9)
extern std::string gApostrophe; // ' (39)
extern std::string gQuote;      // " (34)
extern std::string gVersion;    // "1.0c" once started
extern std::string gExeDate;    // date and time of the program file, as text
extern std::string gProductShort;
extern std::string gAppDir; // program directory, with its trailing separator
extern bool gStarting;      // true from just before the splash until the main window shows

// The command line as the fatal error report sees it: "DEBUGGING" makes the report stop in
// the debugger instead of ending the program.
extern std::string gCommandLine;

inline constexpr const char* DEBUGGING_COMMAND_LINE = "DEBUGGING";

// The splash stays at least this long; half of it passes before the main window is loaded.
inline constexpr std::uint32_t SPLASH_MINIMUM_MS = 8000;
// A program file with this base name skips the second half of the splash wait.
inline constexpr const char* QUICK_START_BASE_NAME = "pSPRUC";

// Exit status of a program ended by the fatal error report.
inline constexpr int FATAL_EXIT_STATUS = 3;

// What only a windowed front end does during start-up. Every hook may be empty; without a
// splash the start-up does not wait.
struct StartUpHooks {
    std::function<void()> showSplash;
    std::function<void()> loadMainWindow; // load main window and options dialog, not shown
    std::function<void()> hideSplash;
    std::function<void()> showMainWindow;
    std::function<void()> firstRun; // no user name in the profile: the options dialog
    std::function<void()> yield;    // let the window system run during the splash wait
    std::uint32_t splashMilliseconds = SPLASH_MINIMUM_MS;
};

struct StartUpResult {
    bool userKnown = false;      // the profile held a user name
    bool keywordsLoaded = false; // the keyword file was read
};

// The start-up sequence. Failures after the packages are initialised are skipped over
// (a missing keyword file leaves Status set for the front end to see).
StartUpResult sbStartUp(const StartUpHooks& hooks = {});

// The fatal error report: message box (stop icon, "Fatal Error"), diagnostic log, then the
// end of the program through the fatal exit handler. Under the DEBUGGING command line it
// raises SIGTRAP instead and returns to its caller.
void SPRUCError(std::int16_t errorNumber, const std::string& name);

// The text SPRUCError shows, built from the current engine state.
std::string fsFatalErrorText(std::int16_t errorNumber, const std::string& name);

// Ends the program after the report. The default is std::_Exit(FATAL_EXIT_STATUS); the
// command line removes its temporary files first, tests throw instead. Must not return.
using FatalExitHandler = std::function<void()>;
void sbSetFatalExitHandler(FatalExitHandler handler); // empty restores the default

// Placeholder for commands that are not provided.
void sbNotAvailable();

} // namespace sprucer
