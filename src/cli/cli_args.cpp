#include "cli/cli_args.h"

#include <string_view>

#include "engine/startup.h"

namespace sprucer::cli {

namespace {

// "--name VALUE" or "--name=VALUE"; advances i past the value.
bool TakeValue(std::string_view arg, std::string_view name, int argc, const char* const* argv,
               int& i, std::string& value, std::string& error) {
    if (arg == name) {
        if (i + 1 >= argc) {
            error = std::string(name) + " needs a value";
            return true;
        }
        value = argv[++i];
        return true;
    }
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
        } else if (TakeValue(arg, "--profile", argc, argv, i, value, error)) {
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
            request.sets.push_back(value);
        } else {
            error = "unknown option " + std::string(arg);
        }
        if (!error.empty()) {
            return error;
        }
    }
    if (request.help || request.version) {
        return {};
    }
    if (sources.empty()) {
        return "no source file given";
    }
    if (sources.size() > 1) {
        return "only one source file can be spruced to standard output";
    }
    request.source = sources.front();
    if (!request.toStdout) {
        return "--stdout is required: the spruced text is written to standard output";
    }
    return {};
}

std::string fsUsage() {
    return "usage: sprucer [--profile FILE] [--set Group.Key=Value]... --stdout "
           "[--runlog FILE] SOURCE\n"
           "       sprucer --help | --version\n"
           "\n"
           "Spruces one Visual Basic source file and writes the result to standard output.\n"
           "\n"
           "  --profile FILE   read the options from FILE instead of SPRUC.INI in the\n"
           "                   profile directory (the profile is never written)\n"
           "  --set G.K=V      set one option for this run, named and valued as in the\n"
           "                   profile: Indentation.AsIs=No, WhiteSpace.Change=2\n"
           "  --stdout         write the spruced text to standard output (CR LF line ends)\n"
           "  --runlog FILE    write the file's run log to FILE as well\n"
           "  --help           show this text\n"
           "  --version        show the version\n"
           "\n"
           "Exit status: 0 spruced, 2 not spruced (the reason is on standard error),\n"
           "3 fatal error.\n";
}

std::string fsVersionLine() {
    return std::string(PRODUCT_TITLE) + "Version " + fsFullVersion();
}

} // namespace sprucer::cli
