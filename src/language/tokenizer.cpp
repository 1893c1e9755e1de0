// The tokenizer: splitting a line (ExtractTokens), classifying its tokens (AnalyzeTokens)
// and appending the line's record and tokens to the file's tables (ReadRecordExtractTokens).
#include "language/tokenizer.h"

#include "language/analysis_state.h"
#include "language/keyword_lookup.h"
#include "language/keywords.h"
#include "support/log.h"
#include "support/status.h"
#include "support/vb_error.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

namespace sprucer {

namespace {

bool IsDigitChar(char c) { return c >= '0' && c <= '9'; }

bool IsDateWord(std::string_view w) {
    static constexpr std::string_view kWords[] = {
        "AM", "PM", "A", "P", "JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP",
        "SEPT", "OCT", "NOV", "DEC", "JANUARY", "FEBRUARY", "MARCH", "APRIL", "JUNE", "JULY",
        "AUGUST", "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};
    if (w.size() > 9) return false;
    char up[10] = {};
    for (std::size_t i = 0; i < w.size(); ++i) {
        const char c = w[i];
        up[i] = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    }
    const std::string_view u(up, w.size());
    for (std::string_view k : kWords) {
        if (u == k) return true;
    }
    return false;
}

// The closing "#" of a date literal that holds blanks, or npos. Its body must read as a date
// or time (numbers and month or AM/PM words between / - . , : and blanks, ending in neither
// a blank nor a separator), so that "Print #1, x: Print #2" or "Close #1, #2" stay file
// numbers.
std::size_t DateLiteralClose(std::string_view line, std::size_t open) {
    const std::size_t close = line.find_first_of("#'\"", open + 1);
    if (close == std::string_view::npos || line[close] != '#' || close == open + 1) {
        return std::string::npos;
    }
    const std::string_view body(line.data() + open + 1, close - open - 1);
    const char last = body.back();
    if (!(IsDigitChar(last) || (last >= 'A' && last <= 'Z') || (last >= 'a' && last <= 'z'))) {
        return std::string::npos;
    }
    bool digit = false;
    std::size_t i = 0;
    while (i < body.size()) {
        const char c = body[i];
        if (c == ' ' || c == '\t' || c == '/' || c == '-' || c == '.' || c == ',' || c == ':') {
            ++i;
            continue;
        }
        std::size_t j = i;
        if (IsDigitChar(c)) {
            while (j < body.size() && IsDigitChar(body[j])) ++j;
            digit = true;
        } else {
            while (j < body.size() && ((body[j] >= 'A' && body[j] <= 'Z') || (body[j] >= 'a' && body[j] <= 'z'))) ++j;
            if (j == i || !IsDateWord(body.substr(i, j - i))) return std::string::npos;
        }
        i = j;
    }
    return digit ? close : std::string::npos;
}

using bab::CRLF;

// The character sets of the scanner. The end of the text, and a NUL inside it, belong to
// every set but the blanks.
struct CharSets {
    std::array<bool, 256> blank{};
    std::array<bool, 256> word{};
    std::array<bool, 256> number{};
    std::array<bool, 256> date{};
    // What a token's first character makes of it; most tokens start with a letter.
    std::array<std::uint8_t, 256> start{};
    // Delimiters that are an operator wherever they stand.
    std::array<bool, 256> plainOperator{};

    static constexpr std::uint8_t START_OTHER = 0;     // a word of any other character
    static constexpr std::uint8_t START_LETTER = 1;    // a name or a keyword
    static constexpr std::uint8_t START_REM = 2;       // "R" or "r": maybe a comment
    static constexpr std::uint8_t START_NUMBER = 3;    // a digit or "&"
    static constexpr std::uint8_t START_DATE = 4;      // "#"
    static constexpr std::uint8_t START_DELIMITER = 5; // no word: the delimiter alone

    constexpr CharSets() {
        start.fill(START_OTHER);
        for (unsigned char c : std::string_view(" \t")) {
            blank[c] = true;
        }
        for (unsigned char c : std::string_view(" \t()':,\"=<>\\/*[];+-!")) {
            word[c] = true;
            number[c] = true;
        }
        for (unsigned char c : std::string_view("+-!")) {
            number[c] = false;
        }
        for (unsigned char c : std::string_view(" \t#'\"")) {
            date[c] = true;
        }
        word[0] = number[0] = date[0] = true;
        for (unsigned c = 0; c < 256; ++c) {
            if (word[c]) {
                start[c] = START_DELIMITER;
            } else if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
                start[c] = START_LETTER;
            }
        }
        for (unsigned char c : std::string_view("0123456789&")) {
            start[c] = START_NUMBER;
        }
        start['#'] = START_DATE;
        start['R'] = start['r'] = START_REM;
        for (unsigned char c : std::string_view("()=,/*;]")) {
            plainOperator[c] = true;
        }
    }
};

constexpr CharSets kCharSets{};

const CharSets& Sets() {
    return kCharSets;
}

inline unsigned char U(char c) {
    return static_cast<unsigned char>(c);
}
inline bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
inline bool IsLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// A name that can be a line label: no member access (Me.Hide), no bang, no type suffix.
bool IsPlainName(std::string_view piece) {
    for (char c : piece) {
        if (!IsLetter(c) && !IsDigit(c) && c != '_' && static_cast<unsigned char>(c) < 0x80) {
            return false;
        }
    }
    return !piece.empty();
}

// Classifies a word that starts with no letter as it is split, when nothing later in the
// line can change its class: a number, or the line's label, when it starts with a digit.
// Any other such word stays for the analysis. first tells whether it is the line's first
// token. (No keyword starts with anything but a letter.)
bool ClassifyNumber(BabToken& token, bool first, const bab::State& s) {
    if (!IsDigit(token.Piece[0])) {
        return false;
    }
    // On a continuation line the first number is part of the statement, not a label.
    if (!first || s.mbContinuationLine) {
        token.Class = TOKEN_LITERAL;
        token.Detail = static_cast<std::int16_t>(DETAIL_NUMBER);
    } else {
        token.Class = TOKEN_COMMENT_BLANK_LABEL;
        token.Detail = static_cast<std::int16_t>(DETAIL_LABEL);
    }
    return true;
}

// Classifies a word that starts with a letter as it is split: a keyword or a name. A line's
// first word inside a Type block stays for the analysis. The role of a first keyword goes
// to firstRole.
[[gnu::always_inline]] inline bool ClassifyName(BabToken& token, bool first, bool typeBlockFirst,
                                                const bab::State& s, bab::KeyWordRole& firstRole) {
    if (typeBlockFirst) {
        return false;
    }
    // The word lies in BabText(), readable past its end.
    const std::int16_t index = bab::FindKeyWord<true>(s, token.Piece);
    if (index != 0) {
        token.IsKeyWord = token.IsReservedWord = true;
        token.pKeyWord = index;
        if (first) {
            firstRole = bab::RoleOf(index);
        }
    } else {
        token.Class = TOKEN_WORD;
        token.Detail = DETAIL_NAME;
    }
    return true;
}

// The first byte at or after from that is in set: the scans' inner loop, two bytes a step
// so that a word costs about a load and a test per byte.
inline std::size_t ScanTo(const std::array<bool, 256>& set, const char* text, std::size_t from) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text) + from;
    for (;;) {
        if (set[p[0]]) {
            break;
        }
        if (set[p[1]]) {
            ++p;
            break;
        }
        p += 2;
    }
    return static_cast<std::size_t>(p - reinterpret_cast<const unsigned char*>(text));
}

