/*
 * Cuts text into pieces by looking bytes up in two 256-entry tables, one for delimiters and one
 * for white space. StbExtractString does the cutting; the word and quoted extractors are built on
 * it and move Start on from the Rest it returned. One shared state holds the white space set, the
 * default piece and the tables with the settings they were built from. StbInit has to run first,
 * since the extracting and searching calls raise STATUS_NOT_INITIALIZED otherwise.
 */
#include "support/stb_string.h"

#include <array>

#include "support/log.h"
#include "support/status.h"

namespace sprucer {

namespace {

constexpr const char* CRLF = "\r\n";
constexpr const char* DEFAULT_WHITE_SPACE = " \r\n\t";
constexpr std::int16_t REASON_BAD_START = 2;
constexpr std::int16_t REASON_BAD_DELIMITER = 3;
constexpr std::int16_t REASON_NO_CLOSING_QUOTE = 1;
constexpr std::size_t CHAR_CODES = 256;

// The built fields record the delimiters, white space and flags the tables were last filled for,
// so a change in one of them can be noticed by comparison.
struct StringState {
    bool initialized = false;
    std::string whiteSpace = DEFAULT_WHITE_SPACE;
    StbPiece defaultPiece;
    std::array<bool, CHAR_CODES> delimiterTable{};
    std::array<bool, CHAR_CODES> whiteSpaceTable{};
    bool tablesBuilt = false;
    std::string builtDelimiters;
    std::string builtWhiteSpace;
    std::int32_t builtFlags = 0;
    long builds = 0;
};

StringState& State() {
    static StringState state;
    return state;
}

unsigned char Code(char c) {
    // Where char is signed, byte 0xE9 is -23 and would index before the table; the cast makes it
    // 233.
    return static_cast<unsigned char>(c);
}

void RequireInit(const char* procedure) {
    if (!State().initialized) {
        RaisePackageError(procedure, STATUS_NOT_INITIALIZED);
    }
}

void UpdateTables(const std::string& delimiters, std::int32_t flags) {
    StringState& s = State();
    // White space is compared too, so StbSetWhiteSpace need not touch the tables: the next
    // extraction sees the difference and refills them.
    if (s.tablesBuilt && s.builtDelimiters == delimiters && s.builtWhiteSpace == s.whiteSpace &&
        s.builtFlags == flags) {
        return;
    }
    s.delimiterTable.fill(false);
    s.whiteSpaceTable.fill(false);
    for (const char c : delimiters) {
        s.delimiterTable[Code(c)] = true;
    }
    for (const char c : s.whiteSpace) {
        if ((flags & STB_WHITESPACE_DELIMITS) != 0) {
            s.delimiterTable[Code(c)] = true;
        }
        if ((flags & STB_WHITESPACE_TRIM) != 0) {
            s.whiteSpaceTable[Code(c)] = true;
        }
    }
    s.builtDelimiters = delimiters;
    s.builtWhiteSpace = s.whiteSpace;
    s.builtFlags = flags;
    s.tablesBuilt = true;
    ++s.builds;
}

void TraceWhiteSpace() {
    if (!LogTracePackage) {
        return;
    }
    std::string text = "WhiteSpaceCharacters";
    for (const char c : State().whiteSpace) {
        text += " <" + std::to_string(Code(c)) + ">";
    }
    LobWrite(text);
}

std::string Banner() {
    return VersionBanner("stb_string.cpp", STRING_VERSION) + CRLF + " " +
           VersionBanner("stb_string.h", STRING_VERSION) + CRLF + " " +
           VersionBanner("status.h", STRING_VERSION);
}

void TraceSearch(std::int16_t where, const std::string& hayStack, const std::string& needle) {
    if (LogTracePackage) {
        LobWrite("Where=" + StrNum(where) + CRLF + " HayStack=<" + hayStack + ">" + CRLF +
                 " Needle=<" + needle + ">");
    }
}

void TraceResult(std::int32_t result) {
    if (LogTracePackage) {
        LobWrite("Result=" + std::to_string(result));
    }
}

} // namespace

void StbInit() {
    const TraceScope trace(TraceCategory::Package, "StbInit");
    StringState& s = State();
    if (s.initialized) {
        // A second call reports through Status instead of raising, and keeps a white space set
        // chosen since the first.
        Status = STATUS_ALREADY_INITIALIZED;
        return;
    }
    s.initialized = true;
    LobWrite(Banner());
    s.whiteSpace = DEFAULT_WHITE_SPACE;
    TraceWhiteSpace();
    s.defaultPiece = StbPiece{};
}

bool StbIsInitialized() {
    return State().initialized;
}

void StbInitPiece(StbPiece& piece) {
    const TraceScope trace(TraceCategory::Package, "StbInitPiece");
    RequireInit("StbInitPiece");
    piece = State().defaultPiece;
}

void StbInitPieces(std::vector<StbPiece>& pieces, std::int16_t first, std::int16_t last) {
    const TraceScope trace(TraceCategory::Package, "StbInitPieces");
    if (LogTracePackage) {
        LobWrite("LBound=" + StrNum(first) + CRLF + " UBound=" + StrNum(last));
    }
    RequireInit("StbInitPieces");
    // An empty range is refused as well. Because first is tested against last and against 0
    // beforehand, last cannot be negative when it is cast.
    if (first > last || first < 0 || static_cast<std::size_t>(last) >= pieces.size()) {
        RaisePackageError("StbInitPieces", STATUS_INVALID_ARGUMENT, REASON_BAD_RANGE);
    }
    // The counter is an int because a 16-bit one could not step past last = 32767 to end the loop.
    for (int i = first; i <= last; ++i) {
        pieces[static_cast<std::size_t>(i)] = State().defaultPiece;
    }
}

void StbGetWhiteSpace(std::string& whiteSpace) {
    const TraceScope trace(TraceCategory::Package, "StbGetWhiteSpace");
    RequireInit("StbGetWhiteSpace");
    whiteSpace = State().whiteSpace;
}

void StbSetWhiteSpace(const std::string& whiteSpace) {
    const TraceScope trace(TraceCategory::Package, "StbSetWhiteSpace");
    RequireInit("StbSetWhiteSpace");
    if (whiteSpace.empty()) {
        RaisePackageError("StbSetWhiteSpace", STATUS_INVALID_ARGUMENT);
    }
    State().whiteSpace = whiteSpace;
    TraceWhiteSpace();
}

// Skips white space from Start, finds the next delimiter, then trims the right end. With text " ab
// , c", delimiter ",", the trim flag and Start 1, the blank moves pos to 2 and the comma is at 5:
// Piece is "ab", WhiteSpaceOnLeft and WhiteSpaceOnRight are one blank, Where is 2 and Rest is 6.
void StbExtractString(const std::string& text, StbPiece& piece, const std::string& delimiters) {
    const TraceScope trace(TraceCategory::Package, "StbExtractString");
    if (LogTracePackage) {
        LobWrite("String=<" + text + ">" + CRLF + " Delim=<" + delimiters + ">" + CRLF +
                 " Piece..." + CRLF + "  FlagsIn=" + StrNum(piece.FlagsIn) + CRLF +
                 "  Start=" + StrNum(piece.Start));
    }
    RequireInit("StbExtractString");
    if (piece.Start <= 0) {
        RaisePackageError("StbExtractString", STATUS_INVALID_ARGUMENT, REASON_BAD_START);
    }
    if (delimiters.empty() && (piece.FlagsIn & STB_WHITESPACE_DELIMITS) == 0) {
        RaisePackageError("StbExtractString", STATUS_INVALID_ARGUMENT, REASON_BAD_DELIMITER);
    }
    UpdateTables(delimiters, piece.FlagsIn);
    const StringState& s = State();
    const auto length = static_cast<std::int64_t>(text.size());
    // 1-based positions; pos may reach length + 1.
    std::int64_t pos = piece.Start;
    std::int64_t skippedLeft = 0;
    std::int64_t trimmedRight = 0;
    if ((piece.FlagsIn & STB_WHITESPACE_TRIM) != 0) {
        const std::int64_t from = pos;
        while (pos <= length && s.whiteSpaceTable[Code(text[static_cast<std::size_t>(pos - 1)])]) {
            ++pos;
        }
        skippedLeft = pos - from;
        // substr throws when its start lies beyond the text, so it is called just when something
        // was skipped; a Start past the end gives an empty string.
        piece.WhiteSpaceOnLeft = skippedLeft > 0
                                     ? text.substr(static_cast<std::size_t>(from - 1),
                                                   static_cast<std::size_t>(skippedLeft))
                                     : std::string();
        if (LogDebug) {
            LobWrite(
                "String after WhiteSpace eliminated=|" +
                (pos <= length ? text.substr(static_cast<std::size_t>(pos - 1)) : std::string()) +
                "|");
        }
    }
    std::int64_t delimAt = 0;
    // The search begins after the skipped white space, so a run of leading blanks is not mistaken
    // for a delimiter even when blanks delimit.
    for (std::int64_t i = pos; i <= length; ++i) {
        if (s.delimiterTable[Code(text[static_cast<std::size_t>(i - 1)])]) {
            delimAt = i;
            break;
        }
    }
    if (LogDebug) {
        LobWrite("DelimAt=" + StrNum(delimAt));
    }
    if (delimAt >= 1) {
        piece.Piece =
            text.substr(static_cast<std::size_t>(pos - 1), static_cast<std::size_t>(delimAt - pos));
        piece.Delim = std::string(1, text[static_cast<std::size_t>(delimAt - 1)]);
        // A delimiter in the last position makes Rest length + 1; extracting from there yields an
        // empty piece with an empty Delim.
        piece.Rest = static_cast<std::int32_t>(delimAt + 1);
    } else {
        piece.Piece =
            pos <= length ? text.substr(static_cast<std::size_t>(pos - 1)) : std::string();
        piece.Delim.clear();
        piece.Rest = static_cast<std::int32_t>(length + 1);
    }
    if (!piece.Piece.empty() && (piece.FlagsIn & STB_WHITESPACE_TRIM) == 0) {
        piece.WhiteSpaceOnLeft.clear();
    }
    // An empty piece has no position of its own, so Where takes Rest.
    piece.Where = piece.Piece.empty() ? piece.Rest : static_cast<std::int32_t>(pos);
    if (!piece.Piece.empty()) {
        std::size_t end = piece.Piece.size();
        // Without the trim flag the white space table is all false and the loop stops at once.
        // With it, the left skip has put a non-white byte in front, so the piece cannot shrink to
        // nothing.
        while (end > 0 && s.whiteSpaceTable[Code(piece.Piece[end - 1])]) {
            --end;
        }
        trimmedRight = static_cast<std::int64_t>(piece.Piece.size() - end);
        piece.WhiteSpaceOnRight = piece.Piece.substr(end);
        piece.Piece.resize(end);
    } else {
        piece.WhiteSpaceOnRight.clear();
    }
    if (LogTracePackage) {
        LobWrite(std::string("wPiece...") + CRLF + "  Piece=|" + piece.Piece + "|" + CRLF +
                 "  Delim=|" + piece.Delim + "|" + CRLF + "  FlagsOut=" + StrNum(piece.FlagsOut) +
                 CRLF + "  Rest=" + StrNum(piece.Rest) + CRLF + "  Where=" + StrNum(piece.Where) +
                 CRLF + "  Len(WhiteSpaceOnLeft)Actual/Calculated=" +
                 StrNum(static_cast<long long>(piece.WhiteSpaceOnLeft.size())) +
                 StrNum(skippedLeft) + CRLF + "  Len(WhiteSpaceOnRight)Actual/Calculated=" +
                 StrNum(static_cast<long long>(piece.WhiteSpaceOnRight.size())) +
                 StrNum(trimmedRight));
    }
}

void StbExtractWord(const std::string& text, std::string& word, StbPiece& piece) {
    const TraceScope trace(TraceCategory::Package, "StbExtractWord");
    if (LogTracePackage) {
        LobWrite("String=<" + text + ">" + CRLF + "Piece..." + CRLF +
                 " Start=" + StrNum(piece.Start));
    }
    RequireInit("StbExtractWord");
    // Flags the caller had set are overwritten. Since white space both delimits and is skipped,
    // "ab  cd" gives "ab" with Rest 4, and the next call from 4 skips the second blank and gives
    // "cd".
    piece.FlagsIn = STB_WHITESPACE_DELIMITS | STB_WHITESPACE_TRIM;
    StbExtractString(text, piece, " ");
    word = piece.Piece;
}

void StbExtractAllWords(const std::string& text, std::vector<std::string>& words) {
    const TraceScope trace(TraceCategory::Package, "StbExtractAllWords");
    if (LogTracePackage) {
        LobWrite("String=<" + text + ">");
    }
    RequireInit("StbExtractAllWords");
    StbPiece piece = State().defaultPiece;
    std::vector<std::string> result(2);
    piece.Start = 1;
    StbExtractWord(text, result[1], piece);
    // An empty Delim means the text ran out. A trailing blank is still a delimiter, so "ab " gives
    // "ab" followed by an empty word.
    while (!piece.Delim.empty()) {
        result.emplace_back();
        piece.Start = piece.Rest;
        StbExtractWord(text, result.back(), piece);
    }
    // The list is replaced at the end, so a failure part way leaves words unchanged and text may
    // refer to one of its elements.
    words = std::move(result);
    if (LogTracePackage) {
        LobWrite("Words=" + StrNum(static_cast<long long>(words.size() - 1)));
    }
}

// Start is expected just after the opening quote, and Delim holds the quote itself. The body is
// appended to whatever Piece holds, with a doubled quote kept as two. For a""b" c from Start 1,
// the first quote is at 2 and another follows at 3, so the scan resumes at 4, closes at 5 and
// leaves a""b in an empty Piece and 6 in Rest.
void StbExtractQuoted(const std::string& text, StbPiece& piece) {
    const TraceScope trace(TraceCategory::Package, "StbExtractQuoted");
    if (LogTracePackage) {
        LobWrite("String=<" + text + ">" + CRLF + " Piece..." + CRLF + "  Delim=<" + piece.Delim +
                 ">" + CRLF + "  Start=" + StrNum(piece.Start));
    }
    RequireInit("StbExtractQuoted");
    if (piece.Start <= 0 || piece.Delim.size() != 1) {
        RaisePackageError("StbExtractQuoted", STATUS_INVALID_ARGUMENT, REASON_BAD_DELIMITER);
    }
    const std::string quote = piece.Delim;
    StbPiece local = State().defaultPiece;
    local.Start = piece.Start;
    for (;;) {
        StbExtractString(text, local, quote);
        // The default piece trims, so the removed white space is put back to keep the body byte
        // for byte.
        piece.Piece += local.WhiteSpaceOnLeft + local.Piece + local.WhiteSpaceOnRight;
        const auto after = static_cast<std::size_t>(local.Rest);
        if (local.Delim != quote || after > text.size() || text[after - 1] != quote[0]) {
            break;
        }
        piece.Piece += quote + quote;
        local.Start = local.Rest + 1;
    }
    // A missing closing quote is reported through Status and Reason without raising. Rest keeps
    // the caller's value, but Piece has already received the remaining text.
    if (local.Delim != quote) {
        Status = STATUS_NOT_FOUND;
        Reason = REASON_NO_CLOSING_QUOTE;
        return;
    }
    piece.Rest = local.Rest;
    if (LogTracePackage) {
        LobWrite(std::string("Piece...") + CRLF + "  Piece=<" + piece.Piece + ">" + CRLF +
                 "  Rest=" + StrNum(piece.Rest));
    }
}

std::int32_t StbLastInStr(std::int16_t Where, const std::string& HayStack,
                          const std::string& Needle) {
    const TraceScope trace(TraceCategory::Package, "StbLastInStr");
    TraceSearch(Where, HayStack, Needle);
    RequireInit("StbLastInStr");
    if (Where < 0) {
        RaisePackageError("StbLastInStr", STATUS_INVALID_ARGUMENT);
    }
    std::int32_t result = 0;
    const auto length = static_cast<std::int64_t>(HayStack.size());
    if (Where == 0 || Where > length) {
        result = 0;
    } else if (Needle.empty()) {
        result = Where;
    } else {
        const auto needle = static_cast<std::int64_t>(Needle.size());
        // Going down from the highest possible start makes the first match the last occurrence.
        // For "bc" in "abcabc" that start is 6 - 2 + 1 = 5, which matches. A needle longer than
        // the text gives a start below 1, so the loop does not run and the result is 0.
        for (std::int64_t at = length - needle + 1; at >= Where; --at) {
            if (HayStack.compare(static_cast<std::size_t>(at - 1), Needle.size(), Needle) == 0) {
                result = static_cast<std::int32_t>(at);
                break;
            }
        }
    }
    TraceResult(result);
    return result;
}

std::int32_t StbNotInStr(std::int16_t Where, const std::string& HayStack,
                         const std::string& Needle) {
    const TraceScope trace(TraceCategory::Package, "StbNotInStr");
    TraceSearch(Where, HayStack, Needle);
    RequireInit("StbNotInStr");
    if (Where < 1) {
        RaisePackageError("StbNotInStr", STATUS_INVALID_ARGUMENT);
    }
    std::int32_t result = 0;
    if (Where > static_cast<std::int64_t>(HayStack.size())) {
        result = 0;
    } else if (Needle.empty()) {
        result = Where;
    } else {
        // Needle is a set of characters, not a sequence: from 1 in "  x" with a blank as Needle,
        // index 2 is found and 3 returned.
        const auto found = HayStack.find_first_not_of(Needle, static_cast<std::size_t>(Where - 1));
        result = found == std::string::npos ? 0 : static_cast<std::int32_t>(found + 1);
    }
    TraceResult(result);
    return result;
}

long StbTableBuilds() {
    return State().builds;
}

} // namespace sprucer
