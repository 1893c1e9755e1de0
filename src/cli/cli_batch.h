// The command line over several files: receives source and project paths, spruces every
// source file through the engine and then saves it through the app layer (backup and run
// log by the options), or with --check / --diff only reports what would change. A file
// sprucing leaves as it was is never saved; every temporary file is removed at the end.
#pragma once

#include "cli/cli_args.h"

namespace sprucer::cli {

// Returns EXIT_SPRUCED, EXIT_CHANGES or EXIT_NOT_SPRUCED.
int RunBatch(const CliRequest& request);

} // namespace sprucer::cli
