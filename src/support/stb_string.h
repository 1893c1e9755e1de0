// String pieces and words: cuts text at delimiters into a piece record (text, delimiter,
// white space on either side, where to go on), splits text into words, extracts quoted
// bodies and searches positions. Positions are 1-based; 0 means none. Bytes, no transcoding.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sprucer {

inline constexpr std::int32_t STB_WHITESPACE_DELIMITS = 1;
inline constexpr std::int32_t STB_WHITESPACE_TRIM = 2;

// Reason given with STATUS_INVALID_ARGUMENT for a bad index range.
inline constexpr std::int16_t REASON_BAD_RANGE = 23;

inline constexpr const char* STRING_VERSION = "1.0";

struct StbPiece {
    std::string Delim;
    std::int32_t FlagsIn = STB_WHITESPACE_TRIM;
    std::int32_t FlagsOut = 0;
    std::string Piece;
    std::int32_t Rest = 0;
    std::int32_t Start = 1;
    std::int32_t Where = 0;
    std::string WhiteSpaceOnLeft;
    std::string WhiteSpaceOnRight;
};

void StbInit();
bool StbIsInitialized();
void StbInitPiece(StbPiece& piece);
// Elements first..last of pieces (lower bound 0) become the default piece.
void StbInitPieces(std::vector<StbPiece>& pieces, std::int16_t first, std::int16_t last);
void StbGetWhiteSpace(std::string& whiteSpace);
void StbSetWhiteSpace(const std::string& whiteSpace);

void StbExtractString(const std::string& text, StbPiece& piece, const std::string& delimiters);
void StbExtractWord(const std::string& text, std::string& word, StbPiece& piece);
// The one word splitter: words at 1..count, element 0 empty, so words.size() - 1 == count.
void StbExtractAllWords(const std::string& text, std::vector<std::string>& words);
void StbExtractQuoted(const std::string& text, StbPiece& piece);

std::int32_t StbLastInStr(std::int16_t Where, const std::string& HayStack,
                          const std::string& Needle);
std::int32_t StbNotInStr(std::int16_t Where, const std::string& HayStack,
                         const std::string& Needle);

// How often the lookup tables have been rebuilt: lets tests see that repeated calls with
// the same delimiters and flags reuse them.
long StbTableBuilds();

} // namespace sprucer
