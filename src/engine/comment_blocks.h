// Comment blocks: reads a block from its definition file, fills in the placeholders, lets
// the user edit or skip it in the host's comment-block window and writes it as one output
// item. A definition file that cannot be read ends the file's run, never the program.
#pragma once

#include <string>

namespace sprucer {

// The host's comment-block window is in use for the current file (closed by finish).
extern bool mBlockWindowOpen;
extern bool gInsertingBlock;
// The user chose Skip for the last block.
extern bool gBlockCancelled;

// Block kinds.
inline constexpr const char* BLOCK_MODULE = "M";
inline constexpr const char* BLOCK_USER_PROC = "U";
inline constexpr const char* BLOCK_EVENT_PROC = "E";

// The editor's default definition file names, in the program directory.
inline constexpr const char* MODULE_BLOCK_FILE = "CMTMOD.DEF";
inline constexpr const char* USER_PROC_BLOCK_FILE = "CMTUDP.DEF";
inline constexpr const char* EVENT_PROC_BLOCK_FILE = "CMTEVT.DEF";

// The context shown around the insertion point: the record and two either side.
inline constexpr int BLOCK_CONTEXT_LINES = 5;
inline constexpr const char* BLOCK_CONTEXT_MARK = ">> ";
inline constexpr const char* BLOCK_CONTEXT_INDENT = "     ";

// kind "U" (user-defined procedure) or "E" (event procedure, Control_Event) for mCurProc.
void sbCommentBlockProcType(std::string& kind, bool flag = false);

// Replaces the placeholders (@User, @Company, @Module, @Procedure, @Date, @Ask) in text in
// one scan from left to right; what a replacement inserts is never scanned again.
void sbParseCommentLine(std::string& text);

// Shows and inserts one block of kind "M", "U" or "E"; with finish = true closes the
// window instead. When the definition file cannot be read it says so, switches that kind
// off for the rest of the run and sets Status (STATUS_NOT_FOUND, Reason 53) so the driver
// ends the file's run; it returns false then, true otherwise.
bool sbCommentBlockInsert(const std::string& kind, bool finish, const std::string& recordText = {});

// Forgets the definition files read for the current file; the next insert of each kind
// reads its file again (sbResetFileState calls it for every file).
void sbCommentBlocksForget();

// The whole definition file with every line end made CR LF; false when it cannot be read.
bool fblnReadCommentDefinition(const std::string& path, std::string& text);
// Every CR LF, lone LF and lone CR of text as CR LF.
std::string fsCrLfLineEnds(const std::string& text);
// The built-in default block of a kind ("M", or "U"/"E", which share one), CR LF joined.
std::string fsDefaultCommentBlock(const std::string& kind);

// The date @Date stands for, mm-dd-yyyy; "" (the default) means today.
void sbSetCommentBlockDate(const std::string& date);

} // namespace sprucer
