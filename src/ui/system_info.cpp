/*
 * Collects facts about the machine as plain values and display text, for Linux and its /proc
 * files. Each function stands alone and keeps no state; a failed lookup gives zeros or an empty
 * string instead of an error.
 */
#include "ui/system_info.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace sprucer {

// Kept apart from reading the file, so it can be given any text. A line such as "MemTotal:
// 16316412 kB" yields key and number; the unit is not read.
MemorySnapshot fnParseMeminfo(const std::string& text) {
    MemorySnapshot m;
    std::istringstream in(text);
    std::string key;
    std::uint64_t value = 0;
    std::string unit;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream ls(line);
        // Lines without a number in second place are skipped. The stream is new for each line, so
        // a failure does not carry over.
        if (!(ls >> key >> value)) continue;
        if (key == "MemAvailable:") m.availableKb = value;
        if (key == "MemTotal:") m.totalKb = value;
    }
    return m;
}

MemorySnapshot fnReadMemory() {
    std::ifstream in("/proc/meminfo");
    std::stringstream ss;
    // If the file cannot be opened nothing is copied, and parsing the empty text leaves both
    // values 0.
    ss << in.rdbuf();
    return fnParseMeminfo(ss.str());
}

std::string fsGroupThousands(std::uint64_t value) {
    std::string digits = std::to_string(value);
    std::string out;
    const std::size_t n = digits.size();
    for (std::size_t i = 0; i < n; ++i) {
        out += digits[i];
        const std::size_t left = n - 1 - i;
        // Counts the digits still to come: in 12345 three remain after the 2, giving "12,345". The
        // test for more than zero prevents a trailing comma.
        if (left > 0 && left % 3 == 0) out += ',';
    }
    return out;
}

std::string fsSystemModeText() {
    utsname u{};
    if (uname(&u) != 0) return {};
    return std::string(u.machine) + "  " + u.sysname + " Version: " + u.release;
}

std::string fsFindSystemInfoProgram() {
    static const char* const candidates[] = {"hardinfo2", "hardinfo", "gnome-system-monitor",
                                             "plasma-systemmonitor", "ksysguard",
                                             "xfce4-taskmanager"};
    const char* path = std::getenv("PATH");
    if (path == nullptr) return {};
    std::string dirs(path);
    // Names form the outer loop, so an earlier name wins even if a later one lies in an earlier
    // PATH directory.
    for (const char* name : candidates) {
        std::size_t start = 0;
        // For "/usr/bin:/bin", 13 characters long, the pieces start at 0 and 9; start then becomes
        // 14 and the loop ends.
        while (start <= dirs.size()) {
            std::size_t end = dirs.find(':', start);
            if (end == std::string::npos) end = dirs.size();
            const std::string dir = dirs.substr(start, end - start);
            if (!dir.empty()) {
                const std::string full = dir + "/" + name;
                if (access(full.c_str(), X_OK) == 0) return full;
            }
            start = end + 1;
        }
    }
    return {};
}

} // namespace sprucer
