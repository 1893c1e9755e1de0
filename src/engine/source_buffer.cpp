/*
 * Keeps one source file open and hands out its text a page at a time, reading the bytes from disk
 * on request and holding only a table of line ends in memory. sbGetFile must come first: it drops
 * the previous file, resets the view and has sbSetPointers scan the file to fill the table and
 * find where the code starts. fsBetBuffer then turns a paging request into a new top line, looks
 * up the byte range in the table and reads it. The view position lives in the globals below, so
 * each request starts from where the last one ended.
 */
#include "engine/source_buffer.h"

#include "support/filename.h"
#include "support/host.h"
#include "support/log.h"
#include "support/status.h"

#include <algorithm>
#include <fstream>
#include <limits>
#include <vector>

namespace sprucer {

// Line numbers here are 1-based. TotalLines is only an estimate between the opening of a file and
// the end of its scan.
std::int32_t LinesPerPage = 1;
std::int32_t TotalLines = 0;
std::int32_t PageTop = 1;
std::int32_t CurrentLine = 1;
std::int32_t CodeStart = 1;
std::int32_t SavedCaret = 0;
std::int32_t CaretRow = 1;

namespace {

constexpr std::int16_t kFileNotFound = 53;
// Enough of a line to tell "Begin ..." and "End" lines from others.
constexpr std::size_t kLineHeadKept = 64;

std::ifstream gFile;
std::int32_t gLength = 0;
// Entry k is the byte offset just past line k, its line end included, so line k spans gLineEnd[k -
// 1] up to but not including gLineEnd[k].
std::vector<std::int32_t> gLineEnd{0}; // entry 0 = 0

std::int32_t PageSize() {
    return std::max<std::int32_t>(1, LinesPerPage);
}

// Clamps instead of failing: a line before the first gives 0 and one past the last gives the end
// of the last line, so paging arithmetic may overshoot either way. The 64-bit argument keeps sums
// such as c + P from overflowing.
std::int32_t Entry(std::int64_t k) {
    if (k < 1) {
        return 0;
    }
    if (k > TotalLines) {
        k = TotalLines;
    }
    if (k < 1 || static_cast<std::size_t>(k) >= gLineEnd.size()) {
        return 0;
    }
    return gLineEnd[static_cast<std::size_t>(k)];
}

// The start of a line as the form-definition scan needs it: leading blanks and tabs
// skipped, at most kLineHeadKept bytes, and whether more followed.
struct LineHead {
    std::string text;
    bool cut = false;
    bool started = false;

    void Add(char c) {
        if (!started && (c == ' ' || c == '\t')) {
            return;
        }
        started = true;
        if (text.size() < kLineHeadKept) {
            text += c;
        } else {
            cut = true;
        }
    }
    void Clear() {
        text.clear();
        cut = false;
        started = false;
    }
};

// Returns fewer bytes than asked when the range passes the end of the file or the read comes up
// short, and an empty string when no file is open or the range is invalid.
std::string ReadBytes(std::int32_t from, std::int32_t count) {
    std::string bytes;
    if (!gFile.is_open() || count <= 0 || from < 0 || from >= gLength) {
        return bytes;
    }
    count = std::min(count, gLength - from);
    bytes.resize(static_cast<std::size_t>(count));
    // An earlier read that hit the end of the file leaves the stream failed, and seekg would then
    // do nothing.
    gFile.clear();
    gFile.seekg(from);
    gFile.read(bytes.data(), count);
    bytes.resize(static_cast<std::size_t>(std::max<std::streamsize>(0, gFile.gcount())));
    return bytes;
}

} // namespace

// The caller keeps depth between lines and passes them in file order. True comes only on the "End"
// that closes the outermost block: "Begin Form A", "Begin Label B", "End", "End" take depth from
// -1 to 1, 2, 1, 0, and the fourth line returns true. An "End" outside any block is ignored.
bool sbSearchForCode(std::int16_t& depth, std::string_view line) {
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) {
        line.remove_prefix(1);
    }
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) {
        line.remove_suffix(1);
    }
    if (line.substr(0, 6) == "Begin ") {
        if (depth < 0) {
            depth = 0;
        }
        if (depth < std::numeric_limits<std::int16_t>::max()) {
            ++depth;
        }
        return false;
    }
    if (line == "End" && depth > 0) {
        --depth;
        return depth == 0;
    }
    return false;
}

