#include "language/input_file.h"

#include <bit>
#include <cerrno>
#include <cstddef>
#include <memory>
#include <sys/stat.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace sprucer {

BabInputFile::~BabInputFile() {
    Close();
}

bool BabInputFile::Open(const std::string& path) {
    Close();
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        error_ = VbErrorFromErrno(errno, path);
        return false;
    }
    // A directory, FIFO or device is not a source file; opening one could block forever.
    if (!S_ISREG(st.st_mode)) {
        error_ = S_ISDIR(st.st_mode) ? VBERR_PATH_FILE_ACCESS : VBERR_DEVICE_UNAVAILABLE;
        return false;
    }
    file_ = std::fopen(path.c_str(), "rb");
    if (file_ == nullptr) {
        error_ = VbErrorFromErrno(errno, path);
        return false;
    }
    return true;
}

void BabInputFile::OpenText(std::string bytes) {
    Close();
    text_ = std::move(bytes);
    data_ = text_.data();
    size_ = text_.size();
    memory_ = true;
    eof_ = true; // nothing to read beyond the buffer
}

void BabInputFile::Close() {
    if (file_ != nullptr) {
        std::fclose(file_);
        file_ = nullptr;
    }
    memory_ = false;
    text_.clear();
    data_ = nullptr;
    size_ = 0;
    pos_ = 0;
    eof_ = false;
    truncated_ = false;
    error_ = 0;
}

bool BabInputFile::Fill() {
    if (pos_ < size_) {
        return true;
    }
    if (eof_ || file_ == nullptr) {
        return false;
    }
    if (!chunk_) {
        chunk_ = std::make_unique_for_overwrite<char[]>(READ_CHUNK);
    }
    const std::size_t got = std::fread(chunk_.get(), 1, READ_CHUNK, file_);
    data_ = chunk_.get();
    size_ = got;
    pos_ = 0;
    if (got < READ_CHUNK) {
        if (std::ferror(file_) != 0) {
            error_ = VBERR_DEVICE_IO;
        }
        eof_ = true;
    }
    return got > 0;
}

int BabInputFile::Peek() {
    if (!Fill()) {
        return -1;
    }
    return static_cast<unsigned char>(data_[pos_]);
}

int BabInputFile::Get() {
    const int c = Peek();
    if (c >= 0) {
        ++pos_;
    }
    return c;
}

// The buffer is used up (or the file not open): whether a refill finds more.
bool BabInputFile::AtEndOfFile() {
    if (!IsOpen()) {
        return true;
    }
    return Peek() < 0;
}

namespace {

// The first CR or LF in [begin, end), or end. One pass tests for both at once, sixteen
// bytes at a time where the processor allows, so a line costs a few steps, not two
// library searches; it stops at the first line end, however the file mixes them.
const char* LineEnd(const char* begin, const char* end) {
#if defined(__SSE2__)
    constexpr std::ptrdiff_t BLOCK = 16;
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    while (end - begin >= BLOCK) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(begin));
        const __m128i hits = _mm_or_si128(_mm_cmpeq_epi8(bytes, cr), _mm_cmpeq_epi8(bytes, lf));
        const auto mask = static_cast<unsigned>(_mm_movemask_epi8(hits));
        if (mask != 0) {
            return begin + std::countr_zero(mask);
        }
        begin += BLOCK;
    }
#endif
    for (; begin < end; ++begin) {
        if (*begin == '\r' || *begin == '\n') {
            return begin;
        }
    }
    return end;
}

} // namespace

inline bool BabInputFile::TakeWholeLine(std::string_view& text) {
    if (pos_ >= size_) {
        return false;
    }
    const char* begin = data_ + pos_;
    const char* end = data_ + size_;
    const char* stop = LineEnd(begin, end);
    const auto run = static_cast<std::size_t>(stop - begin);
    if (stop == end || run > LINE_KEEP_LIMIT || (*stop != '\n' && stop + 1 == end)) {
        return false;
    }
    pos_ += run + 1;
    if (*stop == '\r' && stop[1] == '\n') {
        ++pos_;
    }
    text = std::string_view(begin, run);
    return true;
}

bool BabInputFile::ReadLine(std::string& line) {
    truncated_ = false;
    std::string_view whole;
    if (TakeWholeLine(whole)) {
        line.assign(whole);
        return error_ != VBERR_DEVICE_IO;
    }

    line.clear();
    if (!IsOpen() || Peek() < 0) {
        if (error_ == 0) {
            error_ = VBERR_INPUT_PAST_END;
        }
        return false;
    }
    // Whole runs up to the line end are copied at once; the buffer is refilled between them.
    while (Fill()) {
        const char* begin = data_ + pos_;
        const char* end = data_ + size_;
        const char* stop = LineEnd(begin, end);
        const std::size_t run = static_cast<std::size_t>(stop - begin);
        const std::size_t room = LINE_KEEP_LIMIT - line.size();
        if (run > room) {
            truncated_ = true;
        }
        line.append(begin, run < room ? run : room);
        pos_ += run;
        if (stop == end) {
            continue;
        }
        const char ending = *stop; // Peek may refill the buffer under stop
        ++pos_;
        if (ending == '\r' && Peek() == '\n') {
            ++pos_;
        }
        break;
    }
    if (error_ == VBERR_DEVICE_IO) {
        return false;
    }
    return true;
}


bool BabInputFile::ReadLineRest(BabTextStore& store, std::string_view& line) {
    // The usual line, whole in the buffer, goes to the store at once; the rest takes the
    // general path through spill_.
    std::string_view whole;
    if (TakeWholeLine(whole)) {
        truncated_ = false;
        if (error_ == VBERR_DEVICE_IO) {
            line = {};
            return false;
        }
        line = store.Keep(whole);
        return true;
    }
    if (!ReadLine(spill_)) {
        line = {};
        return false;
    }
    line = store.Keep(spill_);
    return true;
}

} // namespace sprucer
