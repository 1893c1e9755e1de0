// One run of the `sprucer` command: receives the parsed request, spruces the source through
// the engine and hands the result to standard output. Standard output gets the spruced text
// only when the file was spruced completely; every temporary file is removed at the end.
#pragma once

#include "cli/cli_args.h"

namespace sprucer::cli {

// Returns the exit status (EXIT_SPRUCED, EXIT_NOT_SPRUCED); a fatal error ends the process
// with EXIT_FATAL from inside.
int RunRequest(const CliRequest& request);

// Parses argv, prints usage, version or errors, and runs the request.
int RunCommandLine(int argc, const char* const* argv);

} // namespace sprucer::cli
