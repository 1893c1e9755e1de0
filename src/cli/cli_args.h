// The command line of `sprucer`: receives argv, produces the request of one run, or the
// message that says what is wrong with it. Parses only; nothing is read or changed here.
#pragma once

#include <string>
#include <vector>

namespace sprucer::cli {

// Exit statuses of the command.
inline constexpr int EXIT_SPRUCED = 0;
inline constexpr int EXIT_CHANGES = 1;     // --check / --diff: some file would change
inline constexpr int EXIT_NOT_SPRUCED = 2; // refused, too large, I/O error, bad command line
inline constexpr int EXIT_FATAL = 3;       // the fatal error report ended the run

struct CliRequest {
    bool help = false;
    bool version = false;
    std::string profile;            // --profile FILE: read instead of SPRUC.INI
    std::vector<std::string> sets;  // --set Group.Key=Value, in the order given
    bool toStdout = false;          // --stdout
    std::string runLog;             // --runlog FILE (with --stdout)
    std::string source;             // SOURCE of --stdout
    std::vector<std::string> paths; // PATH... otherwise: source or project files
    bool check = false;             // --check: list the files sprucing would change
    bool diff = false;              // --diff: show how sprucing would change them
    bool yes = false;               // --yes: answer Yes where a question would be asked
    bool quiet = false;             // --quiet: no line per file saved or unchanged
};

// Fills request from argv[1..argc-1]. Returns "" when the command line is usable (or asks for
// --help / --version), otherwise the message to print before the usage.
std::string fsParseCommandLine(int argc, const char* const* argv, CliRequest& request);

// The usage text, ending in a line break.
std::string fsUsage();

// "Sprucer for Visual Basic Version 1.0c"
std::string fsVersionLine();

} // namespace sprucer::cli
