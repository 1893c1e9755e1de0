// Sprucer's INI engine, with the behaviour of the Windows profile functions: sections and
// keys match in any ASCII case, a missing file, section or key yields the default, a read
// returns at most bufferSize - 1 characters. A write keeps every other line (comments
// included), creates what is missing and replaces the file atomically; every line it
// writes ends in CR LF. Bytes are never transcoded.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace sprucer {

// The value of [section] key in the file at path, cut to bufferSize - 1 characters.
// Returns the number of characters in value, or -1 when the file exists but cannot be read
// (value is then the default, cut the same way).
long IniGetString(const std::string& path, std::string_view section, std::string_view key,
                  const std::string& defaultValue, std::string& value, std::size_t bufferSize);

// Sets [section] key=value in the file at path. Refuses (returns false, error says why)
// a section, key or value holding CR, LF or NUL, a key holding "=" or starting with ";" or
// "[", a section holding "]", and an empty section or key. A path that is a symbolic link
// is written through to its target; the file keeps its permissions.
bool IniWriteString(const std::string& path, std::string_view section, std::string_view key,
                    std::string_view value, std::string* error = nullptr);

struct IniEntry {
    std::string section;
    std::string key;
    std::string value;
};

// Sets every entry, in order, with one read and one replacement of the file: all or
// nothing. Refuses (nothing written) when any entry would be refused by IniWriteString.
bool IniWriteStrings(const std::string& path, const std::vector<IniEntry>& entries,
                     std::string* error = nullptr);

bool IniEqualNoCase(std::string_view a, std::string_view b);

} // namespace sprucer
