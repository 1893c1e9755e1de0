// The run log and the logging lines. Receives the file being spruced and the engine state;
// writes the run log's header and footer in their fixed format, and the entry and exit
// logging lines from the templates in the program directory into the output. A template
// that cannot be read ends the file's run with a message and switches logging off for the
// rest of the run; it never ends the program.
#pragma once

#include <string>
#include <string_view>

namespace sprucer {

inline constexpr const char* RUN_LOG_WARNING =
    "*******WARNING: You should test the spruced product before proceding*******";
inline constexpr const char* RUN_LOG_CANCELED = "Spruce Canceled";
inline constexpr const char* RUN_LOG_FAILED = "Error processing file, File not spruced";

// Lines 1 to 9 of the run log for the input file at path.
void sbRunLogHeader(const std::string& path);
// The closing lines: empty, the failure line when failed, empty, the two line counts.
// (The empty line that ends the output phase is written by the driver.)
void sbRunLogFooter(bool failed);

// Logging-line templates: which 1 = entry, 2 = exit.
inline constexpr int LOG_ENTRY = 1;
inline constexpr int LOG_EXIT = 2;

// The directory the templates are read from: the program directory unless set (tests).
void sbSetLogTemplateDir(const std::string& dir); // "" restores the program directory
std::string fsLogTemplatePath(std::string_view kind, int which);

// Prepares one template line for the procedure mCurProc of the given kind ("Sub",
// "Function" or "Property"): the word "Sub" after End or Exit becomes the kind, then the
// first "@@" becomes the procedure's name.
std::string fsLogTemplateLine(std::string_view line, std::string_view procKind);

// True when an exit template line closes the procedure ("End Sub" after preparation).
bool fblnClosesProcedure(std::string_view preparedLine, std::string_view procKind);

// Forgets the templates read so far, so the next file reads them again (called at the
// start of every file's run).
void sbLogTemplatesForget();

// Writes the template lines of kind "U" or "E" as output items. For exit lines,
// trailingComment (an in-line comment of the replaced end line, with its white space) is
// kept on the last line, and when no template line closes the procedure endLine (the
// statement's own output line, comment included) is written after them with a run-log warning, so the output still
// compiles. Another kind writes "Bad File for Log" to the run log. Returns false when the
// template cannot be read: the message names it, logging is off for the rest of the run and
// Status = STATUS_NOT_FOUND.
bool sbLogInsert(std::string_view kind, int which, std::string_view procKind,
                 std::string_view trailingComment = {}, std::string_view endLine = {});

} // namespace sprucer
