// The `sprucer` command: a thin front end over the core library.
#include "cli/cli_run.h"

int main(int argc, char** argv) {
    return sprucer::cli::RunCommandLine(argc, argv);
}
