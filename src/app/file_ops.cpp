/*
 * Wraps the POSIX calls behind virtual methods that return 0 or an errno value, so callers never
 * read errno themselves. Callers reach them through CurrentFileOps, which gives the real object
 * until SetFileOps installs another. The caller owns an installed object and must keep it alive
 * while it is in use.
 */
#include "app/file_ops.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

namespace sprucer {

int FileOps::Stat(const std::string& path, bool& exists, bool& regular, bool& directory,
                  mode_t& mode) {
    struct stat st {};
    exists = regular = directory = false;
    mode = 0;
    if (::stat(path.c_str(), &st) != 0) {
        // A missing file and a path that leads through something that is not a directory both
        // count as "does not exist".
        return (errno == ENOENT || errno == ENOTDIR) ? 0 : errno;
    }
    exists = true;
    regular = S_ISREG(st.st_mode);
    directory = S_ISDIR(st.st_mode);
    // Keeps the permission, set-id and sticky bits and drops the file type, so 0100644 becomes
    // 0644.
    mode = st.st_mode & 07777;
    return 0;
}

int FileOps::MakeDirectory(const std::string& path) {
    if (::mkdir(path.c_str(), 0777) == 0) {
        return 0;
    }
    // Saved at once, because the stat call below may overwrite errno.
    const int err = errno;
    struct stat st {};
    if (err == EEXIST && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
        return 0;
    }
    return err == EEXIST ? ENOTDIR : err;
}

int FileOps::OpenRead(const std::string& path, int& fd) {
    // Without O_NONBLOCK, opening a pipe that has no writer would hang here, before the check for
    // a regular file can refuse it.
    fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return errno;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        fd = -1;
        return EINVAL;
    }
    return 0;
}

int FileOps::CreateUnique(std::string& pattern, mode_t mode, int& fd) {
    // mkostemp replaces the X characters in place, so it needs a writable copy that ends in a zero
    // byte.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
        return errno;
    }
    pattern.assign(name.data());
    // mkostemp creates the file for its owner only; fchmod sets the exact mode, unaffected by the
    // umask. If that fails, the new file is removed again.
    if (::fchmod(fd, mode) != 0) {
        const int err = errno;
        ::close(fd);
        ::unlink(pattern.c_str());
        fd = -1;
        return err;
    }
    return 0;
}

int FileOps::Read(int fd, char* buffer, std::size_t size, std::size_t& got) {
    for (;;) {
        const ssize_t n = ::read(fd, buffer, size);
        if (n >= 0) {
            // A count of 0 means end of file. On an error got keeps its old value.
            got = static_cast<std::size_t>(n);
            return 0;
        }
        if (errno != EINTR) {
            return errno;
        }
    }
}

int FileOps::Write(int fd, const char* data, std::size_t size) {
    // One write may take only part of the data: if 4 of 10 bytes are accepted, the next round
    // sends the remaining 6. An interrupted call is repeated.
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return 0;
}

int FileOps::Sync(int fd) {
    return ::fsync(fd) == 0 ? 0 : errno;
}

int FileOps::Close(int fd) {
    return ::close(fd) == 0 ? 0 : errno;
}

int FileOps::Rename(const std::string& from, const std::string& to) {
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

int FileOps::Remove(const std::string& path) {
    return ::unlink(path.c_str()) == 0 ? 0 : errno;
}

int FileOps::SyncDirectory(const std::string& dir) {
    // An empty name stands for the current directory, as for a file given without a path.
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return errno;
    }
    int err = ::fsync(fd) == 0 ? 0 : errno;
    // Some file systems cannot sync a directory; the data itself was synced already.
    if (err == EINVAL || err == EROFS) {
        err = 0;
    }
    ::close(fd);
    return err;
}

namespace {
FileOps gRealFileOps;
FileOps* gFileOps = &gRealFileOps;
} // namespace

FileOps& CurrentFileOps() {
    return *gFileOps;
}

void SetFileOps(FileOps* ops) {
    gFileOps = ops != nullptr ? ops : &gRealFileOps;
}

} // namespace sprucer