// The number of spaces text starts with, counted eight at a time up to the first other byte.
// text must lie in BabText(), which keeps room for the reads past a text's closing NUL.
std::size_t IndentSpaces(const char* text) {
    constexpr std::uint64_t kSpaces = 0x2020202020202020U;
    std::size_t n = 0;
    for (;;) {
        std::uint64_t bytes = 0;
        std::memcpy(&bytes, text + n, sizeof bytes);
        const std::uint64_t other = bytes ^ kSpaces; // zero bytes where there are spaces
        if (other != 0) {
            if constexpr (std::endian::native == std::endian::little) {
                return n + static_cast<std::size_t>(std::countr_zero(other)) / 8;
            } else {
                return n + static_cast<std::size_t>(std::countl_zero(other)) / 8;
            }
        }
        n += sizeof bytes;
    }
}

// Whether a line whose first word is Type, tokens line[1..count], opens a Type block: a
// statement of the code part whose verb is Type ("Type Rec"), not a form's property of that
// name ("Type = 0" in a BeginProperty DataFormat block).
bool OpensTypeBlock(const BabToken* line, BabIndex count, const bab::State& s) {
    return !s.mbInFormDefinition && count >= 2 && line[2].Piece != "=";
}

// The most tokens one line can make: the limit is tested before each step, and a step adds
// at most three (a "#" that opens no date, the word after it and the delimiter).
constexpr BabIndex kMostLineTokens = BAB_MAX_LINE_TOKENS - 1 + 3;
static_assert(kMostLineTokens < BAB_WORK_TABLE_UPPER);

// Grows the table to need slots; rare, so kept out of line (and out of the splitter, whose
// state then stays in registers). The slots past the line's last token are blank; the caller
// trims them off again. A file's table that outgrows its storage gets room for the most
// tokens a file may hold at once, so that it is moved once, not at every doubling.
[[gnu::noinline]] void GrowTable(std::vector<BabToken>& table, std::size_t need) {
    if (need > table.capacity()) {
        table.reserve(std::max(need, static_cast<std::size_t>(BAB_MAX_TOKENS) + 2));
    }
    table.resize(need);
}

// Writes token k of the line to table[base + k]: a work table (base 0) or, when a file is
// read, the file's token table right after its last token, so nothing is copied later.
class Splitter {
public:
    // line must lie in BabText(), followed by its NUL: the scans stop on the NUL without
    // testing the length, and may read a few bytes past it. With classify, words are
    // classified as they are split (ClassifyName, ClassifyNumber) and a first keyword's effect on the Type
    // block is applied; NeedsContext() tells whether any token is left for the analysis.
    Splitter(std::string_view line, std::vector<BabToken>& table, BabIndex base, BabIndex& count,
             bool classify = false)
        : line_(line), work_(table), base_(static_cast<std::size_t>(base)), out_(count),
          count_(count), classify_(classify) {}

    bool NeedsContext() const { return needsContext_; }

