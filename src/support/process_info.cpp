/*
 * Finds the running executable through /proc and the profile directory through environment
 * variables, as plain strings where empty means unknown. The directory and base name are cut from
 * the path, which is read again on each call. EnsureProfileDirectory creates what ProfileDirectory
 * names.
 */
#include "support/process_info.h"

#include <array>
#include <cerrno>
#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sprucer {

std::string ExecutablePath() {
    std::array<char, 4096> buffer{};
    // readlink adds no terminating NUL, so the string below is built from the returned length.
    const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (n <= 0) {
        return {};
    }
    return std::string(buffer.data(), static_cast<std::size_t>(n));
}

std::string ExecutableDirectory() {
    const std::string path = ExecutablePath();
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return {};
    }
    // A program directly in the root also gives "", so that appending "/" and a name still forms a
    // correct path.
    return slash == 0 ? std::string() : path.substr(0, slash);
}

std::string ExecutableBaseName() {
    const std::string path = ExecutablePath();
    // Without a slash, npos + 1 wraps to 0 and the whole string is taken.
    std::string name = path.substr(path.find_last_of('/') + 1);
    return name.substr(0, name.find('.'));
}

namespace {

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

std::string WithoutTrailingSlashes(std::string path) {
    // Stops at one character so that "/" itself survives.
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    return path;
}

} // namespace

std::string ProfileDirectory() {
    const std::string home = Env("SPRUCER_HOME");
    if (!home.empty()) {
        return WithoutTrailingSlashes(home);
    }
    const std::string config = Env("XDG_CONFIG_HOME");
    // A relative value is ignored and the search goes on to HOME.
    if (!config.empty() && config.front() == '/') {
        return WithoutTrailingSlashes(config) + "/sprucer";
    }
    std::string user = Env("HOME");
    if (user.empty()) {
        if (const passwd* pw = ::getpwuid(::getuid()); pw != nullptr && pw->pw_dir != nullptr) {
            user = pw->pw_dir;
        }
    }
    if (user.empty()) {
        return {};
    }
    return WithoutTrailingSlashes(user) + "/.config/sprucer";
}

bool EnsureProfileDirectory() {
    const std::string dir = ProfileDirectory();
    if (dir.empty()) {
        return false;
    }
    // Creates each prefix in turn: "/home/u/.config" tries "/home", "/home/u", then the whole
    // path. Starting at 1 skips the leading slash.
    for (std::size_t at = 1; at <= dir.size(); ++at) {
        if (at == dir.size() || dir[at] == '/') {
            const std::string part = dir.substr(0, at);
            if (::mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) {
                return false;
            }
        }
    }
    // EEXIST is also what mkdir gives for a plain file, so the final path is checked to be a
    // directory.
    struct stat st {};
    return ::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

} // namespace sprucer
