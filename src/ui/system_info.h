// The about box's snapshot of this machine: free memory and its share from /proc/meminfo,
// the operating system's name and release from uname, and a system information program
// found on PATH. Informational only: anything unreadable gives an empty or zero value.
#pragma once

#include <cstdint>
#include <string>

namespace sprucer {

struct MemorySnapshot {
    std::uint64_t availableKb = 0;
    std::uint64_t totalKb = 0;
};

// Parses the text of /proc/meminfo (MemAvailable, MemTotal).
MemorySnapshot fnParseMeminfo(const std::string& text);
MemorySnapshot fnReadMemory();

// "###,###,###" grouping of a whole number: 1234567 -> "1,234,567".
std::string fsGroupThousands(std::uint64_t value);

// "x86_64  Linux Version: 6.1.0": the machine, two blanks, the system and its release.
std::string fsSystemModeText();

// Path of a system information program on PATH, "" when there is none.
std::string fsFindSystemInfoProgram();

} // namespace sprucer