void sbCloseFile() {
    if (gFile.is_open()) {
        gFile.close();
    }
    gFile.clear();
    gLength = 0;
    gLineEnd.assign(1, 0);
    TotalLines = 0;
}

bool sbGetFile(const std::string& path) {
    TraceScope trace(TraceCategory::App, "sbGetFile");
    // Closing first means a failed open leaves an empty buffer, not the previous file's table.
    sbCloseFile();
    CaretRow = 1;
    CurrentLine = 1;
    PageTop = 1;
    CodeStart = 1;
    SavedCaret = 0;
    gFile.open(path, std::ios::binary);
    if (!gFile.is_open()) {
        Status = STATUS_NOT_FOUND;
        Reason = kFileNotFound;
        return false;
    }
    gFile.seekg(0, std::ios::end);
    const std::streamoff size = gFile.tellg();
    gFile.seekg(0);
    // Offsets are stored as 32-bit integers, so a larger file cannot be indexed.
    if (size < 0 || size > std::numeric_limits<std::int32_t>::max()) {
        sbCloseFile();
        Status = STATUS_BAD_DATA;
        Reason = REASON_FILE_TOO_LARGE;
        return false;
    }
    gLength = static_cast<std::int32_t>(size);
    // This guess only sizes the line table before the scan; sbSetPointers replaces it with the
    // real count.
    TotalLines = gLength / ESTIMATED_BYTES_PER_LINE;
    CurrentHost().Hourglass(true);
    sbSetPointers();
    CurrentHost().Hourglass(false);
    return true;
}

// Needs gFile open and gLength set. Accepts CR LF, a lone LF and a lone CR as line ends, even
// mixed in one file.
void sbSetPointers() {
    TraceScope trace(TraceCategory::App, "sbSetPointers");
    const std::int32_t chunkSize = std::min(gLength, SOURCE_CHUNK_SIZE);
    std::int32_t n = 0;
    CodeStart = 1;
    std::int16_t depth = -1;
    bool codeFound = false;
    gLineEnd.assign(static_cast<std::size_t>(std::max(TotalLines, 0)) + 1, 0);

    LineHead head;
    // Whether a CR ends the line alone depends on the next byte, which may lie in the next chunk,
    // so the flag outlives the inner loop.
    bool pendingCr = false;
    auto endLine = [&](std::int32_t position) {
        ++n;
        if (static_cast<std::size_t>(n) >= gLineEnd.size()) {
            gLineEnd.resize(static_cast<std::size_t>(n) + LINE_TABLE_STEP, 0);
        }
        gLineEnd[static_cast<std::size_t>(n)] = position;
        // Lines are assembled across chunk boundaries, so a "Begin " or "End" line cut by
        // one still counts.
        if (!codeFound && !head.cut && sbSearchForCode(depth, head.text)) {
            codeFound = true;
            CodeStart = n + 1;
        }
        head.Clear();
    };

    std::vector<char> chunk(static_cast<std::size_t>(std::max(chunkSize, 1)));
    std::int32_t readPos = 0; // bytes consumed so far
    if (gFile.is_open()) {
        gFile.clear();
        gFile.seekg(0);
    }
    while (gFile.is_open() && readPos < gLength) {
        gFile.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        const auto got = static_cast<std::int32_t>(gFile.gcount());
        if (got <= 0) {
            break;
        }
        for (std::int32_t q = 0; q < got; ++q) {
            const char c = chunk[static_cast<std::size_t>(q)];
            const std::int32_t position = readPos + q + 1;
            if (pendingCr) {
                pendingCr = false;
                if (c == '\n') {
                    endLine(position);
                    continue;
                }
                endLine(position - 1); // a lone CR ends the line
            }
            if (c == '\r') {
                pendingCr = true;
            } else if (c == '\n') {
                endLine(position);
            } else {
                head.Add(c);
            }
        }
        readPos += got;
        sbMsgBar("Processing File: " + std::to_string(n) + " Lines Processed", true);
    }
    // The file may have shrunk since it was measured: the table ends where reading did.
    gLength = std::min(gLength, readPos);
    // A trailing lone CR ends the last line; a last line without any line end is still a
    // line.
    if (pendingCr || gLength > (n > 0 ? gLineEnd[static_cast<std::size_t>(n)] : 0)) {
        endLine(gLength);
    }
    // Table size and TotalLines must agree, as Entry limits its index by both.
    gLineEnd.resize(static_cast<std::size_t>(n) + 1);
    TotalLines = n;
}

