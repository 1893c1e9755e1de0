// Runs the real driver on one file for the engine's tests: profile fragments in SPRUC.INI
// form, a scripted host, and the spruced text and run log read back from the temporary
// files (which are removed afterwards).
#pragma once

#include <string>
#include <vector>

#include "common/scripted_host.h"
#include "engine/engine_state.h"

namespace sprucer::testing {

struct SpruceResult {
    bool selected = false; // sbProcessSelection accepted the file
    FileOutcome outcome = FileOutcome::NotRun;
    std::int16_t status = 0;
    std::int16_t reason = 0;
    std::string output; // the temporary output file's bytes
    std::string log;    // the temporary run log's bytes
};

// Loads the keyword table and the start-up values the engine reads, once per test program.
void PrepareEngine();

// Puts the options back to their defaults and applies a SPRUC.INI fragment ("[Section]",
// "Key=Value" lines; ';' comments). Returns "" or the first problem (unknown key, bad value).
std::string ApplyProfile(const std::string& iniText);

// Spruces the file at path as entry 1 of a fresh file set, with host as the current host.
SpruceResult SpruceFile(const std::string& path, Host& host);

// Splits bytes at CR LF (a last line without one is kept).
std::vector<std::string> SplitCrLf(const std::string& bytes);

// True when the options insert lines of their own (comment blocks, logging, Option
// Explicit), so that sprucing the output again is not expected to give the same text.
bool ProfileInsertsLines();

} // namespace sprucer::testing
