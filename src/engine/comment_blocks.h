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

// kind "U" (user-defined procedure) or "E" (event procedure, Control_Event) for mCurProc.
void sbCommentBlockProcType(std::string& kind, bool flag = false);

// Replaces the placeholders (@User, @Company, @Module, @Procedure, @Date, @Ask) in text.
void sbParseCommentLine(std::string& text);

// Shows and inserts one block of kind "M", "U" or "E"; with finish = true closes the
// window instead. When the definition file cannot be read it says so, switches that kind
// off for the rest of the run and sets Status (STATUS_NOT_FOUND) so the driver ends the
// file's run; it returns false then, true otherwise.
bool sbCommentBlockInsert(const std::string& kind, bool finish,
                          const std::string& recordText = {});

} // namespace sprucer
