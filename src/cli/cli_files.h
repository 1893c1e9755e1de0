// Small file helpers the command line's modes share: receive paths, report through return
// values (never raise), and write a file only through a complete temporary copy beside it.
#pragma once

#include <string>

namespace sprucer::cli {

// "sprucer: text" on standard error.
void Complain(const std::string& text);

// A regular file, after following links.
bool IsRegularFile(const std::string& path);

bool ReadWholeFile(const std::string& path, std::string& bytes);

// Writes bytes to target through a temporary file in its directory, so an existing file is
// replaced only by a complete copy. Returns "" or the reason it failed.
std::string WriteFileSafely(const std::string& target, const std::string& bytes);

// Closes the engine's output and run-log channels of the file just spruced; false when
// anything written to them was lost, so its output is no result.
bool CloseEngineChannels();

// Writes bytes to standard output and flushes; false when any of it was lost.
bool WriteStandardOutput(const std::string& bytes);

} // namespace sprucer::cli
