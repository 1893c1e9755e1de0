/*
 * Reads a Visual Basic project file and sorts its lines into source files found on disk and other
 * entries that are merely listed. ReadProjectFile loads the bytes, takes each line apart by its
 * key, and hands file names to ResolveProjectName, which turns a Windows-style name into an
 * existing path. A name that cannot be resolved is reported to the user and listed with the
 * others, so one lost source does not fail the whole project. The helpers fold ASCII letters only;
 * other bytes must match exactly.
 */
#include "app/project_file.h"

#include "support/text_lines.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <dirent.h>

#include "app/app_texts.h"
#include "engine/options.h"
#include "support/host.h"
#include "support/log.h"
#include "support/vb_error.h"

namespace sprucer {

namespace {

// stat follows symbolic links, so a link to a regular file passes too.
bool IsRegularFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool IsDirectory(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool Exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

char LowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsIgnoringAsciiCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (LowerAscii(a[i]) != LowerAscii(b[i])) {
            return false;
        }
    }
    return true;
}

// An empty dir stands for the current directory and leaves the name relative; a dir of "/" does
// not get a second slash.
std::string Join(const std::string& dir, const std::string& name) {
    if (dir.empty()) {
        return name;
    }
    if (dir.back() == '/') {
        return dir + name;
    }
    return dir + "/" + name;
}

// The single entry of dir whose name equals name ignoring ASCII case; "" when there is none
// or more than one (a project written on Windows cannot tell them apart).
std::string FindIgnoringCase(const std::string& dir, const std::string& name) {
    // An empty dir has to become "." here, since opendir needs a real name.
    DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
    if (d == nullptr) {
        return {};
    }
    std::string found;
    int matches = 0;
    while (const dirent* e = ::readdir(d)) {
        const std::string entry = e->d_name;
        if (entry == "." || entry == "..") {
            continue;
        }
        if (EqualsIgnoringAsciiCase(entry, name)) {
            found = entry;
            ++matches;
        }
    }
    ::closedir(d);
    return matches == 1 ? found : std::string{};
}

// Empty components vanish, so "a//b/" gives a and b, and a leading slash leaves no trace. The
// caller has to remember whether the path was absolute.
std::vector<std::string> SplitComponents(const std::string& path) {
    std::vector<std::string> parts;
    std::string cur;
    for (char c : path) {
        if (c == '/') {
            if (!cur.empty()) {
                parts.push_back(cur);
            }
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.empty()) {
        parts.push_back(cur);
    }
    return parts;
}

bool HasDriveLetter(const std::string& name) {
    return name.size() >= 2 && name[1] == ':' &&
           ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z'));
}

std::string Trim(const std::string& s) {
    std::size_t b = 0;
    std::size_t e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t')) {
        ++b;
    }
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) {
        --e;
    }
    return s.substr(b, e - b);
}

std::string UpperAscii(std::string s) {
    for (char& c : s) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return s;
}

// Reads a whole regular file; a directory, FIFO or device is refused before it can block.
bool ReadRegularFile(const std::string& path, std::string& bytes, std::string& error) {
    // Without O_NONBLOCK, opening a FIFO that has no writer would wait forever, before its type
    // could be tested.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int err = errno;
        error = VbErrorText(VbErrorFromErrno(err, path));
        return false;
    }
    struct stat st {};
    // Tested on the open descriptor and not on the path, so the file checked is the very file that
    // is read.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        error = VbErrorText(VBERR_BAD_FILE_NAME);
        return false;
    }
    bytes.clear();
    char buf[8192];
    for (;;) {
        const ssize_t got = ::read(fd, buf, sizeof buf);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            // Saved before close, which may overwrite errno.
            const int err = errno;
            ::close(fd);
            error = VbErrorText(VbErrorFromErrno(err, path));
            return false;
        }
        if (got == 0) {
            break;
        }
        bytes.append(buf, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return true;
}

std::vector<std::string> SplitLines(const std::string& bytes) { return SplitTextLines(bytes); }