    bool Run() {
        // Every token holds at least one character, so a line no longer than the token
        // limit cannot reach it: its scan leaves out the test at every step.
        if (line_.size() > static_cast<std::size_t>(BAB_MAX_LINE_TOKENS)) {
            return classify_ ? Scan<true, true>() : Scan<true, false>();
        }
        return classify_ ? Scan<false, true>() : Scan<false, false>();
    }

private:
    template <bool MayOverflow, bool Classify> bool Scan() {
        const CharSets& sets = Sets();
        // The running state lives in locals, so that no token written can be taken to
        // overwrite it and it stays in registers.
        BabIndex n = count_;
        // The line lives in locals: no token written can be taken to overwrite them.
        const char* const text = line_.data();
        const std::size_t len = line_.size();
        // Every token holds at least one character of the line, so a line makes at most
        // as many tokens as it has characters (one blank token when it has none), and no
        // more than the token limit lets through: the slots for them are made once, before
        // the first, and a work table never outgrows its 2000.
        const std::size_t most =
            static_cast<std::size_t>(n) +
            std::min(std::max<std::size_t>(len, 1), static_cast<std::size_t>(kMostLineTokens));
        // Slots base_ .. base_ + most must exist.
        if ((base_ + most) * sizeof(BabToken) >= TableBytes(work_)) {
            GrowTable(work_, base_ + most + 1);
        }
        BabToken* const slots = work_.data() + base_;
        // A token's white space runs from wsFrom, the end of the token before, to the
        // token itself.
        std::size_t wsFrom = 0;
        bool needsContext = false;
        bab::State& state = bab::S();
        bab::KeyWordRole firstRole = bab::KeyWordRole::None;

        // The next slot of the table, as the last line left it.
        // The line's last token so far, walked as a pointer: no index to scale per token.
        BabToken* last = slots + n;
        BabToken* const firstSlot = slots + 1;
        // The line's first word inside a Type block is left for the analysis; the block does
        // not open or close before the line is done.
        const BabToken* const typeBlockFirst = state.mbInTypeBlock ? firstSlot : nullptr;
        auto NextSlot = [&]() -> BabToken& { return *++last; };
        auto Emit = [&](std::size_t from, std::size_t to, std::int16_t cls = 0,
                        std::int16_t detail = 0) {
            // The whole slot in one go. An empty white space still marks where it would
            // be, so that the layout can tell that a token follows the one before it.
            BabToken& token = NextSlot();
            token = BabToken{std::string_view(text + from, to - from),
                             std::string_view(text + wsFrom, from - wsFrom), cls, detail, 0, 0,
                             0, 0, static_cast<std::int16_t>(from + 1), false, false};
            wsFrom = to;
        };
        // A token whose class depends on the tokens around it.
        auto EmitForAnalysis = [&](std::size_t from, std::size_t to) {
            Emit(from, to);
            needsContext = true;
        };
        // The next slot, blank.
        auto Next = [&]() -> BabToken& {
            BabToken& token = NextSlot();
            BabBlankToken(token);
            return token;
        };
        // The white space before the text's end, when there is any, is a blank token.
        auto TrailingBlank = [&]() {
            if (wsFrom < len) {
                BabToken& blank = Next();
                blank.Piece = std::string_view(text + wsFrom, len - wsFrom);
                blank.Where = static_cast<std::int16_t>(wsFrom + 1);
                blank.Class = TOKEN_COMMENT_BLANK_LABEL;
                blank.Detail = DETAIL_BLANK;
                wsFrom = len;
            }
        };
        bool ok = true;
        // The indentation, the one long run of blanks most lines have, is skipped eight
        // bytes at a time; the first token's white space starts there.
        std::size_t pos = IndentSpaces(text);
        while (pos < len) {
            if (MayOverflow && last >= slots + BAB_MAX_LINE_TOKENS) {
                Status = STATUS_BAD_DATA;
                ok = false;
                break;
            }
            while (sets.blank[U(text[pos])]) {
                ++pos;
            }

            // The token's first character decides how it is scanned. dPos is the delimiter
            // after the word (or the token itself when no word starts here); dPos == len
            // means the end of the text.
            const std::size_t wStart = pos;
            std::size_t dPos = pos;
            const std::uint8_t start = sets.start[U(text[pos])];
            if (start == CharSets::START_LETTER || start == CharSets::START_REM) {
                pos = ScanTo(sets.word, text, pos + 1);
                if (start == CharSets::START_REM && pos - wStart == 3 &&
                    bab::EqualsUpper(std::string_view(text + wStart, 3), "REM")) {
                    Emit(wStart, len, TOKEN_COMMENT_BLANK_LABEL, DETAIL_COMMENT);
                    pos = len;
                    break;
                }
                // A NUL that ends a word stays its last character, so no byte is lost.
                std::size_t wEnd = pos;
                if (text[pos] == '\0' && pos < len) [[unlikely]] {
                    ++wEnd;
                }
                Emit(wStart, wEnd);
                if (Classify && !ClassifyName(*last, last == firstSlot, last == typeBlockFirst,
                                              state, firstRole)) {
                    needsContext = true;
                }
                if (wEnd != pos) [[unlikely]] {
                    pos = wEnd;
                    continue;
                }
                dPos = pos;
            } else if (start == CharSets::START_NUMBER) {
                // A number runs on over signs and "!" (1E+10, 2!), which end a word.
                pos = ScanTo(sets.number, text, pos + 1);
                std::size_t wEnd = pos;
                if (text[pos] == '\0' && pos < len) [[unlikely]] {
                    ++wEnd;
                }
                Emit(wStart, wEnd);
                if (Classify && !ClassifyNumber(*last, last == firstSlot, state)) {
                    needsContext = true;
                }
                if (wEnd != pos) [[unlikely]] {
                    pos = wEnd;
                    continue;
                }
                dPos = pos;
            } else if (start != CharSets::START_DELIMITER) {
                while (!sets.word[U(text[pos])]) {
                    ++pos;
                }
                std::size_t wEnd = pos;
                dPos = pos;
                bool haveD = true;
                if (pos < len) {
                    ++pos;
                }
                if (start == CharSets::START_DATE) {
                    // A date literal runs to the next "#" unless a blank or quote comes first.
                    std::size_t look = dPos < len ? dPos + 1 : len;
                    while (!sets.date[U(text[look])]) {
                        ++look;
                    }
                    if (look < len && (text[look] == ' ' || text[look] == '\t')) {
                        // A time or a spelt-out date holds blanks: #12:30:00 PM#, #Jan 1, 1995#.
                        look = DateLiteralClose(std::string_view(text, len), wStart);
                    }
                    if (look < len && text[look] == '#') {
                        wEnd = look + 1;
                        pos = wEnd;
                        haveD = false;
                    } else {
                        EmitForAnalysis(wStart, wStart + 1);
                        if (wEnd > wStart + 1) {
                            EmitForAnalysis(wStart + 1, wEnd);
                        }
                        wEnd = wStart;
                    }
                }
                if (text[dPos] == '\0' && dPos < len && haveD && wEnd > wStart) {
                    ++wEnd;
                    haveD = false;
                }
                if (wEnd > wStart) {
                    Emit(wStart, wEnd);
                    if (Classify && !ClassifyNumber(*last, last == firstSlot, state)) {
                        needsContext = true;
                    }
                }
                if (!haveD) {
                    continue;
                }
            }
            const char d = text[dPos]; // the NUL after the text at its end
            if (d == ' ') {
                // The usual delimiter: white space of the next token, which starts at dPos.
                pos = dPos + 1;
                continue;
            }
            if (dPos >= len) {
                TrailingBlank();
                break;
            }
            pos = dPos + 1;
            // The operators that are one wherever they stand, "=" and "(" above all, come
            // before the switch's dispatch.
            if (sets.plainOperator[U(d)]) {
                Emit(dPos, dPos + 1, TOKEN_OPERATOR, DETAIL_OPERATOR);
                continue;
            }
            switch (d) {
            // Tokens whose class nothing around them can change are classified here, so the
            // analysis passes them by.
            case '\'':
                Emit(dPos, len, TOKEN_COMMENT_BLANK_LABEL, DETAIL_COMMENT);
                pos = len;
                break;
            case '"': {
                std::size_t end = dPos + 1;
                bool closed = false;
                while (end < len) {
                    if (text[end] == '"') {
                        if (end + 1 < len && text[end + 1] == '"') {
                            end += 2;
                            continue;
                        }
                        closed = true;
                        ++end;
                        break;
                    }
                    ++end;
                }
                if (closed) {
                    Emit(dPos, end, TOKEN_LITERAL, DETAIL_STRING);
                } else {
                    // The closing quote the line lacks is added, so the literal ends.
                    Emit(dPos, len, TOKEN_LITERAL, DETAIL_STRING);
                    BabToken& open = *last;
                    open.Piece = BabText().Keep(open.Piece, "\"");
                }
                pos = end;
                break;
            }
            case '[': {
                // A bracketed name ([Sheet1!A1:B20], [My Field]) is one token, so no colon,
                // quote or blank inside it splits or ends anything.
                const std::size_t close = line_.find(']', dPos + 1);
                if (close != std::string_view::npos) {
                    EmitForAnalysis(dPos, close + 1);
                    pos = close + 1;
                } else {
                    EmitForAnalysis(dPos, dPos + 1);
                }
                break;
            }
            case '+':
            case '-':
                if (dPos + 1 < len && IsDigit(text[dPos + 1])) {
                    std::size_t end = dPos + 1;
                    while (!sets.number[U(text[end])]) {
                        ++end;
                    }
                    Emit(dPos, end, TOKEN_LITERAL, DETAIL_NUMBER);
                    pos = end;
                } else {
                    Emit(dPos, dPos + 1, TOKEN_OPERATOR, DETAIL_OPERATOR);
                }
                break;
            case '<':
            case '>':
                if (dPos + 1 < len && (text[dPos + 1] == '>' || text[dPos + 1] == '=')) {
                    Emit(dPos, dPos + 2, TOKEN_OPERATOR, DETAIL_OPERATOR);
                    pos = dPos + 2;
                } else {
                    Emit(dPos, dPos + 1, TOKEN_OPERATOR, DETAIL_OPERATOR);
                }
                break;
            default:
                if (sets.blank[U(d)]) {
                    pos = dPos; // white space of the next token
                } else {
                    EmitForAnalysis(dPos, dPos + 1); // ":", "!", "\\": their class depends on the tokens around
                }
                break;
            }
        }
        // A line that ends in blanks the loop passed by: their step, as any other, first
        // meets the token limit.
        if (ok && wsFrom < len) {
            if (MayOverflow && last >= slots + BAB_MAX_LINE_TOKENS) {
                Status = STATUS_BAD_DATA;
                ok = false;
            } else {
                TrailingBlank();
            }
        }
        if (last == slots) {
            BabToken& blank = Next();
            blank.Class = TOKEN_COMMENT_BLANK_LABEL;
            blank.Detail = DETAIL_BLANK;
            blank.Where = 1;
        }
        last->FlagsMisc |= TOKEN_LAST_OF_RECORD;
        n = static_cast<BabIndex>(last - slots);
        out_ = n;
        needsContext_ = needsContext;
        // Only a line's first word opens or closes a Type block, and only a line that is
        // taken whole.
        if (ok && firstRole == bab::KeyWordRole::Type && OpensTypeBlock(slots, n, state)) {
            state.mbInTypeBlock = true;
        }
        if (ok && firstRole == bab::KeyWordRole::End && n >= 2 &&
            bab::EqualsUpper(slots[2].Piece, "TYPE")) {
            state.mbInTypeBlock = false;
        }
        return ok;
    }

