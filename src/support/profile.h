// Profile access: strings, logical values ("Yes"/"No") and word lists read from WIN.INI or a
// private profile and written to the private one, over Sprucer's INI engine. A file name
// without "/" is looked up in the profile directory. A missing file, section or key gives
// the default; a read returns at most 499 characters.
#pragma once

#include "support/ini_file.h"

#include <cstdint>
#include <string>
#include <vector>

namespace sprucer {

inline constexpr std::size_t PROFILE_BUFFER_SIZE = 500; // 499 characters + terminator
inline constexpr std::int16_t VB_TRUE = -1;
inline constexpr std::int16_t VB_FALSE = 0;
inline constexpr const char* WIN_INI = "WIN.INI";
inline constexpr const char* PROFILE_VERSION = "1.0";

void IfbInit();
bool IfbIsInitialized();

void IfbGetString(const std::string& App, const std::string& Key, const std::string& Default,
                  std::string& Value);
void IfbGetStringPrivate(const std::string& App, const std::string& Key, const std::string& Default,
                         std::string& Value, const std::string& file);

// Truth values are -1 / 0; a value reads false exactly when it is "NO" or "0" in any case.
std::int16_t IfbGetLogical(const std::string& App, const std::string& Key, std::int16_t Default);
std::int16_t IfbGetLogicalPrivate(const std::string& App, const std::string& Key,
                                  std::int16_t Default, const std::string& file);

// Words at 1..count as StbExtractAllWords gives them (an empty value: one empty word).
void IfbGetWords(const std::string& App, const std::string& Key, const std::string& Default,
                 std::vector<std::string>& words);
void IfbGetWordsPrivate(const std::string& App, const std::string& Key, const std::string& Default,
                        std::vector<std::string>& words, const std::string& file);

// Writes replace the file atomically and keep its other lines. A value holding CR, LF or
// NUL is refused: Status = STATUS_WRITE_FAILED, PACKAGE_ERROR raised, file untouched.
void IfbWriteStringPrivate(const std::string& App, const std::string& Key, const std::string& Value,
                           const std::string& file);
void IfbWriteLogicalPrivate(const std::string& App, const std::string& Key, std::int16_t Value,
                            const std::string& file);
// Elements from index 0 to the end, trimmed, joined by single blanks.
std::string IfbWordsText(const std::vector<std::string>& words);
void IfbWriteWordsPrivate(const std::string& App, const std::string& Key,
                          const std::vector<std::string>& words, const std::string& file);

// Many keys in one replacement of the file, in order; values are trimmed as
// IfbWriteStringPrivate trims them. All or nothing: one refused entry writes none.
void IfbWriteEntriesPrivate(const std::vector<IniEntry>& entries, const std::string& file);

// The path a profile name stands for: a name without "/" lies in the profile directory;
// "" when there is no profile directory (reads then give defaults, writes fail).
std::string IfbProfilePath(const std::string& file);

} // namespace sprucer