// The extension of the file-name part, never of a directory: directories may hold dots.
std::string ExtensionAfterFirstDot(const std::string& name) {
    const std::size_t slash = name.find_last_of("\\/");
    const std::string file = slash == std::string::npos ? name : name.substr(slash + 1);
    // The first dot counts and not the last: "Main.frm" gives "frm", but "Main.old.frm" gives
    // "old.frm", which matches neither a plain "frm" in the lists nor a library extension.
    const std::size_t dot = file.find('.');
    return dot == std::string::npos ? std::string{} : file.substr(dot + 1);
}

// The entries of a Visual Basic 5 or 6 project naming a file that has a definition part
// like a form's (user controls, designers, property pages, user documents).
bool IsDesignerKey(const std::string& key) {
    // The keys carry their "=" because ReadProjectFile cuts the key just after it, and the whole
    // key must match, not only its beginning.
    for (const char* k : {"usercontrol=", "designer=", "propertypage=", "userdocument="}) {
        if (EqualsIgnoringAsciiCase(key, k)) {
            return true;
        }
    }
    return false;
}

// Such a file is processed only when the user has named its extension as code or form.
bool InExtensionLists(const std::string& name) {
    const std::string ext = UpperAscii(Trim(ExtensionAfterFirstDot(name)));
    for (const auto* list : {&Options.Files.CodeExt, &Options.Files.FormExt}) {
        for (const std::string& e : *list) {
            // A name without an extension is refused even if a list holds an empty entry.
            if (!ext.empty() && UpperAscii(e) == ext) {
                return true;
            }
        }
    }
    return false;
}

void ReportNotFound(const char* lead, const std::string& name) {
    CurrentHost().MessageBox(std::string(lead) + "\r\n" + name + "\r\n\r\n" + "File Not Found",
                             MsgButtons::Ok, MsgIcon::Exclamation, AppTitle());
}

} // namespace

std::string DirectoryOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    // No slash gives an empty string, meaning the current directory, while "/a.vbp" gives "/" so
    // that the root is not lost.
    if (slash == std::string::npos) {
        return {};
    }
    if (slash == 0) {
        return "/";
    }
    return path.substr(0, slash);
}

// Works in two passes: first the text is reduced to plain components, then each is looked up on
// disk. With projectDir "/work/app" and the name "..\Lib\A.BAS" the components are work, Lib and
// A.BAS; if the disk holds lib/a.bas and no other spelling, the result is "/work/lib/a.bas". An
// empty result means that no regular file could be settled on.
std::string ResolveProjectName(const std::string& projectDir, const std::string& name) {
    std::string n = name;
    for (char& c : n) {
        if (c == '\\') {
            c = '/';
        }
    }
    // A drive letter has no counterpart in a POSIX path, so such a name counts as not found.
    if (n.empty() || HasDriveLetter(n)) {
        return {};
    }
    const bool absolute = n.front() == '/';
    const bool fromRoot = absolute || (!projectDir.empty() && projectDir.front() == '/');

    // Lexical resolution of "." and "..", as Windows does it; ".." never climbs above the
    // root, and leading ".." of a relative project directory are kept.
    std::vector<std::string> parts;
    auto push = [&](const std::string& comp) {
        if (comp == ".") {
            return;
        }
        if (comp == "..") {
            // A ".." removes the component before it, unless that is itself a kept "..": from the
            // relative directory "../x", the name "../../a.bas" becomes "../../a.bas".
            if (!parts.empty() && parts.back() != "..") {
                parts.pop_back();
            } else if (!fromRoot) {
                parts.push_back(comp);
            }
            return;
        }
        parts.push_back(comp);
    };
    if (!absolute) {
        for (const std::string& comp : SplitComponents(projectDir)) {
            push(comp);
        }
    }
    for (const std::string& comp : SplitComponents(n)) {
        push(comp);
    }
    // Nothing left, or a trailing "..", would name a directory and not a file.
    if (parts.empty() || parts.back() == "..") {
        return {};
    }

    std::string cur = fromRoot ? "/" : "";
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::string& comp = parts[i];
        std::string next = Join(cur, comp);
        // The exact spelling wins. The directory is searched only when that is missing, so two
        // names differing just in case cause no doubt if one of them matches exactly.
        if (comp != ".." && !Exists(next)) {
            const std::string match = FindIgnoringCase(cur, comp);
            if (match.empty()) {
                return {};
            }
            next = Join(cur, match);
        }
        const bool last = i + 1 == parts.size();
        if (!last && !IsDirectory(next)) {
            return {};
        }
        // Carries the spelling found on disk, so the next component is looked up in the directory
        // that really exists.
        cur = next;
    }
    return IsRegularFile(cur) ? cur : std::string{};
}

