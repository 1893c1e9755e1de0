/*
 * Splits and shortens file names, answers questions about files and directories, makes and removes
 * temporary files, and feeds the host's status line. FnbFitName rests on FnbParseName: it measures
 * the four parts and then decides how much of the directory survives. fsGetTempFileName and
 * sbKillTemp are the two ends of a temporary file's life, and the suffix given by the first is
 * what the second insists on before deleting. Two things last between calls here, the
 * initialization flag and the caption last sent to the host.
 */
#include "support/filename.h"

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "support/host.h"
#include "support/log.h"
#include "support/process_info.h"
#include "support/status.h"
#include "support/stb_string.h"
#include "support/vb_error.h"

namespace sprucer {

namespace {

constexpr const char* CRLF = "\r\n";
constexpr const char* ELLIPSIS = "...";
constexpr std::size_t ELLIPSIS_LENGTH = 3;
constexpr const char* READY = "Ready";
constexpr const char* PLEASE_WAIT = ", please wait ...";
constexpr const char* DEFAULT_TEMP_DIR = "/tmp";

// Guards only against a second FnbInit; the other functions here do not test it.
bool gInitialized = false;

// What the status line shows, and on which host: a new host's caption is unknown, so the
// first message always reaches it.
struct MsgBarState {
    // Starts at 0 like the host's own count, so before the first SetHost it is the empty caption,
    // not the generation, that lets the first message through.
    std::uint64_t hostGeneration = 0;
    std::optional<std::string> caption;
};
MsgBarState gMsgBar;

// Takes off blanks only; tabs stay. Text made of nothing but blanks gives an empty string, which
// FnbParseName rejects.
std::string TrimBlanks(const std::string& s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string::npos) {
        return {};
    }
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

bool EndsInTmp(const std::string& name) {
    if (name.size() < 3) {
        return false;
    }
    const std::string tail = name.substr(name.size() - 3);
    for (std::size_t i = 0; i < 3; ++i) {
        // Clearing bit 0x20 turns a lower-case ASCII letter into its capital, so "tmp" and "Tmp"
        // match as well. No dot is required: "WORKTMP" passes too.
        if ((tail[i] & ~0x20) != "TMP"[i]) {
            return false;
        }
    }
    return true;
}

bool IsDirectory(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

} // namespace

void FnbInit() {
    if (gInitialized) {
        Status = STATUS_ALREADY_INITIALIZED;
        return;
    }
    gInitialized = true;
    if (LogTracePackage) {
        LobWrite(VersionBanner("filename.cpp", FILENAME_VERSION) + CRLF + " " +
                 VersionBanner("filename.h", FILENAME_VERSION) + CRLF + " " +
                 VersionBanner("status.h", FILENAME_VERSION));
    }
    // Asks first, so FnbInit works whether or not StbInit has run before it.
    if (!StbIsInitialized()) {
        StbInit();
    }
}

void FnbParseName(const std::string& File, std::string& Drive, std::string& Path, std::string& Base,
                  std::string& Ext) {
    if (LogTracePackage) {
        LobWrite("->FnbParseName");
        LobWrite("File=" + File);
    }
    // Works on a trimmed copy, so File may be the same string as one of the outputs cleared below.
    std::string s = TrimBlanks(File);
    if (s.empty()) {
        RaisePackageError("FnbParseName", STATUS_INVALID_ARGUMENT);
    }
    Drive.clear();
    Path.clear();
    Base.clear();
    Ext.clear();
    // The parts come off from the left, and each search sees only what remains. "C:\v1.2\readme"
    // gives Drive "C:", Path "\v1.2\", Base "readme" and no Ext, because the dot in the directory
    // is gone before the dot search starts.
    if (const auto colon = s.find(':'); colon != std::string::npos) {
        Drive = s.substr(0, colon + 1);
        s.erase(0, colon + 1);
    }
    if (const auto sep = s.find_last_of("\\/"); sep != std::string::npos) {
        Path = s.substr(0, sep + 1);
        s.erase(0, sep + 1);
    }
    // The last dot counts and stays with Ext: "a.tar.gz" gives "a.tar" and ".gz", while ".profile"
    // gives an empty Base.
    if (const auto dot = s.rfind('.'); dot != std::string::npos) {
        Base = s.substr(0, dot);
        Ext = s.substr(dot);
    } else {
        Base = s;
    }
    if (LogTracePackage) {
        LobWrite(" Drive/Path/Base/Ext=|" + Drive + "|" + Path + "|" + Base + "|" + Ext + "|");
        LobWrite("<-FnbParseName");
    }
}

void FnbFitName(std::string& FileName, std::int16_t Size) {
    const TraceScope trace(TraceCategory::App, "FnbFitName");
    if (LogTraceApp) {
        LobWrite("FileName=|" + FileName + "|" + CRLF + " Size=" + StrNum(Size));
    }
    // A negative Size counts as 0, which empties the name.
    const auto size = static_cast<std::size_t>(Size < 0 ? 0 : Size);
    if (FileName.size() <= size) {
        // unchanged
    } else if (size <= ELLIPSIS_LENGTH) {
        // With three characters or fewer there is no room for anything beside the dots, so the
        // result is empty.
        FileName.clear();
    } else {
        std::string drive;
        std::string path;
        std::string base;
        std::string ext;
        FnbParseName(FileName, drive, path, base, ext);
        const std::string name = base + ext;
        if (drive.size() + ELLIPSIS_LENGTH > size) {
            FileName = (drive + ELLIPSIS).substr(0, size);
        } else if (drive.size() + ELLIPSIS_LENGTH + name.size() > size) {
            // No directory fits, so the end of the name is cut: Size 10 turns
            // "C:\src\customer.frm" into "C:...custo".
            FileName = (drive + ELLIPSIS + name).substr(0, size);
        } else {
            // The tests above keep this subtraction from going below zero. Directories are kept
            // whole from the left, up to the last separator within room. For
            // "C:\project\source\main.frm" and Size 24, room is 24 - 2 - 3 - 8 = 11; the separator
            // at index 8 sets keep to 9 and the result is "C:\project\...main.frm", 22 characters.
            const std::size_t room = size - drive.size() - ELLIPSIS_LENGTH - name.size();
            std::size_t keep = 0;
            for (std::size_t i = 0; i < path.size() && i < room; ++i) {
                if (path[i] == '\\' || path[i] == '/') {
                    keep = i + 1;
                }
            }
            FileName = drive + path.substr(0, keep) + ELLIPSIS + name;
        }
    }
    if (LogTraceApp) {
        LobWrite("FileName=|" + FileName + "|");
    }
}

bool fblnFileExists(const std::string& fileName) {
    const TraceScope trace(TraceCategory::App, "fblnFileExists");
    struct stat st {};
    return !fileName.empty() && ::stat(fileName.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string fsGetWinDir(bool withSlash) {
    const TraceScope trace(TraceCategory::App, "fsGetWinDir");
    std::string dir = ProfileDirectory();
    // An unknown directory stays empty; a lone "/" would name the root.
    if (withSlash && !dir.empty()) {
        dir += "/";
    }
    return dir;
}

void sbFileNameFromDir(const std::string& fullName, std::string& fileName, std::string& directory) {
    const TraceScope trace(TraceCategory::App, "sbFileNameFromDir");
    // Unlike FnbParseName, this neither trims blanks nor splits off a drive: "C:main.bas" is all
    // file name. fullName is read again after fileName has been set, so the two must be different
    // strings.
    const auto sep = fullName.find_last_of("\\/");
    if (sep == std::string::npos) {
        fileName = fullName;
        directory.clear();
    } else {
        fileName = fullName.substr(sep + 1);
        directory = fullName.substr(0, sep + 1);
    }
}

void sbKillTemp(std::int16_t index, std::string& tempName1, std::string& tempName2,
                bool& tempsPresent) {
    const TraceScope trace(TraceCategory::App, "sbKillTemp");
    // Cleared ahead of the index test, so a negative index resets them too.
    Reason = 0;
    Status = 0;
    if (index < 0) {
        return;
    }
    for (std::string* name : {&tempName1, &tempName2}) {
        std::string trimmed = *name;
        // Padding at the end would hide the TMP ending from the test below and would not belong to
        // the name on disk.
        while (!trimmed.empty() && (trimmed.back() == '\0' || trimmed.back() == ' ')) {
            trimmed.pop_back();
        }
        if (EndsInTmp(trimmed)) {
            ::unlink(trimmed.c_str()); // errors ignored: the file may be gone already
        }
        name->clear();
    }
    tempsPresent = false;
}

void sbMsgBar(const std::string& message, bool wait) {
    Host& host = CurrentHost();
    if (gMsgBar.hostGeneration != HostGeneration()) {
        gMsgBar = MsgBarState{HostGeneration(), {}};
    }
    // An unset caption equals no string, not even an empty one, so a new host gets its first
    // message whatever it is. Returning ahead of the trace scope keeps repeated texts out of the
    // trace.
    if (gMsgBar.caption == message) {
        return;
    }
    const TraceScope trace(TraceCategory::App, "sbMsgBar");
    if (message.empty()) {
        gMsgBar.caption = READY;
    } else if (wait) {
        // The caption keeps its storage: progress sets it a few hundred times a file.
        if (!gMsgBar.caption) {
            gMsgBar.caption.emplace();
        }
        gMsgBar.caption->assign(message).append(PLEASE_WAIT);
    } else {
        gMsgBar.caption = message;
    }
    host.StatusLine(*gMsgBar.caption);
}

std::string fsGetTempFileName() {
    const TraceScope trace(TraceCategory::App, "fsGetTempFileName");
    const char* env = std::getenv("TMPDIR");
    // TMPDIR counts only if it names an existing directory; unset, empty or wrong, it gives way to
    // /tmp.
    std::string dir = env != nullptr && IsDirectory(env) ? std::string(env) : DEFAULT_TEMP_DIR;
    // A lone "/" is kept here and dropped in the pattern, so the join has a single slash either
    // way: "/tmp/" leads to "/tmp/TQXXXXXX.TMP".
    while (dir.size() > 1 && dir.back() == '/') {
        dir.pop_back();
    }
    const std::string pattern =
        (dir == "/" ? std::string() : dir) + "/" + TEMP_FILE_PREFIX + "XXXXXX" + TEMP_FILE_SUFFIX;
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    // mkstemps wants the six X right before a suffix of this length, 4 for ".TMP", and overwrites
    // them in place, hence the writable copy.
    const int suffixLength = static_cast<int>(std::char_traits<char>::length(TEMP_FILE_SUFFIX));
    const int fd = ::mkstemps(name.data(), suffixLength); // mode 0600, never an existing file
    if (fd < 0) {
        Status = STATUS_CANNOT_PROCESS;
        Reason = static_cast<std::int16_t>(VbErrorFromErrno(errno, pattern));
        return {};
    }
    ::close(fd);
    // The empty file stays on disk and keeps the name taken until the caller deletes it, for
    // instance through sbKillTemp.
    return name.data();
}

} // namespace sprucer
