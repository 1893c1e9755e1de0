#include "engine/engine_state.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/comment_blocks.h"
#include "engine/options.h"
#include "support/filename.h"
#include "support/host.h"
#include "support/status.h"

namespace sprucer {

std::vector<std::string> yFile(1);
std::vector<std::string> yTempOut(1);
std::vector<std::string> yTempLog(1);
std::vector<bool> yUnsaved(1, false);
std::vector<FileOutcome> yOutcome(1, FileOutcome::NotRun);
bool gFileSetReadsErl = false;

std::int16_t gCurFile = 0;
bool gCancel = false;
std::string gFileName;
std::string gFileDir;
std::string gLogName;

BabInputFile gInFile;
LineChannel gOutFile;
LineChannel gLogFile;

BabTables gTables;

std::int32_t mTotalBytes = 0;
std::int32_t mDoneBytes = 0;
std::int32_t mPercent = 0;
bool mResetProgress = false;
BabIndex mCurRecord = 0;
std::int32_t mInputLines = 0;
std::int32_t mOutputLines = 0;
std::string mCurProc = DECLARATIONS_PROC_NAME;
std::string mCurProcKind;
static bool mLeadingBlanksWarned = false; // per file: the indentation cut is said once
bool mNewProc = false;
bool mHeaderLine = false;
bool mBlockStart = false;
bool mBlockEnd = false;
bool mInIf = false;
bool mInSplitIf = false;
std::int16_t mCaseDepth = 0;
std::int16_t mPrevIndent = 0;
bool mLoggingDisabled = false;

namespace {

// Room for a full block and the longest line Visual Basic 3.0 accepts.
constexpr std::size_t CHANNEL_BUFFER_BYTES = (std::size_t{1} << 16) + VB3_MAX_LINE_LENGTH + 2;
bool mLastEmittedEmpty = true;
// What the progress texts show now (-1: nothing yet for this file).
std::int32_t mShownLines = -1;
std::int32_t mShownPercent = -1;

// The done-bytes range [from, to] over which the percentage stays percent for total: the
// division is only done again when the count leaves it, not for every item.
struct PercentRange {
    std::int32_t total = 0;
    std::int32_t from = 1;
    std::int32_t to = 0; // empty until first measured
    std::int32_t percent = 0;
};
PercentRange mRange;

} // namespace

void sbFileSetResize(std::size_t upperBound) {
    const std::size_t size = upperBound + 1;
    yFile.resize(size);
    yTempOut.resize(size);
    yTempLog.resize(size);
    yUnsaved.resize(size, false);
    yOutcome.resize(size, FileOutcome::NotRun);
}

void sbFileSetClear() {
    gFileSetReadsErl = false;
    yFile.assign(1, {});
    yTempOut.assign(1, {});
    yTempLog.assign(1, {});
    yUnsaved.assign(1, false);
    yOutcome.assign(1, FileOutcome::NotRun);
}

LineChannel::~LineChannel() { Close(); }

namespace {

// Opens path for writing, empty, as fopen(path, "wb") does, but truncates only a file that
// holds something. The channel mostly writes a temporary file that was just made empty, and
// truncating that again makes some file systems (ext4) write the whole file out to disk
// when it is closed, only for it to be deleted a moment later.
std::FILE* OpenEmptied(const std::string& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) {
        return nullptr;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || (info.st_size != 0 && ::ftruncate(fd, 0) != 0)) {
        ::close(fd);
        return nullptr;
    }
    std::FILE* file = ::fdopen(fd, "wb");
    if (file == nullptr) {
        ::close(fd);
    }
    return file;
}

} // namespace

void LineChannel::Reserve(std::size_t capacity) {
    auto larger = std::make_unique_for_overwrite<char[]>(capacity);
    if (used_ > 0) {
        std::memcpy(larger.get(), buffer_.get(), used_);
    }
    buffer_ = std::move(larger);
    capacity_ = capacity;
}