std::string fsBetBuffer(std::int16_t request) {
    TraceScope trace(TraceCategory::App, "fsBetBuffer");
    const std::int32_t P = PageSize();
    const std::int32_t N = TotalLines;
    // The page starts at an existing line; moving down never goes past the last one.
    const std::int64_t lastTop = std::max<std::int64_t>(1, N);
    std::int64_t c = std::clamp<std::int64_t>(PageTop, 1, lastTop);
    std::int64_t t = std::clamp<std::int64_t>(CurrentLine, 1, lastTop);
    std::int64_t count = 0;

    // Count of a page starting at c that stops at the file's end.
    auto countToEnd = [&]() {
        return c + P <= N ? std::int64_t{Entry(c + P)} - Entry(c - 1)
                          : std::int64_t{Entry(N)} - Entry(c - 1);
    };

    switch (request) {
    case PAGE_FIRST:
        c = 1;
        t = 1;
        SavedCaret = 0;
        count = N <= P ? Entry(N) : Entry(P + 1);
        break;
    case PAGE_LINE_UP:
        if (c > 1) {
            --c;
            --t;
        } else {
            c = 1;
            t = 1;
        }
        count = std::int64_t{Entry(c + P)} - Entry(c - 1);
        break;
    case PAGE_LINE_DOWN:
        // Taken before c moves: the byte length of lines c + 2 to c + P + 1, counted from the old
        // top.
        SavedCaret = Entry(c + P + 1) - Entry(c + 1);
        if (c < lastTop) {
            ++c;
        }
        if (t < lastTop) {
            ++t;
        }
        if (Entry(c + P + 1) > 0) {
            count = std::int64_t{Entry(c + P + 1)} - Entry(c - 1);
        } else {
            count = std::int64_t{gLength} - Entry(c - 1);
        }
        break;
    case PAGE_UP:
        if (t - P > 1) {
            t -= P;
        } else {
            t = 1;
            SavedCaret = 0;
        }
        c -= P;
        if (c < 1) {
            c = 1;
        }
        count = std::int64_t{Entry(c + P)} - Entry(c - 1);
        break;
    case PAGE_DOWN:
        if (t + P <= N) {
            t += P;
        } else {
            t = N - P;
        }
        if (t < 1) {
            t = 1;
        }
        c += P;
        if (c > N - P) {
            c = N - P;
        }
        if (c < 1) {
            c = 1; // a file shorter than a page has only its first page
        }
        count = std::int64_t{Entry(c + P)} - Entry(c - 1);
        break;
    case PAGE_AT_CURRENT:
        SavedCaret = 0;
        // Near the end the page is filled by moving the top back, and the current line moves with
        // it.
        if (t + P <= N) {
            c = t;
        } else {
            c = N - P;
            t = c;
        }
        if (c <= 0) {
            c = 1;
        }
        if (t <= 0) {
            t = 1;
        }
        count = countToEnd();
        break;
    case PAGE_CODE_START:
        SavedCaret = 0;
        // CodeStart is one past the last line when the form definition ends the file, hence the
        // clamp. Unlike PAGE_AT_CURRENT, the top is not moved back, so this page may be short.
        c = std::clamp<std::int64_t>(CodeStart, 1, lastTop);
        t = c;
        count = countToEnd();
        break;
    default:
        count = countToEnd();
        break;
    }

    c = std::clamp<std::int64_t>(c, 1, lastTop);
    t = std::clamp<std::int64_t>(t, 1, lastTop);
    if (count < 0) {
        count = std::int64_t{gLength} - Entry(N - P);
    }
    // Computed from the clamped top, so the range handed to ReadBytes stays within the file.
    const std::int64_t start = Entry(c - 1);
    count = std::clamp<std::int64_t>(count, 0, std::int64_t{gLength} - start);

    PageTop = static_cast<std::int32_t>(c);
    CurrentLine = static_cast<std::int32_t>(t);
    if (SavedCaret < 0) {
        SavedCaret = 0;
    }
    return ReadBytes(static_cast<std::int32_t>(start), static_cast<std::int32_t>(count));
}

bool fblnScrollBarEnabled() {
    // A file that exactly fills the page needs no scroll bar.
    return TotalLines > PageSize();
}

std::int32_t fnLineEnd(std::int32_t k) {
    return Entry(k);
}

std::int32_t fnBufferFileLength() {
    return gLength;
}

} // namespace sprucer
