#include "engine/comment_blocks.h"

#include "engine/engine_state.h"
#include "engine/options.h"
#include "support/host.h"
#include "support/log.h"
#include "support/status.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string_view>
#include <system_error>
#include <vector>

namespace sprucer {

bool mBlockWindowOpen = false;
bool gInsertingBlock = false;
bool gBlockCancelled = false;

namespace {

constexpr std::int16_t kFileNotFound = 53;
constexpr std::int16_t kContextOffset = -2;
constexpr std::size_t kMarkedContextLine = 2;
constexpr const char* kAskMarker = " >> ";
// CommentBlocks.Where: the procedure's block goes before its first line.
constexpr std::int16_t kWhereBefore = 1;

std::string gFixedDate;

// The placeholders a definition may hold; None ends a segment that puts nothing in.
enum class Value : std::uint8_t { None, User, Company, Module, Procedure, Date, Ask };
constexpr std::size_t kValueCount = 7;
constexpr unsigned Bit(Value value) { return 1U << static_cast<unsigned>(value); }

// Calls literal(piece) and value(which) for the text in order from left to right: the
// placeholders are found in one scan, so what a value puts in is never scanned again.
template <class Literal, class Fill>
void ScanPlaceholders(std::string_view in, Literal literal, Fill fill) {
    static constexpr std::array<std::pair<std::string_view, Value>, 6> placeholders = {{
        {"@User", Value::User},
        {"@Company", Value::Company},
        {"@Module", Value::Module},
        {"@Procedure", Value::Procedure},
        {"@Date", Value::Date},
        {"@Ask", Value::Ask},
    }};
    std::size_t i = 0;
    while (i < in.size()) {
        // The text up to the next "@" goes over in one piece.
        const std::size_t at = std::min(in.find('@', i), in.size());
        if (at > i) {
            literal(in.substr(i, at - i));
        }
        i = at;
        if (i == in.size()) {
            break;
        }
        bool replaced = false;
        for (const auto& [name, value] : placeholders) {
            if (in.substr(i, name.size()) == name) {
                fill(value);
                i += name.size();
                replaced = true;
                break;
            }
        }
        if (!replaced) {
            literal(in.substr(i++, 1));
        }
    }
}

// A definition file of the current file's run, CR LF already made, cut once into the
// text between placeholders: a file gets a block for every procedure, and only the
// placeholders' values differ from one block to the next.
struct Definition {
    struct Segment {
        std::size_t from;
        std::size_t size;
        Value value; // put in after the text, None for none
    };
    std::string text;
    std::vector<Segment> segments;
    unsigned used = 0; // Bit(value) of every placeholder it holds
};
std::map<std::string, Definition> gDefinitions; // by path

const Definition* CachedDefinition(const std::string& path) {
    const auto known = gDefinitions.find(path);
    if (known != gDefinitions.end()) {
        return &known->second;
    }
    Definition definition;
    if (!fblnReadCommentDefinition(path, definition.text)) {
        return nullptr;
    }
    const char* const base = definition.text.data();
    auto& segments = definition.segments;
    ScanPlaceholders(
        definition.text,
        [&](std::string_view piece) {
            const std::size_t from = static_cast<std::size_t>(piece.data() - base);
            // A lone "@" continues the text before it.
            if (!segments.empty() && segments.back().value == Value::None &&
                segments.back().from + segments.back().size == from) {
                segments.back().size += piece.size();
            } else {
                segments.push_back({from, piece.size(), Value::None});
            }
        },
        [&](Value value) {
            definition.used |= Bit(value);
            if (segments.empty() || segments.back().value != Value::None) {
                segments.push_back({0, 0, value});
            } else {
                segments.back().value = value;
            }
        });
    return &gDefinitions.emplace(path, std::move(definition)).first->second;
}

const std::string& Today() {
    if (!gFixedDate.empty()) {
        return gFixedDate;
    }
    // Formatted again only when the clock has moved on: a run fills in many blocks a second.
    static std::time_t formattedAt = -1;
    static std::string formatted;
    const std::time_t now = std::time(nullptr);
    if (now != formattedAt) {
        std::tm local{};
        localtime_r(&now, &local);
        char buffer[48];
        std::snprintf(buffer, sizeof buffer, "%02d-%02d-%04d", local.tm_mon + 1, local.tm_mday,
                      local.tm_year + 1900);
        formatted = buffer;
        formattedAt = now;
    }
    return formatted;
}

// Looked up only when its placeholder is there: the date costs a clock reading.
std::string_view ValueText(Value value) {
    switch (value) {
    case Value::None:
        break;
    case Value::User:
        return Options.Program.User;
    case Value::Company:
        return Options.Program.Company;
    case Value::Module:
        return gFileName;
    case Value::Procedure:
        return mCurProc;
    case Value::Date:
        return Today();
    case Value::Ask:
        return kAskMarker;
    }
    return {};
}

// Whether one of the eight bytes of word is a CR or an LF: a byte equal to c turns zero
// in word ^ c, and the top bit of (v - 1) & ~v marks a zero byte.
bool WordHasLineBreak(std::uint64_t word) {
    constexpr std::uint64_t ones = 0x0101010101010101ULL;
    constexpr std::uint64_t highs = 0x8080808080808080ULL;
    const std::uint64_t cr = word ^ (ones * '\r');
    const std::uint64_t lf = word ^ (ones * '\n');
    return ((((cr - ones) & ~cr) | ((lf - ones) & ~lf)) & highs) != 0;
}

// The values are mostly short names: one of 8 to 15 bytes is tested as two words that
// overlap, a shorter one byte by byte, and only a path is searched.
constexpr std::size_t kWordBytes = 8;
constexpr std::size_t kShortValue = 2 * kWordBytes;
bool HasLineBreak(std::string_view text) {
    if (text.size() >= kShortValue) {
        return std::memchr(text.data(), '\n', text.size()) != nullptr ||
               std::memchr(text.data(), '\r', text.size()) != nullptr;
    }
    if (text.size() >= kWordBytes) {
        std::uint64_t head = 0;
        std::uint64_t tail = 0;
        std::memcpy(&head, text.data(), kWordBytes);
        std::memcpy(&tail, text.data() + text.size() - kWordBytes, kWordBytes);
        return WordHasLineBreak(head) || WordHasLineBreak(tail);
    }
    for (const char c : text) {
        if (static_cast<unsigned char>(c) <= '\r' && (c == '\r' || c == '\n')) {
            return true;
        }
    }
    return false;
}

std::string Trim(const std::string& s) {
    std::size_t a = 0;
    std::size_t b = s.size();
    while (a < b && s[a] == ' ') {
        ++a;
    }
    while (b > a && s[b - 1] == ' ') {
        --b;
    }
    return s.substr(a, b - a);
}

std::string Join(std::initializer_list<const char*> lines) {
    std::string text;
    for (const char* line : lines) {
        if (!text.empty()) {
            text += "\r\n";
        }
        text += line;
    }
    return text;
}

// Switches a block kind off for the rest of the run, as reading the options does for a
// definition file that is missing at start.
void SwitchOff(const std::string& kind) {
    if (kind == BLOCK_MODULE) {
        Options.CommentBlocks.Module = false;
        Options.CommentBlocks.ModuleFile.clear();
    } else if (kind == BLOCK_EVENT_PROC) {
        Options.CommentBlocks.Event = false;
        Options.CommentBlocks.EventFile.clear();
    } else {
        Options.CommentBlocks.UDP = false;
        Options.CommentBlocks.UDPFile.clear();
    }
}

const char* KindName(const std::string& kind) {
    if (kind == BLOCK_MODULE) {
        return "the module";
    }
    if (kind == BLOCK_EVENT_PROC) {
        return "event procedures";
    }
    return "user defined procedures";
}

} // namespace

void sbSetCommentBlockDate(const std::string& date) {
    gFixedDate = date;
}

void sbCommentBlocksForget() { gDefinitions.clear(); }

std::string fsCrLfLineEnds(const std::string& text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    const char* const data = text.data();
    const std::size_t size = text.size();
    // The next CR and the next LF from the last search; each is searched again only once the
    // copy has passed it, so a text with only one kind of line end is not scanned twice.
    const auto next = [data, size](char c, std::size_t from) {
        const void* hit = std::memchr(data + from, c, size - from);
        return hit != nullptr ? static_cast<std::size_t>(static_cast<const char*>(hit) - data) : size;
    };
    std::size_t cr = next('\r', 0);
    std::size_t lf = next('\n', 0);
    // The text between line ends goes over in one piece.
    std::size_t from = 0;
    for (;;) {
        const std::size_t end = std::min(cr, lf);
        if (end == size) {
            out.append(text, from, std::string::npos);
            return out;
        }
        out.append(text, from, end - from);
        out += "\r\n";
        from = end + 1;
        if (text[end] == '\r' && from < size && text[from] == '\n') {
            ++from;
        }
        if (cr < from) cr = next('\r', from);
        if (lf < from) lf = next('\n', from);
    }
}

bool fblnReadCommentDefinition(const std::string& path, std::string& text) {
    std::error_code ec;
    // A directory or device is not a definition file, and must not block the run.
    if (path.empty() || !std::filesystem::is_regular_file(path, ec)) {
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad()) {
        return false;
    }
    text = fsCrLfLineEnds(bytes.str());
    return true;
}

std::string fsDefaultCommentBlock(const std::string& kind) {
    if (kind == BLOCK_MODULE) {
        return Join({"'***** VELDRANE SPRUCER ********************************",
                     "'@Module        By: @User       Date: @Date", "'Comments: @Ask", "'  ", "'  ",
                     "'***** VELDRANE SPRUCER ********************************"});
    }
    return Join({"'***** VELDRANE SPRUCER ********************************",
                 "'@Module / @Procedure        ", "'By: @User                 Date: @Date",
                 "'Comments: @Ask", "'  Inputs:", "' Outputs:",
                 "'***** VELDRANE SPRUCER ********************************"});
}

void sbCommentBlockProcType(std::string& kind, bool /*flag*/) {
    const std::size_t underscore = mCurProc.find('_');
    // Assigned as strings: GCC 12 sees a false overlap (-Wrestrict) in assigning the
    // one-letter literal to a string passed in.
    if (underscore == std::string::npos) {
        kind = std::string(BLOCK_USER_PROC);
        return;
    }
    std::string event = Trim(mCurProc.substr(underscore + 1));
    for (char& c : event) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    kind = std::string(event.find('_') != std::string::npos ? BLOCK_USER_PROC : BLOCK_EVENT_PROC);
}

void sbParseCommentLine(std::string& text) {
    std::string out;
    out.reserve(text.size());
    ScanPlaceholders(
        text, [&out](std::string_view piece) { out.append(piece); },
        [&out](Value value) { out.append(ValueText(value)); });
    text = std::move(out);
}

bool sbCommentBlockInsert(const std::string& kind, bool finish, const std::string& /*recordText*/) {
    TraceScope trace(TraceCategory::App, "sbCommentBlockInsert");
    if (finish) {
        mBlockWindowOpen = false;
        gInsertingBlock = false;
        return true;
    }
    if (!mBlockWindowOpen) {
        mBlockWindowOpen = true;
        gInsertingBlock = true;
    }

    const std::string* file = nullptr;
    if (kind == BLOCK_MODULE) {
        file = &Options.CommentBlocks.ModuleFile;
        sbLogWrite(" Sprucer inserted module comment block for: " + mCurProc);
    } else if (kind == BLOCK_EVENT_PROC) {
        file = &Options.CommentBlocks.EventFile;
    } else if (kind == BLOCK_USER_PROC) {
        file = &Options.CommentBlocks.UDPFile;
    } else {
        return true;
    }

    const Definition* definition = CachedDefinition(*file);
    if (definition == nullptr) {
        const std::string path = *file; // switching the kind off forgets the option's file
        SwitchOff(kind);
        CurrentHost().Hourglass(false);
        CurrentHost().MessageBox("The comment block definition file\r\n" + path +
                                     "\r\ncannot be read.\r\n\r\nThis file is not spruced, and "
                                     "comment blocks for " +
                                     KindName(kind) + " are switched off for the rest of this run.",
                                 MsgButtons::Ok, MsgIcon::Exclamation, "Comment Block");
        Status = STATUS_NOT_FOUND;
        Reason = kFileNotFound;
        return false;
    }
    // One request for every block: its texts keep their storage from one block to the next.
    static CommentBlockRequest request;
    std::string& block = request.blockText;
    // Each value is looked up once, however often the definition holds it; the date only
    // when it is there, as it costs a clock reading.
    std::array<std::string_view, kValueCount> values{};
    for (std::size_t v = 0; v < kValueCount; ++v) {
        if ((definition->used & Bit(static_cast<Value>(v))) != 0) {
            values[v] = ValueText(static_cast<Value>(v));
        }
    }
    // The definition's line ends are all CR LF already; a value holding a line break is the
    // only way the block can get another kind.
    bool crLfOnly = true;
    for (const std::string_view value : values) {
        crLfOnly = crLfOnly && !HasLineBreak(value);
    }
    // Measured first, then copied into in place: the block keeps its storage, and its size
    // changes only by what the values differ from the last block's.
    std::size_t total = 0;
    for (const Definition::Segment& segment : definition->segments) {
        total += segment.size + values[static_cast<std::size_t>(segment.value)].size();
    }
    block.resize(total);
    {
        char* at = block.data();
        const char* const text = definition->text.data();
        for (const Definition::Segment& segment : definition->segments) {
            if (segment.size > 0) {
                std::memcpy(at, text + segment.from, segment.size);
                at += segment.size;
            }
            const std::string_view value = values[static_cast<std::size_t>(segment.value)];
            if (!value.empty()) {
                std::memcpy(at, value.data(), value.size());
                at += value.size();
            }
        }
    }

    if (CurrentHost().TakesCommentBlocksAsTheyAre()) {
        // Nobody sees the block: no caption or context lines to gather, no answer to compare.
        CurrentHost().Hourglass(false);
        gBlockCancelled = false;
        if (crLfOnly) {
            sbDoEmitInsertedLine(block, true);
        } else {
            sbDoEmitInsertedLine(fsCrLfLineEnds(block), true);
        }
        return true;
    }

    const bool before = Options.CommentBlocks.Where == kWhereBefore || kind == BLOCK_MODULE;
    request.caption.assign("Inserting Comment Block For ")
        .append(mCurProc)
        .append(" in file ")
        .append(gFileName)
        .append(before ? " Before " : " After ")
        .append(" the indicated statement");
    request.contextLines.resize(BLOCK_CONTEXT_LINES);
    for (std::size_t k = 0; k < request.contextLines.size(); ++k) {
        request.contextLines[k].assign(k == kMarkedContextLine ? BLOCK_CONTEXT_MARK
                                                               : BLOCK_CONTEXT_INDENT);
    }
    sbAppendContextLines(mCurRecord, kContextOffset, BLOCK_CONTEXT_LINES,
                         request.contextLines.data());

    CurrentHost().Hourglass(false);
    const CommentBlockAnswer answer = CurrentHost().EditCommentBlock(request);
    gBlockCancelled = !answer.ok;
    if (!gBlockCancelled) {
        // A block taken as it was shown has its line ends right already.
        if (crLfOnly && answer.blockText == block) {
            sbDoEmitInsertedLine(answer.blockText, true);
        } else {
            sbDoEmitInsertedLine(fsCrLfLineEnds(answer.blockText), true);
        }
    }
    return true;
}

} // namespace sprucer
