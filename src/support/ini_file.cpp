/*
 * Reads and changes "key=value" entries in Windows-style profile files. Both directions load the
 * whole file, split it into lines and recognize sections and keys with the same helpers, so what
 * is written is found again under the same rules. A write checks its entries, edits the lines in
 * memory and replaces the file through a temporary one, which leaves unrelated lines and their
 * order alone. Nothing is cached between calls, so each one sees the file as it is on disk at that
 * moment.
 */
#include "support/ini_file.h"

#include "support/text_lines.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "support/vb_error.h"

namespace sprucer {

namespace {

constexpr const char* CRLF = "\r\n";
// Ends the walk through links that point at each other in a circle.
constexpr int MAX_LINK_DEPTH = 40;
constexpr mode_t NEW_FILE_MODE = 0666; // narrowed by the umask, like any created file

// Spaces and tabs around names and values do not count, as in Windows profiles.
std::string_view Trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = s.find_last_not_of(" \t");
    return s.substr(first, last - first + 1);
}

// Maps ASCII capitals only and ignores the locale, so other bytes, such as those of accented UTF-8
// letters, must match exactly.
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr std::string_view UTF8_BOM = "\xEF\xBB\xBF";

// A file saved by an editor that marks UTF-8 starts with a byte-order mark; it is not part
// of the first section's name, and stays in the file when it is written back.
std::string_view WithoutBom(const std::vector<std::string>& lines, std::size_t i) {
    // The result is a view into lines[i] and is valid only while that string is unchanged.
    std::string_view line = lines[i];
    if (i == 0 && line.substr(0, UTF8_BOM.size()) == UTF8_BOM) {
        line.remove_prefix(UTF8_BOM.size());
    }
    return line;
}

std::vector<std::string> SplitLines(const std::string& bytes) { return SplitTextLines(bytes); }

// The section name of a "[name]" line, or false.
bool SectionOf(std::string_view line, std::string_view& name) {
    const std::string_view t = Trim(line);
    if (t.empty() || t.front() != '[') {
        return false;
    }
    // Text after the first "]" is ignored, and a missing "]" lets the name run to the end of the
    // line: "[ intl ] x" and "[intl" both give "intl".
    const auto close = t.find(']');
    name = Trim(t.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
    return true;
}

// The key of a "key=value" line, or false for comments and other lines.
bool KeyOf(std::string_view line, std::string_view& key, std::string_view& value) {
    const std::string_view t = Trim(line);
    if (t.empty() || t.front() == ';') {
        return false;
    }
    // The first "=" divides, so "a=b=c" has key "a" and value "b=c". A line such as "[a=b]" would
    // pass as a key here, which is why callers try SectionOf first.
    const auto eq = t.find('=');
    if (eq == std::string_view::npos) {
        return false;
    }
    key = Trim(t.substr(0, eq));
    value = Trim(t.substr(eq + 1));
    return true;
}

// Windows drops one pair of matching quotes around a value.
std::string_view Unquote(std::string_view value) {
    // The length test keeps a lone quote as it is. Only one pair goes, so blanks inside the quotes
    // survive the earlier trimming.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

// 0: read; ENOENT: no such file (not an error); other errno: unreadable.
int ReadWholeFile(const std::string& path, std::string& bytes) {
    // O_NONBLOCK keeps the open from waiting on a FIFO without a writer, and O_NOCTTY keeps a
    // terminal from becoming the controlling one; neither matters for the regular files accepted
    // below.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        return errno;
    }
    struct stat st {};
    // Checks the opened descriptor, not the path, so the test and the reads concern the same file.
    // Anything but a regular file is reported as EISDIR.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return EISDIR;
    }
    bytes.clear();
    char buffer[8192];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            // Saved first, because close may change errno.
            const int err = errno;
            ::close(fd);
            return err;
        }
        if (n == 0) {
            break;
        }
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return 0;
}