    std::string_view line_;
    std::vector<BabToken>& work_;
    std::size_t base_;
    BabIndex& out_; // the caller's count, set when the line is done
    BabIndex count_;
    bool classify_;
    bool needsContext_ = false;
};

// a followed by b: a longer view when b follows a in the same text, else a copy.
// The copy is rare and kept out of line, so that it costs the analysis loop no registers.
[[gnu::noinline]] std::string_view JoinedCopy(std::string_view a, std::string_view b) {
    return BabText().Keep(a, b);
}

std::string_view Joined(std::string_view a, std::string_view b) {
    if (a.data() + a.size() == b.data()) {
        return std::string_view(a.data(), a.size() + b.size());
    }
    return JoinedCopy(a, b);
}

void SetClass(BabToken& token, std::int16_t cls, std::int16_t detail) {
    token.Class = cls;
    token.Detail = detail;
}

} // namespace

bool ExtractTokens(std::string_view line, std::vector<BabToken>& work, BabIndex& count) {
    bab::UnmarkTables(); // work may be a file's table
    if (work.size() < static_cast<std::size_t>(BAB_WORK_TABLE_UPPER) + 1) {
        work.resize(static_cast<std::size_t>(BAB_WORK_TABLE_UPPER) + 1);
    }
    for (BabIndex i = 0; i <= count && static_cast<std::size_t>(i) < work.size(); ++i) {
        work[static_cast<std::size_t>(i)] = BabToken{};
    }
    count = 0;
    Splitter splitter(BabText().Keep(line), work, 0, count); // followed by a NUL
    return splitter.Run();
}

