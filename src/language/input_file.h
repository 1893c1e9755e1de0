// A source file opened for line input: bytes in, lines out, never transcoded. A line ends at
// CR LF, LF or a lone CR; the end of the file after a final line end adds no empty line.
// Failures carry the Visual Basic run-time error number the callers report.
#pragma once

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "language/source_model.h"
#include "support/vb_error.h"

#if defined(__SSE2__)
#include <bit>
#include <emmintrin.h>
#endif

namespace sprucer {

class BabInputFile {
public:
    BabInputFile() = default;
    ~BabInputFile();
    BabInputFile(const BabInputFile&) = delete;
    BabInputFile& operator=(const BabInputFile&) = delete;

    // Opens a regular file; false with ErrorNumber() set when it cannot be read.
    bool Open(const std::string& path);
    // Reads from the given bytes instead of a file (tests, buffers).
    void OpenText(std::string bytes);
    void Close();
    bool IsOpen() const { return file_ != nullptr || memory_; }

    // True when no further line can be read (also when not open). Asked before every line,
    // so the usual answer, bytes left in the buffer, needs no call.
    bool AtEnd() { return pos_ >= size_ && AtEndOfFile(); }
    // Reads the next line without its line end. False at the end (error 62) or on a read
    // error (57). A line longer than the keep limit is cut there and LastLineTruncated()
    // is true, so a file without line ends cannot exhaust memory.
    bool ReadLine(std::string& line);
    // ReadLine straight into store: on success line views the line's copy there, followed
    // by a NUL, so a line is copied once. On failure nothing is kept and line is empty.
    // Inline for the usual line, which the tokenizer reads once per record.
    bool ReadLine(BabTextStore& store, std::string_view& line) {
#if defined(__SSE2__)
        // (After a read error the line is taken but not kept: the path out of line does that.)
        if (pos_ < size_ && error_ != VBERR_DEVICE_IO && CopyWholeLine(store, line)) {
            truncated_ = false;
            return true;
        }
#endif
        return ReadLineRest(store, line);
    }
    bool LastLineTruncated() const { return truncated_; }
    int ErrorNumber() const { return error_; }

    static constexpr std::size_t LINE_KEEP_LIMIT = 65536;
    // Bytes read from the file at a time: a source module takes a few reads, not hundreds.
    static constexpr std::size_t READ_CHUNK = 65536;

private:
    // The usual line lies whole in the buffer, its line end included (a CR with the byte
    // after it, which tells whether an LF belongs to it): takes it, past its line end, and
    // gives its text in the buffer. False, and nothing taken, for any other line.
    bool TakeWholeLine(std::string_view& text);
    // The usual line, copied into store as it is searched (SSE2 only); false, and nothing
    // taken, for any other line.
    bool CopyWholeLine(BabTextStore& store, std::string_view& text);
    // ReadLine into the store for a line CopyWholeLine does not take.
    bool ReadLineRest(BabTextStore& store, std::string_view& line);
    bool AtEndOfFile();
    bool Fill();
    int Peek();
    int Get();

    std::FILE* file_ = nullptr;
    bool memory_ = false;
    // The bytes being read: the file's last chunk, read into chunk_ (made once, never
    // zeroed first), or the text OpenText was given.
    const char* data_ = nullptr;
    std::size_t size_ = 0;
    std::unique_ptr<char[]> chunk_;
    std::string text_;
    std::string spill_; // a line that crosses a refill, before it is kept
    std::size_t pos_ = 0;
    bool eof_ = false;
    bool truncated_ = false;
    int error_ = 0;
};

#if defined(__SSE2__)
// The usual line, its end and the byte after it within the next bytes of the buffer and its
// text fitting the store's block: copied to the store sixteen bytes at a time as its end is
// searched, so it is read once. False, with nothing taken or kept, for any other line.
inline bool BabInputFile::CopyWholeLine(BabTextStore& store, std::string_view& text) {
    constexpr std::size_t BLOCK = 16;
    const char* const begin = data_ + pos_;
    const std::size_t have = size_ - pos_; // pos_ <= size: Fill and the reads keep it
    char* const to = store.FreeBytes();
    const std::size_t room = store.FreeRoom();
    // Each step reads and writes within limit: inside the buffer and the block, and the
    // byte after a CR is there to be read.
    const std::size_t limit = have < room ? have : room;
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    const auto lineEnds = [&](std::size_t at) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(begin + at));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + at), bytes);
        const __m128i hits = _mm_or_si128(_mm_cmpeq_epi8(bytes, cr), _mm_cmpeq_epi8(bytes, lf));
        return static_cast<unsigned>(_mm_movemask_epi8(hits));
    };
    const auto take = [&](std::size_t run) {
        if (run > LINE_KEEP_LIMIT) {
            return false;
        }
        pos_ += run + 1;
        if (begin[run] == '\r' && begin[run + 1] == '\n') {
            ++pos_;
        }
        text = store.KeepWritten(run);
        return true;
    };
    // Two blocks a step while both fit (most lines end in the first step), then one.
    std::size_t done = 0;
    for (; done + 2 * BLOCK < limit; done += 2 * BLOCK) {
        const unsigned mask = lineEnds(done) | lineEnds(done + BLOCK) << BLOCK;
        if (mask != 0) {
            return take(done + static_cast<std::size_t>(std::countr_zero(mask)));
        }
    }
    for (; done + BLOCK < limit; done += BLOCK) {
        const unsigned mask = lineEnds(done);
        if (mask != 0) {
            return take(done + static_cast<std::size_t>(std::countr_zero(mask)));
        }
    }
    return false;
}
#endif

} // namespace sprucer