// Gives a name usable for opening or joining: "app.ini" gives ".", "/app.ini" gives "/",
// "/etc/app.ini" gives "/etc".
std::string DirectoryOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Follows symbolic links so that the write replaces the target, not the link.
std::string ResolveLinks(const std::string& path) {
    std::string current = path;
    for (int depth = 0; depth < MAX_LINK_DEPTH; ++depth) {
        struct stat st {};
        // A path that does not exist ends the walk too, so a link to a missing file leads to that
        // file being created.
        if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            return current;
        }
        // Some links report a size of 0, hence the fallback length. readlink adds no NUL, so the
        // text is built from the returned count.
        std::vector<char> target(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 2);
        const ssize_t n = ::readlink(current.c_str(), target.data(), target.size() - 1);
        if (n < 0) {
            return current;
        }
        std::string next(target.data(), static_cast<std::size_t>(n));
        // A relative target is relative to the link's own directory: "/etc/a.ini" pointing to
        // "b.ini" continues at "/etc/b.ini".
        if (next.empty() || next.front() != '/') {
            next.insert(0, DirectoryOf(current) + "/");
        }
        current = next;
    }
    return current;
}

bool HasLineBreakOrNul(std::string_view s) {
    // The explicit length 3 is needed because the NUL would otherwise end the set of characters.
    return s.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

// Returns false so that callers can report and leave in one statement; error may be null when the
// text is not wanted.
bool Fail(std::string* error, const std::string& text) {
    if (error != nullptr) {
        *error = text;
    }
    return false;
}

bool WriteAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        // write may take only part of the data, so each round continues after the bytes already
        // accepted.
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

mode_t CreationMode() {
    // The umask can be read only by setting it, so the next call puts the old value back. A mask
    // of 022 gives 0666 & ~022 = 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return NEW_FILE_MODE & ~mask;
}

} // namespace

bool IniEqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i])) {
            return false;
        }
    }
    return true;
}

long IniGetString(const std::string& path, std::string_view section, std::string_view key,
                  const std::string& defaultValue, std::string& value, std::size_t bufferSize) {
    // bufferSize counts a terminating NUL, as in the Windows call: size 5 cuts "metric" to "metr"
    // and the result is 4. The default is cut the same way.
    const std::size_t limit = bufferSize > 0 ? bufferSize - 1 : 0;
    value = defaultValue.substr(0, limit);
    std::string bytes;
    const int err = ReadWholeFile(path, bytes);
    // A missing file is an ordinary case and yields the default. Other read errors return -1, with
    // the default still in value.
    if (err == ENOENT || err == ENOTDIR) {
        return static_cast<long>(value.size());
    }
    if (err != 0) {
        return -1;
    }
    const std::string_view wantedSection = Trim(section);
    const std::string_view wantedKey = Trim(key);
    bool inSection = false;
    const std::vector<std::string> lines = SplitLines(bytes);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = WithoutBom(lines, i);
        std::string_view name;
        if (SectionOf(line, name)) {
            if (inSection) {
                break; // only the first section of that name counts
            }
            inSection = IniEqualNoCase(name, wantedSection);
            continue;
        }
        std::string_view k;
        std::string_view v;
        if (inSection && KeyOf(line, k, v) && IniEqualNoCase(k, wantedKey)) {
            value = std::string(Unquote(v).substr(0, limit));
            break;
        }
    }
    return static_cast<long>(value.size());
}

namespace {

// Why entry cannot be written, or "" when it can.
std::string RefusalOf(const IniEntry& entry) {
    const std::string_view sectionName = Trim(entry.section);
    const std::string_view keyName = Trim(entry.key);
    // Names are judged as trimmed, the form in which they are written and compared.
    if (sectionName.empty() || keyName.empty()) {
        return "empty section or key name";
    }
    if (HasLineBreakOrNul(entry.section) || HasLineBreakOrNul(entry.key) ||
        HasLineBreakOrNul(entry.value)) {
        return "a line break or NUL in a section, key or value";
    }
    // Each of these would be read differently later: "]" ends a section name early, "=" ends a key
    // early, and a key starting with ";" or "[" would turn its line into a comment or a section.
    if (sectionName.find(']') != std::string_view::npos ||
        keyName.find('=') != std::string_view::npos || keyName.front() == ';' ||
        keyName.front() == '[') {
        return "a section or key name that would not read back";
    }
    return {};
}

// Sets [section] key=value in the lines of a profile: the first section of that name and
// its first line of that key; a missing key goes after the section's last key line, a
// missing section to the end.
void SetInLines(std::vector<std::string>& lines, const IniEntry& entry) {
    const std::string_view sectionName = Trim(entry.section);
    const std::string_view keyName = Trim(entry.key);
    // The value goes in as given, but reading drops outer blanks and one pair of quotes, so a
    // value that must keep its outer blanks needs quotes around it.
    const std::string newLine = std::string(keyName) + "=" + entry.value;
    bool inSection = false;
    std::size_t insertAt = 0; // after the last key line of the section
    bool sectionFound = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string_view name;
        if (SectionOf(WithoutBom(lines, i), name)) {
            if (inSection) {
                break;
            }
            inSection = IniEqualNoCase(name, sectionName);
            if (inSection) {
                sectionFound = true;
                insertAt = i + 1;
            }
            continue;
        }
        if (!inSection) {
            continue;
        }
        std::string_view k;
        std::string_view v;
        if (KeyOf(WithoutBom(lines, i), k, v)) {
            if (IniEqualNoCase(k, keyName)) {
                const bool bom = WithoutBom(lines, i).size() != lines[i].size();
                lines[i] = bom ? std::string(UTF8_BOM) + newLine : newLine;
                return;
            }
            // Moves only past key lines, so blank lines and comments that close a section stay
            // below the new key. Adding y to "[a]", "x=1", "", "[b]" inserts at index 2, right
            // after "x=1".
            insertAt = i + 1;
        }
    }
    if (sectionFound) {
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(insertAt), newLine);
        return;
    }
    // Puts one blank line before the new section, unless the file is empty or already ends in a
    // blank line.
    if (!lines.empty() && !Trim(lines.back()).empty()) {
        lines.emplace_back();
    }
    std::string header(1, '['); // a literal plus a string trips GCC 12's false -Wrestrict
    header.append(sectionName).append(1, ']');
    lines.push_back(std::move(header));
    lines.push_back(newLine);
}

} // namespace

