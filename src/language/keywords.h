// The keyword table: BabInit reads BASICLAN.KEY into the file table once; each dialect gets
// its own table selected from it. Look-ups are binary searches, case-insensitive in ASCII;
// an index is valid only for the dialect that was current when it was found.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sprucer {

struct BabKeyWord {
    char Class = '-'; // "-", "C", "E", "M", "D", "B", "O", "P", "V" or "X"; only "V" matters
    bool ClassOverride = false;
    std::string Dialect; // "*" or the dialect codes, one character each ("4", "34")
    bool Indent = false;
    bool KeepLeadingComments = false;
    bool Outdent = false;
    bool ScanForVerb = false;
    std::string KeyWord; // upper case
};

inline constexpr char KEYWORD_CLASS_VERB = 'V';

// Dialect codes.
inline constexpr const char* DIALECT_VB3 = "3";
inline constexpr const char* DIALECT_VB4 = "4";
inline constexpr const char* DIALECT_UNKNOWN = "?";
inline constexpr const char* DIALECT_ALL = "*"; // keyword entries only

inline constexpr const char* KEYWORD_FILE_NAME = "BASICLAN.KEY";
inline constexpr int KEYWORD_TABLE_START = 700; // upper bound before the file is read
inline constexpr int KEYWORD_TABLE_STEP = 50;

// Makes d ("3" or "4") the current dialect and builds its table; anything else sets
// STATUS_INVALID_ARGUMENT, Reason 1 and raises PACKAGE_ERROR, keeping the previous dialect.
void BuildKeyWordsForDialect(const std::string& d);

// Index of word in the current dialect's table, 0 when it is not a keyword.
void SearchForKeyWord(std::string_view word, std::int16_t& index);
std::int16_t SearchForKeyWord(std::string_view word);
bool BabIsKeyWord(std::string_view word);

// The current dialect's table (element 0 the sentinel, 1..BabKeyWordCount() in use), the
// file table, and the current dialect code (empty before the first build).
const std::vector<BabKeyWord>& BabKeyWords();
std::int16_t BabKeyWordCount();
const std::vector<BabKeyWord>& BabFileKeyWords();
std::int16_t BabFileKeyWordCount();
const std::string& BabCurrentDialect();
std::int16_t BabLetIndex(); // index of LET in the current table, 0 when absent

// The entry for a token's pKeyWord; the blank sentinel for 0 or an index out of range.
const BabKeyWord& BabKeyWordAt(std::int16_t index);

} // namespace sprucer
