#include "cli/cli_run.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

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

constexpr const char* PROGRAM = "sprucer";
// Visual Basic's "Out of memory" and "Internal error", for failures that carry no number.
constexpr std::int16_t VBERR_OUT_OF_MEMORY = 7;
constexpr std::int16_t VBERR_INTERNAL = 51;

void Complain(const std::string& text) {
    std::fprintf(stderr, "%s: %s\n", PROGRAM, text.c_str());
    std::fflush(stderr);
}

bool IsRegularFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Removes every temporary file of the file set; the paths are forgotten.
void RemoveTemporaryFiles() {
    for (auto* table : {&yTempOut, &yTempLog}) {
        for (auto& path : *table) {
            if (!path.empty()) {
                ::unlink(path.c_str());
                path.clear();
            }
        }
    }
}

bool ReadWholeFile(const std::string& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Writes bytes to target through a temporary file in its directory, so an existing file is
// replaced only by a complete copy. Returns "" or the reason it failed.
std::string WriteFileSafely(const std::string& target, const std::string& bytes) {
    std::string pattern = target + ".XXXXXX";
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) {
        return VbErrorText(VbErrorFromErrno(errno, target));
    }
    std::size_t done = 0;
    int err = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            err = errno;
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    if (err == 0 && ::fsync(fd) != 0) {
        err = errno;
    }
    if (::close(fd) != 0 && err == 0) {
        err = errno;
    }
    // The temporary file is created 0600; a run log is an ordinary file of the user's.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::chmod(pattern.c_str(), 0666 & ~mask);
    if (err == 0 && ::rename(pattern.c_str(), target.c_str()) != 0) {
        err = errno;
    }
    if (err != 0) {
        ::unlink(pattern.c_str());
        return VbErrorText(VbErrorFromErrno(err, target));
    }
    return {};
}

bool WriteStandardOutput(const std::string& bytes) {
    if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size()) {
        return false;
    }
    return std::fflush(stdout) == 0;
}

int NotSpruced(const std::string& reason) {
    Complain(reason);
    RemoveTemporaryFiles();
    return EXIT_NOT_SPRUCED;
}

int SpruceSource(const CliRequest& request) {
    if (!request.profile.empty()) {
        if (!IsRegularFile(request.profile)) {
            Complain(request.profile + ": profile not found");
            return EXIT_NOT_SPRUCED;
        }
        sbSetProfileFile(std::filesystem::absolute(request.profile).string());
    }
    const StartUpResult started = sbStartUp();
    if (!started.keywordsLoaded) {
        Complain("the keyword file BASICLAN.KEY could not be read");
        return EXIT_NOT_SPRUCED;
    }
    for (const auto& assignment : request.sets) {
        const std::string error = fsSetOptionAssignment(assignment);
        if (!error.empty()) {
            Complain("--set " + assignment + ": " + error);
            return EXIT_NOT_SPRUCED;
        }
    }
    if (!IsRegularFile(request.source)) {
        Complain(request.source + ": " + VbErrorText(VBERR_FILE_NOT_FOUND));
        return EXIT_NOT_SPRUCED;
    }

    sbFileSetResize(1);
    yFile[1] = std::filesystem::absolute(request.source).lexically_normal().string();
    gCurFile = 1;
    bool ok = false;
    sbProcessSelection(1, ok);
    if (!ok) {
        return NotSpruced(request.source + ": not spruced");
    }
    sbProcessFile(1);
    if (yOutcome[1] != FileOutcome::Spruced) {
        return NotSpruced(request.source + (yOutcome[1] == FileOutcome::Cancelled
                                                ? ": spruce cancelled"
                                                : ": not spruced"));
    }

    std::string output;
    if (!ReadWholeFile(yTempOut[1], output)) {
        return NotSpruced(request.source + ": the spruced text could not be read back");
    }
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
    SetHost(&host);
    sbSetFatalExitHandler([] {
        RemoveTemporaryFiles();
        std::fflush(stderr);
        std::_Exit(EXIT_FATAL);
    });
    int status = EXIT_NOT_SPRUCED;
    try {
        status = SpruceSource(request);
    } catch (const RuntimeError& e) {
        SPRUCError(static_cast<std::int16_t>(e.Number()), e.Source());
    } catch (const std::bad_alloc&) {
        SPRUCError(VBERR_OUT_OF_MEMORY, "sprucer");
    } catch (const std::exception& e) {
        LobWrite(e.what());
        SPRUCError(VBERR_INTERNAL, "sprucer");
    }
    LobEnd();
    SetHost(nullptr);
    return status;
}

int RunCommandLine(int argc, const char* const* argv) {
    CliRequest request;
    const std::string error = fsParseCommandLine(argc, argv, request);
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