namespace {

// AnalyzeTokens on the line's tokens table[base + 1 .. base + count].
void AnalyzeTokensAt(std::vector<BabToken>& table, BabIndex base, BabIndex& count) {
    bab::State& s = bab::S();
    const BabIndex last = count;
    bool labelFlag = false;
    BabToken* const line = table.data() + base; // no table growth while a line is analysed
    auto at = [line](BabIndex i) -> BabToken& { return line[i]; };
    // Whether a token past the first is or became empty: only then is the line compacted.
    bool holes = false;
    auto Empty = [&holes](BabToken& token) {
        token.Piece = {};
        token.WhiteSpaceLeft = {};
        holes = true;
    };

    for (BabIndex i = 1; i <= last; ++i) {
        BabToken& tok = at(i);
        if (tok.Piece.empty()) {
            if (i == 1) {
                SetClass(tok, TOKEN_COMMENT_BLANK_LABEL, DETAIL_BLANK);
            } else {
                holes = true;
            }
            continue;
        }
        if (tok.Class != TOKEN_UNCLASSIFIED || tok.IsKeyWord) {
            continue; // classified when split: its class does not depend on its neighbours
        }
        const char first = tok.Piece[0];
        if (IsLetter(first)) {
            bool lookUp = !(s.mbInTypeBlock && i == 1);
            if (!lookUp && last >= 2 && bab::EqualsUpper(tok.Piece, "END") &&
                bab::EqualsUpper(at(2).Piece, "TYPE")) {
                lookUp = true;
            }
            std::int16_t index = 0;
            if (lookUp) {
                SearchForKeyWord(tok.Piece, index);
            }
            if (index != 0) {
                tok.IsKeyWord = tok.IsReservedWord = true;
                tok.pKeyWord = index;
                // Only a line's first word opens or closes a Type block.
                if (i == 1) {
                    const bab::KeyWordRole role = bab::RoleOf(index);
                    if (role == bab::KeyWordRole::Type && OpensTypeBlock(line, last, s)) {
                        s.mbInTypeBlock = true;
                    }
                    if (role == bab::KeyWordRole::End && last >= 2 &&
                        bab::EqualsUpper(at(2).Piece, "TYPE")) {
                        s.mbInTypeBlock = false;
                    }
                }
            } else {
                SetClass(tok, TOKEN_WORD, DETAIL_NAME);
            }
        } else if (IsDigit(first)) {
            // On a continuation line the first number is part of the statement, not a label.
            if (i > 1 || s.mbContinuationLine) {
                SetClass(tok, TOKEN_LITERAL, DETAIL_NUMBER);
            } else {
                SetClass(tok, TOKEN_COMMENT_BLANK_LABEL, DETAIL_LABEL);
            }
        } else {
            switch (first) {
            case '"':
                SetClass(tok, TOKEN_LITERAL, DETAIL_STRING);
                break;
            case '.':
            case '+':
            case '-':
            case '&':
                if (tok.Piece.size() > 1) {
                    SetClass(tok, TOKEN_LITERAL, DETAIL_NUMBER);
                } else {
                    SetClass(tok, TOKEN_OPERATOR, DETAIL_OPERATOR);
                }
                break;
            case '<':
            case '>':
                SetClass(tok, TOKEN_OPERATOR, DETAIL_OPERATOR);
                break;
            case '[':
                if (tok.Piece.size() > 1) {
                    SetClass(tok, TOKEN_WORD, DETAIL_NAME);
                } else {
                    SetClass(tok, TOKEN_OPERATOR, DETAIL_OPERATOR);
                }
                break;
            case '!':
                SetClass(tok, TOKEN_OPERATOR, DETAIL_OPERATOR);
                if (i > 1 && i < last && tok.WhiteSpaceLeft.empty() &&
                    (at(i + 1).Piece.empty() ||
                     (!IsLetter(at(i + 1).Piece[0]) && at(i + 1).Piece[0] != '['))) {
                    at(i - 1).Piece = Joined(at(i - 1).Piece, tok.Piece);
                    Empty(tok);
                }
                break;
            case '\'':
                SetClass(tok, TOKEN_COMMENT_BLANK_LABEL, DETAIL_COMMENT);
                break;
            case '#':
                if (tok.Piece.size() == 1) {
                    SetClass(tok, TOKEN_OPERATOR, DETAIL_OPERATOR);
                } else {
                    SetClass(tok, TOKEN_LITERAL, DETAIL_DATE);
                }
                break;
            case ':':
                if (s.mbInFormDefinition) {
                    SetClass(tok, TOKEN_OPERATOR, DETAIL_OPERATOR);
                } else if (i > 1 && s.mCurrentDialect != DIALECT_VB3 && i + 1 < last &&
                           at(i + 1).WhiteSpaceLeft.empty() &&
                           std::string_view(at(i + 1).Piece) == "=") {
                    // The named-argument operator ":=" takes the place of the "=".
                    BabToken merged = tok;
                    merged.Piece = Joined(tok.Piece, at(i + 1).Piece);
                    SetClass(merged, TOKEN_OPERATOR, DETAIL_OPERATOR);
                    merged.FlagsMisc |= at(i + 1).FlagsMisc;
                    merged.FlagsOut |= at(i + 1).FlagsOut;
                    at(i + 1) = std::move(merged);
                    Empty(at(i));
                    at(i).Class = 0;
                    at(i).Detail = 0;
                    at(i).FlagsMisc = 0;
                    labelFlag = false;
                    ++i;
                } else if (i > 1) {
                    const BabToken& prev = at(i - 1);
                    // A line number is a label already when the line was split as read.
                    const bool candidate =
                        (prev.Class == TOKEN_WORD && IsPlainName(prev.Piece)) ||
                        (prev.Class == TOKEN_LITERAL && prev.Detail == DETAIL_NUMBER) ||
                        (i == 2 && prev.Class == TOKEN_COMMENT_BLANK_LABEL &&
                         prev.Detail == DETAIL_LABEL);
                    // A label can only open a line (after at most a leading colon), never
                    // follow a statement separator or continue a statement.
                    const bool atLineStart =
                        !s.mbContinuationLine &&
                        (i == 2 || (i == 3 && std::string_view(at(1).Piece) == ":"));
                    if (!labelFlag && candidate && atLineStart) {
                        SetClass(tok, TOKEN_COLON, DETAIL_LABEL_COLON);
                        SetClass(at(i - 1), TOKEN_COMMENT_BLANK_LABEL, DETAIL_LABEL);
                        labelFlag = true;
                    } else {
                        SetClass(tok, TOKEN_COLON, DETAIL_SEPARATOR);
                        labelFlag = false;
                    }
                }
                break;
            case '_':
            case '\\': {
                // Only a mark of its own continues the line; a word such as _x is kept.
                // Blanks after the mark do not stop it: the line compiles only as continued.
                const bool trailingBlanks = i == last - 1 && i > 1 && tok.Piece.size() == 1 &&
                                            at(last).Class == TOKEN_COMMENT_BLANK_LABEL &&
                                            at(last).Detail == DETAIL_BLANK;
                if (trailingBlanks) {
                    tok.FlagsMisc |= at(last).FlagsMisc & TOKEN_LAST_OF_RECORD;
                    Empty(at(last));
                }
                if (i == 1 && i == last && tok.Piece.size() == 1) {
                    // A line of the mark alone continues the line before it onto the next.
                    tok.FlagsOut |= TOKEN_CONTINUED;
                    Empty(tok);
                } else if ((i == last || trailingBlanks) && i > 1 && tok.Piece.size() == 1) {
                    // The mark belongs to the last token that merging left standing.
                    BabIndex p = i - 1;
                    while (p > 1 && at(p).Piece.empty()) {
                        --p;
                    }
                    at(p).FlagsOut |= TOKEN_CONTINUED;
                    at(p).FlagsMisc |= tok.FlagsMisc & TOKEN_LAST_OF_RECORD;
                    Empty(tok);
                } else {
                    SetClass(tok, TOKEN_OPERATOR, DETAIL_OPERATOR);
                }
                break;
            }
            default:
                if (tok.Class == TOKEN_UNCLASSIFIED) {
                    SetClass(tok, TOKEN_OPERATOR, DETAIL_OPERATOR);
                }
                break;
            }
        }
    }

    // Drop the tokens emptied by merging; the first token always stays.
    if (holes) {
        BabIndex kept = last >= 1 ? 1 : 0;
        for (BabIndex i = 2; i <= last; ++i) {
            if (!at(i).Piece.empty()) {
                ++kept;
                if (kept != i) {
                    at(kept) = std::move(at(i));
                }
            }
        }
        for (BabIndex i = kept + 1; i <= last; ++i) {
            at(i) = BabToken{};
        }
        count = kept;
    }

    if (LogDebug) {
        for (BabIndex i = 1; i <= count; ++i) {
            const BabToken& t = at(i);
            LobWrite(StrNum(i) + "- |" + std::string(t.Piece) + "|" +
                     " LeadingSpace=" + StrNum(static_cast<long long>(t.WhiteSpaceLeft.size())) +
                     " Class=" + StrNum(t.Class) + " Detail=" + StrNum(t.Detail) +
                     " pKeyWord=" + StrNum(t.pKeyWord));
        }
    }
}

} // namespace