bool LineChannel::Open(const std::string& path) {
    Close();
    failed_ = false;
    path_ = path;
    used_ = 0;
    limit_ = 0;
    shortOfBlock_ = 0;
    file_ = OpenEmptied(path);
    if (file_ == nullptr) {
        failed_ = true;
        return false;
    }
    // The channel collects whole lines itself and hands the stream large blocks.
    std::setvbuf(file_, nullptr, _IONBF, 0);
    if (capacity_ < CHANNEL_BUFFER_BYTES) {
        Reserve(CHANNEL_BUFFER_BYTES);
    }
    limit_ = capacity_;
    shortOfBlock_ = FLUSH_BYTES;
    return true;
}

// The rare paths stay out of line, so that WriteLine itself is small enough to inline.
[[gnu::noinline]] bool LineChannel::WriteLineSlow(std::string_view text) {
    if (file_ == nullptr || failed_) {
        return false;
    }
    // A line longer than the room left: the buffer grows to hold it, so the file still
    // receives the same blocks.
    const std::size_t length = text.size() + 2;
    Reserve(used_ + length);
    limit_ = capacity_;
    return WriteLine(text);
}

[[gnu::noinline]] bool LineChannel::Flush() {
    if (used_ > 0 && std::fwrite(buffer_.get(), 1, used_, file_) != used_) {
        failed_ = true;
    }
    used_ = 0;
    limit_ = failed_ ? 0 : capacity_;
    shortOfBlock_ = failed_ ? 0 : FLUSH_BYTES;
    return !failed_;
}

bool LineChannel::WriteLine(std::string_view text) {
    // Every output line passes here: the common case is one copy into the buffer.
    const std::size_t length = text.size() + 2;
    if (used_ + length > limit_) {
        return WriteLineSlow(text);
    }
    PutLine(text);
    return used_ < FLUSH_BYTES || Flush();
}

bool LineChannel::Close() {
    if (file_ == nullptr) {
        return !failed_;
    }
    if (!failed_) {
        Flush();
    }
    used_ = 0;
    limit_ = 0;
    shortOfBlock_ = 0;
    if (std::fflush(file_) != 0 || std::ferror(file_) != 0) {
        failed_ = true;
    }
    if (std::fclose(file_) != 0) {
        failed_ = true;
    }
    file_ = nullptr;
    return !failed_;
}

void sbResetFileState() {
    mTotalBytes = 0;
    mDoneBytes = 0;
    mPercent = 0;
    mCurRecord = 0;
    mInputLines = 0;
    mOutputLines = 0;
    mCurProc = DECLARATIONS_PROC_NAME;
    mCurProcKind.clear();
    mLeadingBlanksWarned = false;
    mInsertedTokens = 0;
    mInsertedItems = 0;
    mNewProc = false;
    mHeaderLine = false;
    mBlockStart = false;
    mBlockEnd = false;
    mInIf = false;
    mInSplitIf = false;
    mCaseDepth = 0;
    mPrevIndent = 0;
    mLastEmittedEmpty = true;
    mShownLines = -1;
    mShownPercent = -1;
    mRange = PercentRange{};
    sbCommentBlocksForget();
}

namespace {

// Visual Basic 3.0 limits each physical line: a comment block written as one item is
// measured line by line, not as a whole.
std::size_t LongestLine(std::string_view text) {
    std::size_t longest = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        longest = std::max(longest, end - start);
        if (end == text.size()) {
            break;
        }
        start = end + 1;
    }
    return longest;
}

} // namespace

