// Runs the built `sprucer` executable for the command-line tests: arguments in, exit status
// and both output streams out. Standard input is /dev/null, so the program sees no terminal;
// the profile directory and TMPDIR are the caller's.
#pragma once

#include <string>
#include <vector>

namespace sprucer::testing {

struct CliResult {
    int status = -1; // exit status; 128 + n when ended by signal n
    std::string out; // standard output, byte for byte
    std::string err; // standard error
};

// home: SPRUCER_HOME for the run; tmp: its TMPDIR; work: the directory it runs in, which also
// keeps the captured streams.
CliResult RunSprucer(const std::vector<std::string>& args, const std::string& home,
                     const std::string& tmp, const std::string& work);

// The same with standard input and standard error on a pseudo-terminal: typed is what the
// user types (written before the program starts); err receives what the terminal showed.
CliResult RunSprucerOnTerminal(const std::vector<std::string>& args, const std::string& home,
                               const std::string& tmp, const std::string& work,
                               const std::string& typed);

// Also sends signal to the program once the terminal has shown waitFor.
CliResult RunSprucerOnTerminal(const std::vector<std::string>& args, const std::string& home,
                               const std::string& tmp, const std::string& work,
                               const std::string& typed, const std::string& waitFor, int signal);

} // namespace sprucer::testing
