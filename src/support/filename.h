// File names: splitting a path into drive, directory, base name and extension, fitting a
// long name into a width with "...", and the small file-set helpers (does a file exist,
// the profile directory, name and directory of a path, temporary files, the status line).
// Both "\" and "/" separate directories; paths built here use "/".
#pragma once

#include <cstdint>
#include <string>

namespace sprucer {

inline constexpr const char* FILENAME_VERSION = "1.0";
inline constexpr const char* TEMP_FILE_PREFIX = "TQ";
inline constexpr const char* TEMP_FILE_SUFFIX = ".TMP";

void FnbInit();
// Drive + Path + Base + Ext is File without its surrounding blanks. A blank File:
// Status = STATUS_INVALID_ARGUMENT, PACKAGE_ERROR raised.
void FnbParseName(const std::string& File, std::string& Drive, std::string& Path, std::string& Base,
                  std::string& Ext);
// Shortens FileName to at most Size characters, keeping the name and putting "..." where
// directories were left out.
void FnbFitName(std::string& FileName, std::int16_t Size);

// A regular file, after following links; directories, FIFOs and devices are not files.
bool fblnFileExists(const std::string& fileName);
// The profile directory, with or without its trailing "/" (case kept).
std::string fsGetWinDir(bool withSlash);
// File name = what follows the last "\" or "/"; directory = the rest, separator included.
void sbFileNameFromDir(const std::string& fullName, std::string& fileName, std::string& directory);

// Deletes a project file's two temporary files (only names ending in TMP, any case), then
// clears both names and the flag that says they are present. Nothing happens for a negative
// index. The caller closes its open input and output first. Never raises; Status and Reason
// are cleared.
void sbKillTemp(std::int16_t index, std::string& tempName1, std::string& tempName2,
                bool& tempsPresent);

// Shows a message on the host's status line: "Ready" for an empty message, the message +
// ", please wait ..." when wait is true. Repeating the shown text changes nothing.
void sbMsgBar(const std::string& message, bool wait);

// A new empty file "TQ" + random + ".TMP" in $TMPDIR (or /tmp), created with mode 0600 so
// that nobody else can read or replace it. Returns its path; on failure "" with
// Status = STATUS_CANNOT_PROCESS and Reason = the run-time error number.
std::string fsGetTempFileName();

} // namespace sprucer
