/*
 * Gathers facts about the running program once, at start-up, and keeps them in global strings next
 * to two debugging switches. zbInit must run first: it fills the strings and sets the switches
 * through their own functions, which raise a package error while the initialization flag is false.
 * Dates and measurement units come from the user's locale through temporary locale objects, so the
 * process-wide locale is neither used nor changed.
 */
#include "support/global.h"

#include <clocale>
#include <ctime>
#include <langinfo.h>
#include <locale.h>
#include <sys/stat.h>

#include "support/log.h"
#include "support/process_info.h"
#include "support/profile.h"
#include "support/status.h"

namespace sprucer {

// These strings are empty until zbInit has run, so code that runs during static initialization
// cannot rely on them.
std::string gsCr;
std::string gsLf;
std::string gsCrLf;
std::string gsExeName;
std::string gsAppPath;
std::string gsExeDate;
std::string gsExeTime;
std::string gsWinDir;
bool gbErrorTraps = true;
bool gbFixUpTraps = false;

namespace {

bool gInitialized = false;

// glibc's LC_MEASUREMENT: 1 metric, 2 US customary.
constexpr int MEASUREMENT_METRIC = 1;

void RequireInit(const char* procedure) {
    if (!gInitialized) {
        RaisePackageError(procedure, STATUS_NOT_INITIALIZED);
    }
}

// The user's locale for one category, or the C locale; never the process-wide setting,
// which the program may not have set.
locale_t UserLocale(int mask) {
    // An empty locale name makes newlocale read the locale environment variables. The caller must
    // free the result, which is null only if the C locale fails as well.
    locale_t loc = ::newlocale(mask, "", static_cast<locale_t>(nullptr));
    return loc != static_cast<locale_t>(nullptr)
               ? loc
               : ::newlocale(mask, "C", static_cast<locale_t>(nullptr));
}

void ReadExeDateTime() {
    // Cleared first, so each failure below leaves an empty string behind.
    gsExeDate.clear();
    gsExeTime.clear();
    struct stat st {};
    const std::string exe = ExecutablePath();
    if (exe.empty() || ::stat(exe.c_str(), &st) != 0) {
        return;
    }
    std::tm t{};
    ::localtime_r(&st.st_mtime, &t);
    char text[64];
    locale_t loc = UserLocale(LC_TIME_MASK);
    const char* format = "%x";
    if (loc != static_cast<locale_t>(nullptr)) {
        const std::string name = ::nl_langinfo_l(D_FMT, loc);
        // With the two-digit format, 5 March 2024 would read 03/05/24; the replacement gives
        // 03/05/2024.
        if (name == "%m/%d/%y") {
            format = "%m/%d/%Y"; // the C locale's short date, with the whole year
        }
        // A result of 0 means the text did not fit and the buffer is not usable, so the date stays
        // empty.
        if (::strftime_l(text, sizeof text, format, &t, loc) > 0) {
            gsExeDate = text;
        }
        ::freelocale(loc);
    }
    // "hh:mm AM/PM" whatever the process locale: AM and PM are part of the format.
    locale_t c = ::newlocale(LC_TIME_MASK, "C", static_cast<locale_t>(nullptr));
    if (c != static_cast<locale_t>(nullptr)) {
        // Twelve-hour clock: 14:05 becomes "02:05 PM" and 00:05 becomes "12:05 AM".
        if (::strftime_l(text, sizeof text, "%I:%M %p", &t, c) > 0) {
            gsExeTime = text;
        }
        ::freelocale(c);
    }
}

} // namespace

std::string WithTrailingSlash(const std::string& dir) {
    // An empty name must stay empty, since adding a slash would turn "not found" into the root
    // directory.
    if (dir.empty() || dir.back() == '/') {
        return dir;
    }
    return dir + "/";
}

void zbInit() {
    if (gInitialized) {
        Status = STATUS_ALREADY_INITIALIZED;
        return;
    }
    // Set before the work below, because the switch functions called at the end go through
    // RequireInit.
    gInitialized = true;
    gsExeName = ExecutableBaseName();
    // Tests the path first, so an unknown executable gives "" and not "/".
    gsAppPath = ExecutablePath().empty() ? std::string() : ExecutableDirectory() + "/";
    ReadExeDateTime();
    // Built then moved in: GCC 12 in Release sees a false overlap in assigning short literals.
    gsCr = std::string(1, '\r');
    gsLf = std::string(1, '\n');
    gsCrLf = std::string("\r\n");
    // The profile directory keeps its case: file names are case-sensitive here.
    gsWinDir = WithTrailingSlash(ProfileDirectory());
    zbEnableErrorTraps();
    zbDisableFixUpTraps();
    zbUnsetLogAll();
}

bool zbIsInitialized() {
    return gInitialized;
}

void zbEnableErrorTraps() {
    const TraceScope trace(TraceCategory::Package, "zbEnableErrorTraps");
    RequireInit("zbEnableErrorTraps");
    gbErrorTraps = true;
}

void zbDisableErrorTraps() {
    const TraceScope trace(TraceCategory::Package, "zbDisableErrorTraps");
    RequireInit("zbDisableErrorTraps");
    gbErrorTraps = false;
}

void zbEnableFixUpTraps() {
    const TraceScope trace(TraceCategory::Package, "zbEnableFixUpTraps");
    RequireInit("zbEnableFixUpTraps");
    gbFixUpTraps = true;
}

void zbDisableFixUpTraps() {
    const TraceScope trace(TraceCategory::Package, "zbDisableFixUpTraps");
    RequireInit("zbDisableFixUpTraps");
    gbFixUpTraps = false;
}

bool zbIsMetricMeasure() {
    const TraceScope trace(TraceCategory::Package, "zbIsMetricMeasure");
    RequireInit("zbIsMetricMeasure");
    // Sets up profile access on first use, so callers need not do it.
    if (!IfbIsInitialized()) {
        IfbInit();
    }
    std::string value;
    IfbGetString("intl", "iMeasure", "", value);
    // A non-empty entry settles the matter: "0" is metric, any other text is not. The locale is
    // asked only when the value is empty.
    bool metric = value == "0";
    if (value.empty()) {
        locale_t loc = UserLocale(LC_MEASUREMENT_MASK);
        if (loc != static_cast<locale_t>(nullptr)) {
            // The item is a single byte holding the number itself, not a digit character, so it is
            // compared with 1 and not with '1'.
            metric = ::nl_langinfo_l(_NL_MEASUREMENT_MEASUREMENT, loc)[0] == MEASUREMENT_METRIC;
            ::freelocale(loc);
        }
    }
    if (LogTracePackage) {
        // Written as -1 or 0, the numeric values of Visual Basic's True and False.
        LobWrite("IsMetricMeasure=" + StrNum(metric ? -1 : 0));
    }
    return metric;
}

} // namespace sprucer
