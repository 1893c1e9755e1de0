// The tokenizer: one physical line in, its classified tokens and one record out, appended
// to the file's tables. Every character of the line is kept in Piece or WhiteSpaceLeft;
// a line or file past its limit becomes an invalid-record marker followed by the end record.
#pragma once

#include "language/input_file.h"
#include "language/source_model.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace sprucer {

inline constexpr std::size_t BAB_MAX_LINE_LENGTH = 2048;
inline constexpr BabIndex BAB_WORK_TABLE_UPPER = 2000;                    // work table 0..2000
inline constexpr BabIndex BAB_MAX_LINE_TOKENS = BAB_WORK_TABLE_UPPER - 3; // 1997

// Reasons of a line that ends the file's analysis.
inline constexpr std::int16_t REASON_RECORD_TOO_BIG = -2;
inline constexpr std::int16_t REASON_RECORD_TOO_COMPLEX = -3;
inline constexpr std::int16_t REASON_FILE_TOO_MANY_TOKENS = -4;

// Splits line into raw tokens 1..count of work (sized 0..2000 on return); count >= 1.
// Stops with STATUS_BAD_DATA and returns false once 1997 tokens are held and text remains.
bool ExtractTokens(std::string_view line, std::vector<BabToken>& work, BabIndex& count);

// Classifies tokens 1..count of work against the current dialect, merges ":=" and type
// suffixes, drops continuation marks and removes emptied tokens (token 1 always stays).
void AnalyzeTokens(std::vector<BabToken>& work, BabIndex& count);

// Reads one line and appends its record and tokens (and the end record when the input is
// exhausted or the line was bad). Returns false when the line was bad (STATUS_BAD_DATA);
// at the end of the input sets STATUS_PAST_END and returns true with nothing appended.
bool ReadRecordExtractTokens(BabInputFile& input, BabTables& tables);

// Whether text ends in " _" (blanks after it aside), the mark that continues a line.
bool BabEndsInContinuationMark(std::string_view text);
// Whether a comment's text ends in that mark, so that the next line is more of the
// comment; never in Visual Basic 3.0, which has none.
bool BabCommentContinues(std::string_view comment);

// Per-file tokenizer state, reset with the first record of a file.
void BabResetTokenizerState();
void BabSetInTypeBlock(bool on);
void BabSetInFormDefinitionForTokenizer(bool on);

} // namespace sprucer
