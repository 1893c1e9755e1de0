// Output layout: receives the analysed records of the file being spruced (source model) and
// the options; produces each code or form record's output text, writing the lines it splits
// off through sbDoEmitLine and its warnings to the run log. Every token keeps its text;
// only indentation and the white space of the tokens the layout moves are rebuilt.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "language/source_model.h"

namespace sprucer {

// Builds the output text of code record n and of the records joined to it (n advances
// past them); writes the lines split off on the way and leaves the last one in text.
// n = -1 resets the per-file layout state (Case depth, one-time warnings) and returns.
void sbOutputSourceRecord(BabIndex& n, std::string& text);
void sbOutputSourceRecord(std::int16_t& n, std::string& text);

// Whether a comment's text ends in " _" (blanks after it aside), so that the next line is
// part of the comment: Visual Basic 4 and later, never under dialect "3".
bool sbCommentContinues(std::string_view commentText);

// Whether record n holds a line number that goes (General.KillNumericLabels) and then only a
// comment: the comment is written as a stand-alone comment line, and removed as one.
bool sbLineNumberLeavesComment(BabIndex n);

// Builds the output text of form-definition record n (its white space kept as read).
void sbOutputFormRecord(BabIndex n, std::string& text);

// Closes a split single-line If with an "End If" standing where its If line stood (level,
// the record's IndentLevel, is taken for the caller's sake); text is the line written, or
// empty when none was due.
void sbEndSplitIf(std::int16_t level, std::string& text);

// Called at most once per sbOutputSourceRecord call, just before the layout writes the
// first line it splits off the statement, so that whatever the driver puts before a
// statement (prologue, blank line, comment block) still lands before all of it. The engine
// flags of the record (mBlockStart, mHeaderLine, ...) are already set when it runs.
// The driver keeps the flags of a continued statement's first record itself: each call
// resets them, and a call for a continuation record describes only that record.
// An empty function removes the hook.
using LayoutBeforeFirstLine = std::function<void()>;
void SetLayoutBeforeFirstLine(LayoutBeforeFirstLine hook);

// Whether code record n, not yet written, starts or ends a control structure as the
// blank-line options see it (the mBlockStart and mBlockEnd its writing will set), so that
// the blank line due before it can go before the comments that lead it.
void sbLineBlockKind(BabIndex n, bool& start, bool& end);

// Whether the record last laid out was split into parts: then the block flags it left are
// those of its last part, which a continuation line's parts decide for the whole statement.
bool sbLastRecordSplit();
// For tests: off sends every record of a file whose options split or join anything the
// long way through the layout, which must write the same.
void SetLayoutPlainLaneOff(bool off);

} // namespace sprucer
