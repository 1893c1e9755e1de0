// Global start-up values (line-break strings, program directory and name, file date and
// time, profile directory) and the two debugging switches. zbInit fills them once; the
// directories always end in "/" (or are empty when they cannot be found).
#pragma once

#include <string>

namespace sprucer {

extern std::string gsCr;
extern std::string gsLf;
extern std::string gsCrLf;
extern std::string gsExeName; // base name of the running executable
extern std::string gsAppPath; // its directory, ending in "/"
extern std::string gsExeDate; // the executable's date in the short date format, or ""
extern std::string gsExeTime; // its time as "hh:mm AM/PM", or ""
extern std::string gsWinDir;  // the profile directory, ending in "/", case kept; or ""

extern bool gbErrorTraps; // application procedures trap run-time errors (initially true)
extern bool gbFixUpTraps; // the analysis stops on internal inconsistencies (initially false)

inline constexpr const char* GLOBAL_VERSION = "1.0";

void zbInit();
bool zbIsInitialized();
void zbEnableErrorTraps();
void zbDisableErrorTraps();
void zbEnableFixUpTraps();
void zbDisableFixUpTraps();

// True when WIN.INI's [intl] iMeasure is "0"; without the entry, when the locale measures
// in metric units.
bool zbIsMetricMeasure();

// Appends "/" unless the text already ends in one (or is empty).
std::string WithTrailingSlash(const std::string& dir);

} // namespace sprucer
