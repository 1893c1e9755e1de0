// The file-system calls saving makes, behind one seam: receives paths, returns 0 or the errno
// of the failed call. The real implementation calls POSIX; tests install one that fails any
// single call, so every step of a save can be shown to leave the user's files intact.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>

namespace sprucer {

class FileOps {
public:
    virtual ~FileOps() = default;

    // stat() following links; exists = false without an error when there is nothing there.
    virtual int Stat(const std::string& path, bool& exists, bool& regular, bool& directory,
                     mode_t& mode);
    virtual int MakeDirectory(const std::string& path); // an existing directory is fine
    virtual int OpenRead(const std::string& path, int& fd);
    // A new file with a unique name made from pattern ("...XXXXXX"), created exclusively;
    // pattern receives the name.
    virtual int CreateUnique(std::string& pattern, mode_t mode, int& fd);
    virtual int Read(int fd, char* buffer, std::size_t size, std::size_t& got);
    virtual int Write(int fd, const char* data, std::size_t size);
    virtual int Sync(int fd);
    virtual int Close(int fd);
    virtual int Rename(const std::string& from, const std::string& to); // same directory
    virtual int Remove(const std::string& path);
    virtual int SyncDirectory(const std::string& dir);
};

// The file operations in use; never null. nullptr restores the real ones.
FileOps& CurrentFileOps();
void SetFileOps(FileOps* ops);

} // namespace sprucer
