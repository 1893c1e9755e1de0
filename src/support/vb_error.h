// Visual Basic run-time error numbers for file errors: maps an errno value onto the number
// and text the Visual Basic run time would have given, so messages and Status checks read
// the same on every platform. Every number has a text; unknown numbers get a generic one.
#pragma once

#include <string>

#include "support/status.h"

namespace sprucer {

inline constexpr int VBERR_BAD_FILE_NAME_OR_NUMBER = 52;
inline constexpr int VBERR_FILE_NOT_FOUND = 53;
inline constexpr int VBERR_BAD_FILE_MODE = 54;
inline constexpr int VBERR_FILE_ALREADY_OPEN = 55;
inline constexpr int VBERR_DEVICE_IO = 57;
inline constexpr int VBERR_FILE_ALREADY_EXISTS = 58;
inline constexpr int VBERR_DISK_FULL = 61;
inline constexpr int VBERR_INPUT_PAST_END = 62;
inline constexpr int VBERR_BAD_FILE_NAME = 64;
inline constexpr int VBERR_TOO_MANY_FILES = 67;
inline constexpr int VBERR_DEVICE_UNAVAILABLE = 68;
inline constexpr int VBERR_PERMISSION_DENIED = 70;
inline constexpr int VBERR_DISK_NOT_READY = 71;
inline constexpr int VBERR_RENAME_ACROSS_DRIVES = 74;
inline constexpr int VBERR_PATH_FILE_ACCESS = 75;
inline constexpr int VBERR_PATH_NOT_FOUND = 76;

// The file errors are the numbers 52..76; handlers treat that range alike.
inline constexpr int VBERR_FIRST_FILE_ERROR = 52;
inline constexpr int VBERR_LAST_FILE_ERROR = 76;
bool VbIsFileError(int number);

// errno -> run-time error number. ENOENT is "File not found" unless path is given and its
// directory does not exist, which is "Path not found".
int VbErrorFromErrno(int err, const std::string& path = {});

// The run-time error text for a number ("File not found", "Permission denied", ...).
std::string VbErrorText(int number);

// A RuntimeError for a failed file operation: number and text from errno.
RuntimeError VbFileError(const char* procedure, int err, const std::string& path = {});

} // namespace sprucer
