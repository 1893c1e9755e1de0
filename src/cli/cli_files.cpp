/*
 * Wraps the C and POSIX file calls so that callers get a bool or a message back, with the engine's
 * two global output channels closed here as well. Functions returning a bool print nothing
 * themselves; the caller words the complaint.
 */
#include "cli/cli_files.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/engine_state.h"
#include "support/vb_error.h"

namespace sprucer::cli {

void Complain(const std::string& text) {
    std::fprintf(stderr, "sprucer: %s\n", text.c_str());
    std::fflush(stderr);
}

bool IsRegularFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool ReadWholeFile(const std::string& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

std::string WriteFileSafely(const std::string& target, const std::string& bytes) {
    // The temporary name is built on the target's own, which keeps both in one directory and lets
    // rename() replace the target in a single step. mkstemp() overwrites the six X's in place, so
    // pattern holds the real name afterwards.
    std::string pattern = target + ".XXXXXX";
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) {
        return VbErrorText(VbErrorFromErrno(errno, target));
    }
    std::size_t done = 0;
    int err = 0;
    while (done < bytes.size()) {
        // write() may take fewer bytes than asked, so the loop resumes at done; a call broken off
        // by a signal is repeated.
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
    // A close error counts only when nothing failed earlier, so err keeps the first cause.
    if (::close(fd) != 0 && err == 0) {
        err = errno;
    }
    // mkstemp creates the file 0600; a run log is an ordinary file of the user's.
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

bool CloseEngineChannels() {
    // Both channels are closed before either is asked about failure, so trouble with one never
    // leaves the other open.
    for (LineChannel* channel : {&gOutFile, &gLogFile}) {
        if (channel->IsOpen()) {
            channel->Close();
        }
    }
    return !gOutFile.Failed() && !gLogFile.Failed();
}

bool WriteStandardOutput(const std::string& bytes) {
    if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size()) {
        return false;
    }
    return std::fflush(stdout) == 0;
}

} // namespace sprucer::cli