namespace {

// Kept out of the line path: only a refused line builds the message.
[[gnu::noinline, gnu::cold]] void RefuseLongLine(std::string_view text) {
    const std::string crlf2 = "\r\n\r\n";
    CurrentHost().MessageBox("The following line was generated and is too long for Visual "
                             "Basic 3.0" +
                                 crlf2 + std::string(text) + crlf2 + "Sprucing being aborted",
                             MsgButtons::Ok, MsgIcon::Exclamation, "Too Long");
    Status = REASON_LINE_TOO_LONG;
    Reason = REASON_LINE_TOO_LONG;
}

// Room for the digits and sign of any 32-bit count.
constexpr std::size_t kDigitsRoom = 12;

// The progress texts change only every PROGRESS_REFRESH_LINES items: built apart from the
// percentage that every item updates.
[[gnu::noinline]] void ShowProgressTexts(Host& host) {
    mShownLines = mOutputLines;
    mShownPercent = mPercent;
    // Built in buffers that keep their storage: this runs a few hundred times a file. Both
    // texts are written in one piece from the digits, without number strings in between.
    static std::string caption;
    static std::string status;
    static constexpr std::string_view linesOutput = " Lines output";
    static constexpr std::string_view about = " about ";
    static constexpr std::string_view completed = "% completed";
    char lines[kDigitsRoom];
    char percent[kDigitsRoom];
    const std::size_t linesSize =
        static_cast<std::size_t>(std::to_chars(lines, lines + kDigitsRoom, mOutputLines).ptr - lines);
    const std::size_t percentSize = static_cast<std::size_t>(
        std::to_chars(percent, percent + kDigitsRoom, mPercent).ptr - percent);
    const std::size_t captionSize = linesSize + linesOutput.size();
    caption.resize(captionSize);
    std::memcpy(caption.data(), lines, linesSize);
    std::memcpy(caption.data() + linesSize, linesOutput.data(), linesOutput.size());
    host.ProgressCaption(caption);
    status.resize(captionSize + about.size() + percentSize + completed.size());
    char* at = status.data();
    std::memcpy(at, caption.data(), captionSize);
    at += captionSize;
    std::memcpy(at, about.data(), about.size());
    at += about.size();
    std::memcpy(at, percent, percentSize);
    at += percentSize;
    std::memcpy(at, completed.data(), completed.size());
    sbMsgBar(status, true);
}

// Whole percents of the total, rounded down exactly (29 of 100 is 29, not 28.999...), and
// the range of done bytes that gives the same.
[[gnu::noinline]] void MeasurePercent(std::int32_t done) {
    const std::int32_t total = mTotalBytes;
    if (total <= 0) {
        // An empty input has nothing to measure against: it shows 0 until it is done.
        mRange = PercentRange{total, INT32_MIN, INT32_MAX, 0};
        return;
    }
    const std::int64_t share = static_cast<std::int64_t>(done) * 100 / total;
    const std::int32_t percent = share >= PROGRESS_MAX_PERCENT ? PROGRESS_MAX_PERCENT
                                 : share < 0                   ? 0
                                                               : static_cast<std::int32_t>(share);
    // The fewest done bytes that show p percent: done * 100 >= p * total.
    const auto firstOf = [total](std::int64_t p) {
        return static_cast<std::int32_t>((p * total + 99) / 100);
    };
    mRange.total = total;
    mRange.percent = percent;
    mRange.from = percent == 0 ? INT32_MIN : firstOf(percent);
    mRange.to = percent >= PROGRESS_MAX_PERCENT ? INT32_MAX : firstOf(percent + 1) - 1;
}

// Every PROGRESS_REFRESH_LINES items: the percent, then the texts and the host's turn.
inline void RefreshProgressHere(Host& host) {
    host.ProgressPercent(static_cast<int>(mPercent));
    if (mOutputLines != mShownLines || mPercent != mShownPercent) {
        ShowProgressTexts(host);
    }
    host.Yield();
}

// Every record parsed and every item written passes here.
inline void UpdateProgress(bool& reset) {
    if (reset) {
        mPercent = 0;
        reset = false;
        mShownPercent = -1;
    }
    const std::int32_t done = mDoneBytes;
    if (mTotalBytes != mRange.total || done < mRange.from || done > mRange.to) {
        MeasurePercent(done);
    }
    mPercent = mRange.percent;
    Host& host = CurrentHost();
    if (mOutputLines % PROGRESS_REFRESH_LINES != 0) {
        host.ProgressPercent(static_cast<int>(mPercent));
        return;
    }
    // While parsing, the count stays 0 and this runs for every record: the texts are only
    // rebuilt when they would read differently.
    RefreshProgressHere(host);
}

// Only an item longer than the limit can be refused: the check stays out of line.
[[gnu::noinline]] bool RefusedAsTooLong(std::string_view text) {
    if (Options.Dialect.Current == "3" && LongestLine(text) > VB3_MAX_LINE_LENGTH) {
        RefuseLongLine(text);
        return true;
    }
    return false;
}

// What writing a line changes besides the file.
inline void NoteLineWritten(std::string_view text, std::int32_t& count) {
    mLastEmittedEmpty = text.empty();
    count += 1;
    mDoneBytes += static_cast<std::int32_t>(text.size());
}

// Whether a line may pass Visual Basic's limits: longer than a line may be, or with a blank
// where the blanks before the text must have ended. One or two compares for the most lines.
inline bool MayPassLineLimits(std::string_view text) {
    return text.size() > VB3_MAX_LINE_LENGTH ||
           (text.size() > MAX_LEADING_BLANKS && text[MAX_LEADING_BLANKS] == ' ' && text[0] == ' ');
}

[[gnu::noinline, gnu::cold]] void WarnLineLimit(std::string_view what, std::string_view text) {
    std::string line = "WARNING: ";
    line += what;
    line += ": ";
    line += text.substr(std::min(text.find_first_not_of(" \t"), text.size()), 80); // enough to find it
    line += " Procedure: ";
    line += mCurProc;
    sbLogWrite(line);
}

// The line as Visual Basic can read it: past MAX_LEADING_BLANKS the blanks before the text
// go, and under a dialect that refuses no line, those a line too long can spare. Only the
// white space before the text is taken, which changes nothing the code means. A line whose
// text alone is too long (as read, or of a template) is written as it is.
[[gnu::noinline]] std::string_view WithinLineLimits(std::string_view text) {
    if (text.find_first_of("\r\n") != std::string_view::npos) return text; // a block of lines
    std::size_t lead = 0;
    while (lead < text.size() && (text[lead] == ' ' || text[lead] == '\t')) ++lead;
    if (lead > MAX_LEADING_BLANKS) {
        // Once a file: under a wide indentation every deep line passes them.
        if (!mLeadingBlanksWarned) {
            mLeadingBlanksWarned = true;
            WarnLineLimit("Indentation cut to 256 blanks here and on every line that passes them, Visual Basic "
                          "reads no more",
                          text);
        }
        text.remove_prefix(lead - MAX_LEADING_BLANKS);
        lead = MAX_LEADING_BLANKS;
    }
    if (text.size() > VB3_MAX_LINE_LENGTH && Options.Dialect.Current != "3") {
        if (text.size() - lead <= VB3_MAX_LINE_LENGTH) {
            WarnLineLimit("Indentation cut, the line would be longer than Visual Basic reads", text);
            text.remove_prefix(text.size() - VB3_MAX_LINE_LENGTH);
        } else {
            WarnLineLimit("Line longer than Visual Basic reads", text);
        }
    }
    return text;
}

inline void EmitLine(std::string_view text, std::int32_t& count, bool& reset) {
    if (MayPassLineLimits(text)) text = WithinLineLimits(text);
    if (text.size() > VB3_MAX_LINE_LENGTH && RefusedAsTooLong(text)) {
        return;
    }
    if (!gOutFile.WriteLine(text)) {
        // The first lost line ends the file's run; what follows would be a silent gap.
        Status = STATUS_WRITE_FAILED;
        return;
    }
    NoteLineWritten(text, count);
    UpdateProgress(reset);
}

// The rarer items: a long one, one that fills a block, one for a closed or failed channel.
[[gnu::noinline]] void EmitLineChecked(std::string_view text) {
    EmitLine(text, mOutputLines, mResetProgress);
}

[[gnu::noinline]] void UpdateProgressChecked(bool& reset) { UpdateProgress(reset); }

[[gnu::noinline]] void RefreshProgress(Host& host) { RefreshProgressHere(host); }

// UpdateProgress for the usual item, whose done bytes stay in the range of the percent
// shown: the host's one call is the last thing done, so nothing is kept across it. While
// records are parsed no item is written and every call refreshes: that caller has the
// refresh inline.
template <bool refreshInline>
inline void UpdateProgressUsual(bool& reset) {
    const std::int32_t done = mDoneBytes;
    if (reset || mTotalBytes != mRange.total || done < mRange.from || done > mRange.to) {
        UpdateProgressChecked(reset);
        return;
    }
    mPercent = mRange.percent;
    Host& host = CurrentHost();
    if (mOutputLines % PROGRESS_REFRESH_LINES != 0) {
        host.ProgressPercent(static_cast<int>(mPercent));
        return;
    }
    if constexpr (refreshInline) {
        RefreshProgressHere(host);
    } else {
        RefreshProgress(host);
    }
}

} // namespace