ProjectContents ReadProjectFile(const std::string& projectPath) {
    TraceScope trace(TraceCategory::App, "ReadProjectFile");
    ProjectContents result;
    result.projectPath = projectPath;
    std::string bytes;
    // Only a failure to read the project file itself returns with readOk unset and an error text;
    // missing sources found later leave readOk true.
    if (!ReadRegularFile(projectPath, bytes, result.error)) {
        return result;
    }
    result.readOk = true;
    const std::string dir = DirectoryOf(projectPath);

    auto addSource = [&](const std::string& name, const std::string& otherText, const char* lead) {
        const std::string path = ResolveProjectName(dir, name);
        if (path.empty()) {
            ReportNotFound(lead, name);
            result.other.push_back(otherText);
            return;
        }
        // Resolved paths are compared and not the names as written, so "A.bas" and ".\A.bas" count
        // as one file. The first name is the one kept.
        for (const ProjectEntry& e : result.available) {
            if (e.path == path) {
                return; // listed twice: processed once
            }
        }
        result.available.push_back({name, path});
    };

    for (const std::string& line : SplitLines(bytes)) {
        const std::size_t eq = line.find('=');
        if (eq != std::string::npos) {
            const std::string key = line.substr(0, eq + 1);
            std::string lead;
            // Four letters are enough to tell the kinds apart, in any case: "Module=" and
            // "MODULE=" both give "modu". A line shorter than four characters gives a shorter
            // lead, which matches none of them.
            for (std::size_t i = 0; i < 4 && i < line.size(); ++i) {
                lead += LowerAscii(line[i]);
            }
            const std::size_t semi = line.find(';');
            if (lead == "obje") {
                // The text after the semicolon is the control's file name; an object line without
                // one is left out of the list.
                if (semi != std::string::npos) {
                    result.other.push_back(key + line.substr(semi + 1));
                }
            } else if (lead == "refe") {
                // The last "#" before the final character: the reference's description.
                std::size_t hash = std::string::npos;
                if (line.size() >= 2) {
                    // The decrement happens inside the test, so the first index looked at is size
                    // - 2 and the last is 0, without the unsigned counter wrapping inside the
                    // body.
                    for (std::size_t i = line.size() - 1; i-- > 0;) {
                        if (line[i] == '#') {
                            hash = i;
                            break;
                        }
                    }
                }
                result.other.push_back(key +
                                       (hash == std::string::npos ? line : line.substr(hash + 1)));
            } else if (lead == "form" || lead == "clas" || lead == "modu") {
                const std::string f =
                    Trim(semi != std::string::npos ? line.substr(semi + 1) : line.substr(eq + 1));
                addSource(f, key + f, "The following error occured processing");
            } else if (IsDesignerKey(key)) {
                const std::string f =
                    Trim(semi != std::string::npos ? line.substr(semi + 1) : line.substr(eq + 1));
                // A designer file outside the lists is listed without being looked for, so its
                // absence brings up no message.
                if (InExtensionLists(f)) {
                    addSource(f, key + f, "The following error occured processing");
                } else {
                    result.other.push_back(key + f);
                }
            }
            // A line with "=" ends here whether or not its key was recognised, so a setting whose
            // value holds a dot is not mistaken for a file name.
            continue;
        }
        // Without "=", a line is taken for a bare file name if it holds a dot, and is ignored
        // otherwise.
        if (line.find('.') != std::string::npos) {
            const std::string ext = UpperAscii(ExtensionAfterFirstDot(line));
            // Libraries and controls are listed but not processed: "GRID.VBX" goes to the other
            // entries, while "MAIN.FRM" is resolved as a source.
            if (ext == "DLL" || ext == "VBX" || ext == "VBR" || ext == "OCX") {
                result.other.push_back(line);
            } else {
                addSource(Trim(line), line, "The following error occurred processing");
            }
        }
    }
    return result;
}

} // namespace sprucer
