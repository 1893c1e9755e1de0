// A unique directory under /tmp for one test: created by the constructor, removed with
// everything in it by the destructor. Path() has no trailing "/".
#pragma once

#include <string>

namespace sprucer::testing {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

    // Writes bytes exactly as given (no line-end translation) and returns the path.
    std::string Write(const std::string& name, const std::string& bytes) const;
    // The file's bytes, "" when it cannot be read.
    static std::string Read(const std::string& path);

private:
    std::string path_;
};

} // namespace sprucer::testing