void sbDoEmitLine(std::string_view text, std::int32_t& count, bool& reset) {
    EmitLine(text, count, reset);
}

bool fblnLastEmittedEmpty() { return mLastEmittedEmpty; }

void sbDoEmitLine(std::string_view text) {
    // The usual line: short enough for any dialect and put in the channel's block without
    // a write to the file.
    if (MayPassLineLimits(text) || !gOutFile.AppendShortOfBlock(text)) {
        EmitLineChecked(text);
        return;
    }
    NoteLineWritten(text, mOutputLines);
    UpdateProgressUsual<false>(mResetProgress);
}

std::int32_t mInsertedTokens = 0;
std::int32_t mInsertedItems = 0;

namespace {

// What a character of an inserted line is to the token estimate, looked up in one step.
enum InsertedChar : std::uint8_t { INSERTED_BLANK, INSERTED_WORD, INSERTED_MARK, INSERTED_COMMENT, INSERTED_CR, INSERTED_LF };

struct InsertedCharTable {
    std::uint8_t kind[256] = {};
};

constexpr InsertedCharTable MakeInsertedCharTable() {
    InsertedCharTable table;
    for (std::uint8_t& k : table.kind) k = INSERTED_MARK;
    for (int c = 'A'; c <= 'Z'; ++c) table.kind[c] = INSERTED_WORD;
    for (int c = 'a'; c <= 'z'; ++c) table.kind[c] = INSERTED_WORD;
    for (int c = '0'; c <= '9'; ++c) table.kind[c] = INSERTED_WORD;
    for (const char c : std::string_view("_$%&#!@")) table.kind[static_cast<unsigned char>(c)] = INSERTED_WORD;
    table.kind[static_cast<unsigned char>(' ')] = INSERTED_BLANK;
    table.kind[static_cast<unsigned char>('\t')] = INSERTED_BLANK;
    table.kind[static_cast<unsigned char>('\'')] = INSERTED_COMMENT;
    table.kind[static_cast<unsigned char>('\r')] = INSERTED_CR;
    table.kind[static_cast<unsigned char>('\n')] = INSERTED_LF;
    return table;
}

constexpr InsertedCharTable INSERTED_CHAR_TABLE = MakeInsertedCharTable();

} // namespace

