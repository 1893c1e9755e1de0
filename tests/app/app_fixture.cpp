/*
 * Puts the process-wide application state into a known condition around each test and builds
 * spruced entries without running the engine. The constructor and destructor both reset options
 * and file set, so no test sees what another left. Temporary files are removed by two routes: the
 * list of those made here, and the paths still standing in the file set. Both need the file set
 * intact, or at least the paths read, before it is cleared.
 */
#include "app_fixture.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/file_ops.h"
#include "app/file_set.h"
#include "engine/engine_state.h"
#include "engine/options.h"

namespace sprucer::testing {

namespace {

std::string TempRoot() {
    struct stat st {};
    if (::stat("/dev/shm", &st) == 0 && S_ISDIR(st.st_mode) && ::access("/dev/shm", W_OK) == 0) {
        return "/dev/shm";
    }
    return "/tmp";
}

std::string MakeTemp(const std::string& bytes) {
    // The leading TQ is what the destructor looks for when it decides which paths it may delete.
    std::string pattern = TempRoot() + "/TQXXXXXX.TMP";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    // mkstemps writes the final name into the buffer, so it must be writable and end in a zero.
    // The 4 is the length of ".TMP", which follows the six X characters.
    const int fd = ::mkstemps(name.data(), 4);
    if (fd < 0) {
        ADD_FAILURE() << "cannot create a temporary file";
        return {};
    }
    if (::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
        // The name is still returned after a failed write, so that the caller can register the
        // file for removal.
        ADD_FAILURE() << "cannot write a temporary file";
    }
    ::close(fd);
    return name.data();
}

} // namespace

AppTest::AppTest() {
    sbResetOptions();
    sbAppFileSetClear();
    SetFileOps(nullptr);
    gCurFile = 0;
    gCancel = false;
    ProjectMode = false;
    MultiFileMode = false;
    gCommandState = CommandState::NoFile;
}

AppTest::~AppTest() {
    SetFileOps(nullptr);
    for (const std::string& t : temps) {
        ::unlink(t.c_str());
    }
    for (std::size_t i = 0; i < yTempOut.size(); ++i) {
        for (const std::string* p : {&yTempOut[i], &yTempLog[i]}) {
            // rfind with position 0 means "starts with". The check matters because after a save
            // yTempOut can hold the path of a real source file.
            if (p->rfind("/dev/shm/TQ", 0) == 0 || p->rfind("/tmp/TQ", 0) == 0) {
                ::unlink(p->c_str());
            }
        }
    }
    sbAppFileSetClear();
    sbResetOptions();
}

void AppTest::MakeSprucedEntry(std::size_t k, const std::string& source, const std::string& spruced,
                               const std::string& log) {
    // Grows the set but never shrinks it, so entries can be made in any order.
    if (FileCount() < k) {
        sbAppFileSetResize(k);
    }
    yFile[k] = source;
    yTempOut[k] = MakeTemp(spruced);
    yTempLog[k] = MakeTemp(log);
    temps.push_back(yTempOut[k]);
    temps.push_back(yTempLog[k]);
    yUnsaved[k] = true;
    yOutcome[k] = FileOutcome::Spruced;
    // yUnsaved was set directly, so the summary flag AnyUnsaved has to be brought up to date by
    // hand.
    sbRecomputeAnyUnsaved();
}

std::vector<std::string> AppTest::LeftOvers(const std::string& root) {
    std::vector<std::string> found;
    std::error_code ec;
    // With the error code forms, a missing root gives an empty result and a failure on the way
    // ends the walk, in both cases without an exception.
    for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.find(".sprucer-") != std::string::npos) {
            found.push_back(it->path().string());
        }
    }
    return found;
}

bool AppTest::Exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

bool AppTest::Told(const std::string& fragment) const {
    // Looks through the whole record of this host, including boxes from earlier steps of the same
    // test.
    for (const MessageBoxCall& box : host.MessageBoxes()) {
        if (box.text.find(fragment) != std::string::npos) {
            return true;
        }
    }
    return false;
}

} // namespace sprucer::testing