bool IniWriteString(const std::string& path, std::string_view section, std::string_view key,
                    std::string_view value, std::string* error) {
    return IniWriteStrings(path, {IniEntry{std::string(section), std::string(key), std::string(value)}},
                           error);
}

bool IniWriteStrings(const std::string& path, const std::vector<IniEntry>& entries,
                     std::string* error) {
    if (path.empty()) {
        return Fail(error, "no profile file name");
    }
    // All entries are checked before the file is touched, so one bad entry means none is written.
    for (const IniEntry& entry : entries) {
        if (std::string refusal = RefusalOf(entry); !refusal.empty()) {
            return Fail(error, refusal);
        }
    }

    const std::string target = ResolveLinks(path);
    std::string bytes;
    const int err = ReadWholeFile(target, bytes);
    if (err != 0 && err != ENOENT) {
        return Fail(error, VbErrorText(VbErrorFromErrno(err, target)));
    }
    struct stat st {};
    // Records whether there is an old file whose permissions the new one must take over.
    const bool exists = err == 0 && ::stat(target.c_str(), &st) == 0;

    std::vector<std::string> lines = SplitLines(bytes);
    // Entries apply in order to the same lines: a later one can use a section added by an earlier
    // one, and for a repeated key the last value wins.
    for (const IniEntry& entry : entries) {
        SetInLines(lines, entry);
    }

    std::string out;
    for (const std::string& line : lines) {
        out += line;
        out += CRLF;
    }

    // Write beside the target and rename over it, so a failed write leaves the old file.
    std::string temp = target + ".XXXXXX";
    std::vector<char> name(temp.begin(), temp.end());
    name.push_back('\0');
    const int fd = ::mkstemp(name.data());
    if (fd < 0) {
        return Fail(error, VbErrorText(VbErrorFromErrno(errno, target)));
    }
    // mkstemp has replaced the X characters in the buffer; the rename and the clean-up need that
    // real name.
    temp = name.data();
    // mkstemp creates the file with mode 0600, so the intended mode is set explicitly; 07777
    // strips the file type from st_mode.
    const mode_t mode = exists ? (st.st_mode & 07777) : CreationMode();
    // The data is forced to disk before the rename, so that after a crash the name does not lead
    // to a half-written file.
    bool ok = ::fchmod(fd, mode) == 0 && WriteAll(fd, out) && ::fsync(fd) == 0;
    int writeErr = ok ? 0 : errno;
    // close can report a late write error. An earlier error is kept, since it is the cause worth
    // reporting.
    if (::close(fd) != 0 && ok) {
        ok = false;
        writeErr = errno;
    }
    if (ok && ::rename(temp.c_str(), target.c_str()) != 0) {
        ok = false;
        writeErr = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return Fail(error, VbErrorText(VbErrorFromErrno(writeErr, target)));
    }
    // The rename is a change to the directory, so the directory is synced as well. The new content
    // is already in place by then, and a failure here does not change the result.
    const int dirFd = ::open(DirectoryOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

} // namespace sprucer