void sbDoEmitInsertedLine(std::string_view text, bool commentLines) {
    std::int32_t tokens = 0;
    if (commentLines) {
        // A comment block: a token a line.
        tokens = 1 + static_cast<std::int32_t>(std::count(text.begin(), text.end(), '\n'));
    } else {
        // At most a token for each word and each mark outside words; a comment is one.
        bool inWord = false;
        bool comment = false;
        for (const char c : text) {
            const std::uint8_t kind = INSERTED_CHAR_TABLE.kind[static_cast<unsigned char>(c)];
            if (kind >= INSERTED_CR) {
                inWord = comment = false;
                if (kind == INSERTED_LF) ++tokens; // the line's own token when it holds nothing else
                continue;
            }
            if (comment) continue;
            const bool word = kind == INSERTED_WORD;
            if (kind == INSERTED_COMMENT) {
                comment = true;
                ++tokens;
            } else if (word) {
                if (!inWord) ++tokens;
            } else if (kind == INSERTED_MARK) {
                ++tokens;
            }
            inWord = word;
        }
        ++tokens;
    }
    mInsertedTokens += tokens;
    ++mInsertedItems;
    sbDoEmitLine(text);
}

void sbStatusBarUpdate(bool& reset) { UpdateProgressUsual<true>(reset); }

