/*
 * Turns the command line into a CliRequest and supplies the usage and version texts.
 * fsParseCommandLine walks the arguments once, setting flags and gathering source names, and stops
 * at the first bad option. Only then does it check which options go together, so their order on
 * the line does not matter. An empty result means success; otherwise it is the message for the
 * user.
 */
#include "cli/cli_args.h"

#include <string_view>

#include "engine/startup.h"

namespace sprucer::cli {

namespace {

// "--name VALUE" or "--name=VALUE"; advances i past the value.
bool TakeValue(std::string_view arg, std::string_view name, int argc, const char* const* argv,
               int& i, std::string& value, std::string& error) {
    // True means that the option was recognised, even if its value is missing; the caller tells
    // the two apart by error. "--profile A.INI" moves i on by one, "--profile=A.INI" leaves it,
    // and "--profiles" matches neither form.
    if (arg == name) {
        if (i + 1 >= argc) {
            error = std::string(name) + " needs a value";
            return true;
        }
        // The next argument is taken whatever it looks like: "--runlog --check" makes "--check"
        // the file name.
        value = argv[++i];
        return true;
    }
    // The length test comes first because it keeps arg[name.size()] inside the argument.
    if (arg.size() > name.size() && arg.substr(0, name.size()) == name && arg[name.size()] == '=') {
        value = std::string(arg.substr(name.size() + 1));
        return true;
    }
    return false;
}

} // namespace

std::string fsParseCommandLine(int argc, const char* const* argv, CliRequest& request) {
    std::vector<std::string> sources;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // A lone "-" and an empty argument count as source names, as does everything after "--",
        // so a file called "-a.bas" can be given.
        if (optionsEnded || arg.empty() || arg[0] != '-' || arg == "-") {
            sources.emplace_back(arg);
            continue;
        }
        std::string error;
        std::string value;
        if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "--help" || arg == "-h") {
            request.help = true;
        } else if (arg == "--version") {
            request.version = true;
        } else if (arg == "--stdout") {
            request.toStdout = true;
        } else if (arg == "--check") {
            request.check = true;
        } else if (arg == "--diff") {
            request.diff = true;
        } else if (arg == "--yes") {
            request.yes = true;
        } else if (arg == "--quiet" || arg == "-q") {
            request.quiet = true;
        } else if (TakeValue(arg, "--profile", argc, argv, i, value, error)) {
            // Catches "--profile=" with nothing behind it. error is tested first so that "needs a
            // value" is not overwritten.
            if (error.empty() && value.empty()) {
                error = "--profile needs a file name";
            }
            request.profile = value;
        } else if (TakeValue(arg, "--runlog", argc, argv, i, value, error)) {
            if (error.empty() && value.empty()) {
                error = "--runlog needs a file name";
            }
            request.runLog = value;
        } else if (TakeValue(arg, "--set", argc, argv, i, value, error)) {
            // May be repeated; the values are kept in order and not examined here. A repeated
            // --profile keeps just the last one.
            request.sets.push_back(value);
        } else {
            error = "unknown option " + std::string(arg);
        }
        // The request may be partly filled at this point, so the caller should not use it after an
        // error.
        if (!error.empty()) {
            return error;
        }
    }
    // Help and version need no source file. A bad option elsewhere on the line is still reported,
    // because the loop has already finished.
    if (request.help || request.version) {
        return {};
    }
    if (sources.empty()) {
        return "no source file given";
    }
    if (request.toStdout) {
        if (sources.size() > 1) {
            return "only one source file can be spruced to standard output";
        }
        if (request.check || request.diff) {
            return "--stdout cannot be combined with --check or --diff";
        }
        // With --stdout the single name goes into source and paths is left alone; the other modes
        // fill paths instead.
        request.source = sources.front();
        return {};
    }
    // Reached only without --stdout.
    if (!request.runLog.empty()) {
        return "--runlog goes with --stdout; a saved file keeps its run log beside it";
    }
    request.paths = sources;
    return {};
}

std::string fsUsage() {
    // The adjacent literals join into one string, so a line break appears only where "\n" is
    // written.
    return "usage: sprucer [--profile FILE] [--set Group.Key=Value]... --stdout "
           "[--runlog FILE] SOURCE\n"
           "       sprucer [--profile FILE] [--set Group.Key=Value]... [--check] [--diff]\n"
           "               [--yes] [--quiet] PATH...\n"
           "       sprucer --help | --version\n"
           "\n"
           "Spruces Visual Basic source files. PATH is a source file or a project file;\n"
           "every source file of a project is spruced. Each spruced file is saved by the\n"
           "profile's options (into the backup directory beside the source, or in place of\n"
           "the source, which then moves into the backup directory) with its run log.\n"
           "A file that sprucing would not change is left alone.\n"
           "\n"
           "  --profile FILE   read the options from FILE instead of SPRUC.INI in the\n"
           "                   profile directory (the profile is never written)\n"
           "  --set G.K=V      set one option for this run, named and valued as in the\n"
           "                   profile: Indentation.AsIs=No, WhiteSpace.Change=2\n"
           "  --stdout         write the spruced text to standard output (CR LF line ends);\n"
           "                   nothing is saved\n"
           "  --runlog FILE    with --stdout: write the file's run log to FILE as well\n"
           "  --check          save nothing; list the files sprucing would change\n"
           "  --diff           save nothing; show the changes as a unified diff\n"
           "  --yes            answer Yes where a question would be asked (overwrite a\n"
           "                   backup, process a file that does not look like Visual Basic)\n"
           "  --quiet          no line for each file saved or left unchanged\n"
           "  --help           show this text\n"
           "  --version        show the version\n"
           "\n"
           "Without a terminal every question gets the answer that changes nothing (No,\n"
           "Cancel), tabs become 4 blanks when the profile says to ask, and every message\n"
           "is one line on standard error.\n"
           "\n"
           "Exit status: 0 spruced (with --check or --diff: nothing would change), 1 with\n"
           "--check or --diff: some file would change, 2 some file not spruced or not\n"
           "saved (the reason is on standard error), 3 fatal error.\n";
}

std::string fsVersionLine() {
    // Nothing is put between the title and "Version", so a blank there has to come from
    // PRODUCT_TITLE.
    return std::string(PRODUCT_TITLE) + "Version " + fsFullVersion();
}

} // namespace sprucer::cli
