// The source-file buffer of the viewer: receives a file path and page requests; builds the
// table of line ends once, in chunks, finds where the code of a form file starts, and returns
// one page of bytes at a time. It never reads outside its table and never divides by zero.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace sprucer {

// Counters shared with the viewer.
extern std::int32_t LinesPerPage; // lines in a page, set by the viewer (taken as >= 1)
extern std::int32_t TotalLines;   // lines of the open file
extern std::int32_t PageTop;      // first line of the page returned last
extern std::int32_t CurrentLine;  // the viewer's current line, also the scroll position
extern std::int32_t CodeStart;    // first line of code: after a form definition, else 1
extern std::int32_t SavedCaret;   // caret offset the viewer restores after a page change
extern std::int32_t CaretRow;     // the viewer's caret row; put back to 1 for a new file

// The file is scanned in pieces of at most this many bytes.
inline constexpr std::int32_t SOURCE_CHUNK_SIZE = 32000;
// Before the table is built, the line count is guessed at this many bytes a line.
inline constexpr std::int32_t ESTIMATED_BYTES_PER_LINE = 40;
// The table grows by this many entries at a time.
inline constexpr std::int32_t LINE_TABLE_STEP = 50;

// Page requests of fsBetBuffer.
inline constexpr std::int16_t PAGE_FIRST = 1;
inline constexpr std::int16_t PAGE_LINE_UP = 2;
inline constexpr std::int16_t PAGE_LINE_DOWN = 3;
inline constexpr std::int16_t PAGE_UP = 4;
inline constexpr std::int16_t PAGE_DOWN = 5;
inline constexpr std::int16_t PAGE_AT_CURRENT = 6;
inline constexpr std::int16_t PAGE_CODE_START = 7;

// Closes any open file, opens path and builds its line table. False (Status
// STATUS_NOT_FOUND, Reason 53) when it cannot be opened; the buffer is then an empty file.
bool sbGetFile(const std::string& path);
// Closes the file and empties the table; never fails.
void sbCloseFile();
// The bytes of the requested page (line ends as in the file), moving PageTop, CurrentLine
// and SavedCaret as the request says. Unknown codes return the page at PageTop.
std::string fsBetBuffer(std::int16_t request);
// Builds the line table of the open file (sbGetFile calls it).
void sbSetPointers();
// One line of a form definition: "Begin ..." opens a block, "End" closes one. depth is -1
// before the first "Begin "; returns true when this line closes the outermost block.
bool sbSearchForCode(std::int16_t& depth, std::string_view line);

// Whether the viewer's scroll bar is on: off when the whole file fits one page.
bool fblnScrollBarEnabled();
// Entry k of the line table: byte position (1-based) of the last byte of line k's line
// end, or of its last byte when it has none. Below 1: 0; above TotalLines: the last entry.
std::int32_t fnLineEnd(std::int32_t k);
// Length in bytes of the open file (0 when none).
std::int32_t fnBufferFileLength();

} // namespace sprucer