void sbAppendRecordTextAsRead(BabIndex record, std::string& out) {
    if (record <= 0 || record >= static_cast<BabIndex>(gRecords.size())) {
        return;
    }
    const BabRecord& rec = gRecords[static_cast<std::size_t>(record)];
    if (rec.FirstToken == 0) {
        return;
    }
    const BabIndex last = std::min(rec.LastToken, static_cast<BabIndex>(gTokens.size()) - 1);
    // A line's tokens lie side by side in the text store, each after its white space: the
    // usual record is one piece of it, copied at once.
    const BabToken* const tokens = gTokens.data();
    const BabToken& first = tokens[rec.FirstToken];
    const char* const begin = first.WhiteSpaceLeft.data();
    if (begin != nullptr) {
        // Followed while each token starts where the one before it ended, so that the end
        // of the last one closes the piece; addresses as numbers, as a token's text may lie
        // anywhere and is only compared.
        const auto address = [](const char* p) { return reinterpret_cast<std::uintptr_t>(p); };
        std::uintptr_t next = address(begin);
        BabIndex t = rec.FirstToken;
        for (; t <= last; ++t) {
            const BabToken& token = tokens[t];
            const std::uintptr_t piece = address(token.Piece.data());
            if (address(token.WhiteSpaceLeft.data()) != next ||
                piece != next + token.WhiteSpaceLeft.size()) {
                break;
            }
            next = piece + token.Piece.size();
        }
        if (t > last) {
            out.append(begin, static_cast<std::size_t>(next - address(begin)));
            return;
        }
    }
    std::size_t length = 0;
    for (BabIndex t = rec.FirstToken; t <= last; ++t) {
        const BabToken& token = tokens[t];
        length += token.WhiteSpaceLeft.size() + token.Piece.size();
    }
    // Measured first: the text is built in one allocation and copied into in place.
    const std::size_t start = out.size();
    out.resize(start + length);
    char* at = out.data() + start;
    const auto put = [&at](const auto& part) {
        if (!part.empty()) {
            std::memcpy(at, part.data(), part.size());
            at += part.size();
        }
    };
    for (BabIndex t = rec.FirstToken; t <= last; ++t) {
        const BabToken& token = gTokens[static_cast<std::size_t>(t)];
        put(token.WhiteSpaceLeft);
        put(token.Piece);
    }
}

std::string fsRecordTextAsRead(BabIndex record) {
    std::string text;
    sbAppendRecordTextAsRead(record, text);
    return text;
}

void sbAppendContextLines(BabIndex record, std::int16_t offset, std::int16_t count,
                          std::string* lines) {
    BabIndex n = record + offset - 1;
    std::int32_t k = 0;
    if (n < 0) {
        k = -n;
        n = 0;
    }
    // Stops at the end record and at the last record read, whichever comes first.
    while (k < count) {
        n += 1;
        if (n > nRecords || n >= static_cast<BabIndex>(gRecords.size())) {
            break;
        }
        sbAppendRecordTextAsRead(n, lines[k]);
        k += 1;
        if (gRecords[static_cast<std::size_t>(n)].FirstToken == 0) {
            break;
        }
    }
}

void sbGetContextLines(BabIndex record, std::int16_t offset, std::int16_t count,
                       std::vector<std::string>& lines) {
    lines.assign(static_cast<std::size_t>(count < 0 ? 0 : count) + 1, std::string());
    if (count <= 0) {
        return;
    }
    sbAppendContextLines(record, offset, count, lines.data());
}

void sbLogWrite(std::string_view line) { gLogFile.WriteLine(line); }

} // namespace sprucer