void AnalyzeTokens(std::vector<BabToken>& work, BabIndex& count) {
    bab::UnmarkTables(); // work may be a file's table
    AnalyzeTokensAt(work, 0, count);
}

bool BabEndsInContinuationMark(std::string_view text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    return text.size() >= 2 && text.back() == '_' &&
           (text[text.size() - 2] == ' ' || text[text.size() - 2] == '\t');
}

bool BabCommentContinues(std::string_view comment) {
    return bab::S().mCurrentDialect != DIALECT_VB3 && BabEndsInContinuationMark(comment);
}

void BabResetTokenizerState() {
    bab::State& s = bab::S();
    s.mRecordCounter = 0;
    s.mColonsUpTo = 0;
    s.mbInTypeBlock = false;
    s.mbContinuationLine = false;
}

void BabSetInTypeBlock(bool on) {
    bab::S().mbInTypeBlock = on;
}
void BabSetInFormDefinitionForTokenizer(bool on) {
    bab::S().mbInFormDefinition = on;
}

namespace {

template <typename T> void EnsureSize(std::vector<T>& table, BabIndex upper) {
    if (TableBytes(table) < (static_cast<std::size_t>(upper) + 1) * sizeof(T)) {
        table.resize(static_cast<std::size_t>(upper) + 1);
    }
}

void AppendEndRecord(std::vector<BabRecord>& records, BabIndex nTokens) {
    bab::State& s = bab::S();
    ++s.mRecordCounter;
    EnsureSize(records, s.mRecordCounter);
    records[static_cast<std::size_t>(s.mRecordCounter)] = BabRecord{};
    LobWrite("Records/Tokens=" + StrNum(s.mRecordCounter) + "/" + StrNum(nTokens));
}

// What the log says about a refused line: the read error's text or the limit it broke.
std::string RefusalDetail(int code) {
    switch (code) {
    case REASON_RECORD_TOO_BIG:
        return "Record too big -- greater than" +
               StrNum(static_cast<long long>(BAB_MAX_LINE_LENGTH)) + " characters";
    case REASON_RECORD_TOO_COMPLEX:
        return "Record too complex -- contains more than" + StrNum(BAB_WORK_TABLE_UPPER) +
               " tokens";
    case REASON_FILE_TOO_MANY_TOKENS:
        return "Too many tokens -- more than" + StrNum(BAB_MAX_TOKENS);
    default:
        return VbErrorText(code);
    }
}

// The refused line: logged, its tokens blanked, and the invalid-record marker and the end
// record appended. Rare, so kept apart from the reading of a line.
[[gnu::noinline]] bool RefuseLine(int code, std::vector<BabRecord>& records, BabIndex& nRecords,
                                  std::vector<BabToken>& tokens, BabIndex& nTokens,
                                  std::size_t first, BabIndex written, std::size_t keptSize) {
    bab::State& s = bab::S();
    Reason = static_cast<std::int16_t>(code);
    std::string message =
        "The following error occurred in proc ReadRecordExtractTokens reading record:" +
        StrNum(s.mRecordCounter + 1) + ". " + CRLF + "===>" + RefusalDetail(code);
    LobWrite(message);
    for (std::size_t i = first; i < first + static_cast<std::size_t>(written) && i < tokens.size();
         ++i) {
        tokens[i] = BabToken{};
    }
    tokens.resize(keptSize);
    // The marker always gets an element of its own: the tokens of earlier lines stay intact
    // even when the table is full.
    ++nTokens;
    EnsureSize(tokens, nTokens);
    BabToken marker;
    marker.Class = TOKEN_INVALID_RECORD;
    marker.Piece = INVALID_RECORD_TEXT;
    marker.FlagsMisc = TOKEN_LAST_OF_RECORD;
    tokens[static_cast<std::size_t>(nTokens)] = std::move(marker);
    ++s.mRecordCounter;
    EnsureSize(records, s.mRecordCounter);
    BabRecord bad;
    bad.FirstToken = bad.LastToken = nTokens;
    records[static_cast<std::size_t>(s.mRecordCounter)] = bad;
    Status = STATUS_BAD_DATA;
    AppendEndRecord(records, nTokens);
    nRecords = s.mRecordCounter;
    return false;
}

} // namespace

