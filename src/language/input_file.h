// A source file opened for line input: bytes in, lines out, never transcoded. A line ends at
// CR LF, LF or a lone CR; the end of the file after a final line end adds no empty line.
// Failures carry the Visual Basic run-time error number the callers report.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

#include "language/source_model.h"
#include "support/vb_error.h"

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
    bool AtEnd() { return pos_ >= buffer_.size() && AtEndOfFile(); }
    // Reads the next line without its line end. False at the end (error 62) or on a read
    // error (57). A line longer than the keep limit is cut there and LastLineTruncated()
    // is true, so a file without line ends cannot exhaust memory.
    bool ReadLine(std::string& line);
    // ReadLine straight into store: on success line views the line's copy there, followed
    // by a NUL, so a line is copied once. On failure nothing is kept and line is empty.
    bool ReadLine(BabTextStore& store, std::string_view& line);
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
    bool AtEndOfFile();
    bool Fill();
    int Peek();
    int Get();

    std::FILE* file_ = nullptr;
    bool memory_ = false;
    std::string buffer_;
    std::string spill_; // a line that crosses a refill, before it is kept
    std::size_t pos_ = 0;
    bool eof_ = false;
    bool truncated_ = false;
    int error_ = 0;
};

} // namespace sprucer
