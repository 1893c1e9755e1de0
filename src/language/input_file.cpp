#include "language/input_file.h"

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <sys/stat.h>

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
    buffer_ = std::move(bytes);
    memory_ = true;
    eof_ = true; // nothing to read beyond the buffer
}

void BabInputFile::Close() {
    if (file_ != nullptr) {
        std::fclose(file_);
        file_ = nullptr;
    }
    memory_ = false;
    buffer_.clear();
    pos_ = 0;
    eof_ = false;
    truncated_ = false;
    error_ = 0;
}

bool BabInputFile::Fill() {
    if (pos_ < buffer_.size()) {
        return true;
    }
    if (eof_ || file_ == nullptr) {
        return false;
    }
    buffer_.resize(READ_CHUNK);
    const std::size_t got = std::fread(buffer_.data(), 1, READ_CHUNK, file_);
    buffer_.resize(got);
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
    return static_cast<unsigned char>(buffer_[pos_]);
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

// The first CR or LF in [begin, end), or end. Searched a window at a time, so that a file
// of lone CRs (or lone LFs) is never scanned to the end of the buffer for every line.
const char* LineEnd(const char* begin, const char* end) {
    constexpr std::ptrdiff_t WINDOW = 256;
    while (begin < end) {
        const char* stop = end - begin > WINDOW ? begin + WINDOW : end;
        const auto n = static_cast<std::size_t>(stop - begin);
        const char* lf = static_cast<const char*>(std::memchr(begin, '\n', n));
        const char* limit = lf != nullptr ? lf : stop;
        const char* cr = static_cast<const char*>(
            std::memchr(begin, '\r', static_cast<std::size_t>(limit - begin)));
        if (cr != nullptr) {
            return cr;
        }
        if (lf != nullptr) {
            return lf;
        }
        begin = stop;
    }
    return end;
}

} // namespace

bool BabInputFile::ReadLine(std::string& line) {
    line.clear();
    truncated_ = false;
    if (!IsOpen() || Peek() < 0) {
        if (error_ == 0) {
            error_ = VBERR_INPUT_PAST_END;
        }
        return false;
    }
    // Whole runs up to the line end are copied at once; the buffer is refilled between them.
    while (Fill()) {
        const char* begin = buffer_.data() + pos_;
        const char* end = buffer_.data() + buffer_.size();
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

} // namespace sprucer