namespace {

// Out of line but for its first test: few lines follow a comment.
[[gnu::noinline]] bool CommentContinuesOnto(const BabToken& token) {
    return token.Class == TOKEN_COMMENT_BLANK_LABEL && BabCommentContinues(token.Piece);
}
inline bool IsContinuedComment(const BabToken& token) {
    return token.Detail == DETAIL_COMMENT && CommentContinuesOnto(token);
}

// Makes the line just split, tokens base + 1 .. base + count, one comment token after its
// white space: nothing of it is code, so no quote is closed, no word is a keyword and no
// blank after a " _" is dropped. What the split did to the Type block is undone: it opened
// or closed one only from a first word it classified, which it does only outside a block.
// A blank line stays as split (false).
[[gnu::noinline, gnu::cold]] bool AsCommentText(std::string_view line, std::vector<BabToken>& tokens,
                                                BabIndex base, BabIndex& count) {
    const std::size_t pos = line.find_first_not_of(" \t");
    if (pos == std::string_view::npos) {
        return false;
    }
    const auto first = static_cast<std::size_t>(base) + 1;
    if (tokens[first].IsKeyWord) {
        bab::S().mbInTypeBlock = false;
    }
    for (std::size_t i = first + 1; i <= static_cast<std::size_t>(base + count); ++i) {
        tokens[i] = BabToken{};
    }
    tokens[first] = BabToken{line.substr(pos), line.substr(0, pos), TOKEN_COMMENT_BLANK_LABEL,
                             static_cast<std::int16_t>(DETAIL_COMMENT), TOKEN_LAST_OF_RECORD, 0, 0,
                             0, static_cast<std::int16_t>(pos + 1), false, false};
    count = 1;
    return true;
}

// ReadRecordExtractTokens without its trace scope.
bool ReadRecord(BabInputFile& input, BabTables& tables) {
    std::vector<BabRecord>& records = tables.Records;
    BabIndex& nRecords = tables.nRecords;
    std::vector<BabToken>& tokens = tables.Tokens;
    BabIndex& nTokens = tables.nTokens;
    bab::State& s = bab::S();
    bab::UnmarkTables();
    if (input.AtEnd()) {
        Status = STATUS_PAST_END;
        return true;
    }
    if (nRecords == 0) {
        BabResetTokenizerState();
    }
    s.mRecordCounter = nRecords;
    // A line continues the statement of the one before when that one ended in " _".
    s.mbContinuationLine = nRecords > 0 && nTokens > 0 &&
                           static_cast<std::size_t>(nTokens) < tokens.size() &&
                           (tokens[static_cast<std::size_t>(nTokens)].FlagsOut & TOKEN_CONTINUED);

    int code = 0; // a read error or a negative reason when the line is refused
    std::string_view line; // kept in BabText() as it is read, followed by a NUL
    BabIndex count = 0;
    // The line is split straight into the table after the file's last token. The table
    // keeps the size it would have with a separate work table: it only grows by whole
    // steps, and what a refused line left in it is blanked again.
    const std::size_t first = static_cast<std::size_t>(nTokens) + 1;
    std::size_t keptSize = tokens.size();
    BabIndex written = 0;
    if (!input.ReadLine(BabText(), line)) {
        code = input.ErrorNumber() != 0 ? input.ErrorNumber() : VBERR_DEVICE_IO;
    } else if (line.size() > BAB_MAX_LINE_LENGTH || input.LastLineTruncated()) {
        code = REASON_RECORD_TOO_BIG;
    } else {
        Splitter splitter(line, tokens, nTokens, count, true);
        const bool split = splitter.Run();
        written = count;
        // The line after a comment that ends in " _" is more of that comment; the token
        // before the line's is the last of the line before.
        bool needsContext = splitter.NeedsContext();
        if (split && nRecords > 0 && IsContinuedComment(tokens[static_cast<std::size_t>(nTokens)]))
            [[unlikely]] {
            needsContext = !AsCommentText(line, tokens, nTokens, count);
        }
        if (!split) {
            code = REASON_RECORD_TOO_COMPLEX;
        } else {
            // A line the splitter classified whole needs the analysis only for its log.
            if (needsContext || LogDebug) {
                AnalyzeTokensAt(tokens, nTokens, count);
            }
            // The analysis only drops tokens, so none of the line's colons lies past it.
            if (needsContext) {
                s.mColonsUpTo = nTokens + count;
            }
            if (nTokens + count > s.mTokensMax) {
                s.mTokensMax += BAB_TOKENS_STEP;
                if (s.mTokensMax > BAB_MAX_TOKENS) {
                    s.mTokensMax = BAB_MAX_TOKENS;
                    code = REASON_FILE_TOO_MANY_TOKENS;
                } else {
                    keptSize = std::max(keptSize, static_cast<std::size_t>(s.mTokensMax) + 1);
                }
            }
        }
    }

    if (code == 0) {
        ++s.mRecordCounter;
        if (s.mRecordCounter > s.mRecordsMax) {
            s.mRecordsMax += BAB_RECORDS_STEP;
        }
        EnsureSize(records, s.mRecordsMax);
        keptSize = std::max(keptSize, first + static_cast<std::size_t>(count));
        // Slots past keptSize hold only tokens the analysis merged away, blank again.
        if (TableBytes(tokens) != keptSize * sizeof(BabToken)) {
            tokens.resize(keptSize);
        }
        BabRecord record;
        record.FirstToken = nTokens + 1;
        nTokens += count;
        record.LastToken = nTokens;
        records[static_cast<std::size_t>(s.mRecordCounter)] = record;
        if (input.AtEnd()) {
            AppendEndRecord(records, nTokens);
        }
        nRecords = s.mRecordCounter;
        return true;
    }

    return RefuseLine(code, records, nRecords, tokens, nTokens, first, written, keptSize);
}

// The line read inside its trace scope; rare, so its scope costs the usual line nothing.
[[gnu::noinline]] bool ReadRecordTraced(BabInputFile& input, BabTables& tables) {
    TraceScope trace(TraceCategory::Package, "ReadRecordExtractTokens");
    return ReadRecord(input, tables);
}

} // namespace

bool ReadRecordExtractTokens(BabInputFile& input, BabTables& tables) {
    if (LogTracePackage) [[unlikely]] {
        return ReadRecordTraced(input, tables);
    }
    return ReadRecord(input, tables);
}

} // namespace sprucer
