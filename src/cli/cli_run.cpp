/*
 * Carries one command from argv to exit status: parse, set up the host and the signal and fatal
 * handlers, load the options, then spruce either to standard output or through RunBatch(). The
 * engine works on global state, so the host and handlers must be in place before sbStartUp() and
 * the host is taken away again before it goes out of scope. Ordinary failures travel back as a
 * status, while exceptions are turned into an SPRUCError() report.
 */
#include "cli/cli_run.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>

#include "app/commands.h"
#include "app/file_set.h"
#include "cli/cli_batch.h"
#include "cli/cli_files.h"
#include "cli/terminal_host.h"
#include "engine/driver.h"
#include "engine/engine_state.h"
#include "engine/options.h"
#include "engine/startup.h"
#include "support/host.h"
#include "support/log.h"
#include "support/status.h"
#include "support/vb_error.h"

namespace sprucer::cli {

namespace {

// Visual Basic's "Out of memory" and "Internal error", for failures that carry no number.
constexpr std::int16_t VBERR_OUT_OF_MEMORY = 7;
constexpr std::int16_t VBERR_INTERNAL = 51;

// Removes every temporary file of the file set; saved files are never touched.
void RemoveTemporaryFiles() {
    sbKillAllTemp();
}

// The common way out once the file set has an entry: it says why, removes the temporary files and
// supplies the status to return.
int NotSpruced(const std::string& reason) {
    Complain(reason);
    RemoveTemporaryFiles();
    return EXIT_NOT_SPRUCED;
}

// Reads the options as the run is to see them; false (after saying why) when it cannot run.
bool StartRun(const CliRequest& request) {
    if (!request.profile.empty()) {
        if (!IsRegularFile(request.profile)) {
            Complain(request.profile + ": profile not found");
            return false;
        }
        // The profile must be named before sbStartUp(), and the --set assignments below come after
        // it, so that they act on options already loaded.
        sbSetProfileFile(std::filesystem::absolute(request.profile).string());
    }
    const StartUpResult started = sbStartUp();
    if (!started.keywordsLoaded) {
        Complain("the keyword file BASICLAN.KEY could not be read");
        return false;
    }
    for (const auto& assignment : request.sets) {
        const std::string error = fsSetOptionAssignment(assignment);
        if (!error.empty()) {
            Complain("--set " + assignment + ": " + error);
            return false;
        }
    }
    return true;
}

int SpruceToStandardOutput(const CliRequest& request) {
    if (!IsRegularFile(request.source)) {
        Complain(request.source + ": " + VbErrorText(VBERR_FILE_NOT_FOUND));
        return EXIT_NOT_SPRUCED;
    }

    // The file set counts from 1, so this single source is entry 1 in yFile, yOutcome, yTempOut
    // and yTempLog.
    sbAppFileSetResize(1);
    yFile[1] = std::filesystem::absolute(request.source).lexically_normal().string();
    gCurFile = 1;
    bool ok = false;
    sbProcessSelection(1, ok);
    if (!ok) {
        return NotSpruced(request.source + ": not spruced");
    }
    sbProcessFile(1);
    // Everything written must be on disk before it is read back.
    if (!CloseEngineChannels()) {
        return NotSpruced(request.source + ": the spruced text could not be written");
    }
    if (yOutcome[1] != FileOutcome::Spruced) {
        // The run log says why ("Error processing file, File not spruced"): keep it as asked.
        std::string log;
        // Trouble with the log is only reported here, because the run already ends as not spruced.
        if (!request.runLog.empty() && !yTempLog[1].empty() && ReadWholeFile(yTempLog[1], log)) {
            const std::string error = WriteFileSafely(request.runLog, log);
            if (!error.empty()) {
                Complain(request.runLog + ": " + error);
            }
        }
        return NotSpruced(request.source + (yOutcome[1] == FileOutcome::Cancelled
                                                ? ": spruce cancelled"
                                                : ": not spruced"));
    }

    std::string output;
    if (!ReadWholeFile(yTempOut[1], output)) {
        return NotSpruced(request.source + ": the spruced text could not be read back");
    }
    // The run log is written before any spruced text goes out, so a log that cannot be written
    // leaves standard output empty.
    if (!request.runLog.empty()) {
        std::string log;
        if (!ReadWholeFile(yTempLog[1], log)) {
            return NotSpruced(request.source + ": the run log could not be read back");
        }
        const std::string error = WriteFileSafely(request.runLog, log);
        if (!error.empty()) {
            return NotSpruced(request.runLog + ": " + error);
        }
    }
    // The text is in memory by now, so the temporary files can go first; a failed write below then
    // needs no clean-up.
    RemoveTemporaryFiles();
    if (!WriteStandardOutput(output)) {
        Complain("standard output: " + VbErrorText(VbErrorFromErrno(errno)));
        return EXIT_NOT_SPRUCED;
    }
    return EXIT_SPRUCED;
}

} // namespace

int RunRequest(const CliRequest& request) {
    TerminalHost host(TerminalHost::StandardStreamsAreTerminal());
    host.AssumeYes(request.yes);
    host.Quiet(request.quiet);
    SetHost(&host);
    InstallInterruptHandler();
    // _Exit() runs no destructors and no exit handlers, so the temporary files are removed by hand
    // before it.
    sbSetFatalExitHandler([] {
        RemoveTemporaryFiles();
        std::fflush(stderr);
        std::_Exit(EXIT_FATAL);
    });
    // Stays in force when StartRun() refuses or when SPRUCError() returns after an exception.
    int status = EXIT_NOT_SPRUCED;
    try {
        if (StartRun(request)) {
            status = request.toStdout ? SpruceToStandardOutput(request) : RunBatch(request);
        }
    } catch (const RuntimeError& e) {
        // bad_alloc derives from std::exception, so its handler has to stand before the general
        // one.
        SPRUCError(static_cast<std::int16_t>(e.Number()), e.Source());
    } catch (const std::bad_alloc&) {
        SPRUCError(VBERR_OUT_OF_MEMORY, "sprucer");
    } catch (const std::exception& e) {
        // SPRUCError() is given only a number and a source, so the exception's own text goes to
        // the log first.
        LobWrite(e.what());
        SPRUCError(VBERR_INTERNAL, "sprucer");
    }
    LobEnd();
    // host is a local object; the global pointer to it must not outlive this function.
    SetHost(nullptr);
    return status;
}

int RunCommandLine(int argc, const char* const* argv) {
    CliRequest request;
    const std::string error = fsParseCommandLine(argc, argv, request);
    // Usage goes to standard error after a mistake but to standard output when asked for, and with
    // both --help and --version the help wins.
    if (!error.empty()) {
        Complain(error);
        std::fputs(fsUsage().c_str(), stderr);
        return EXIT_NOT_SPRUCED;
    }
    if (request.help) {
        std::fputs(fsUsage().c_str(), stdout);
        return EXIT_SPRUCED;
    }
    if (request.version) {
        std::puts(fsVersionLine().c_str());
        return EXIT_SPRUCED;
    }
    return RunRequest(request);
}

} // namespace sprucer::cli
