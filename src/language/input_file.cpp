#include "language/input_file.h"

#include <cerrno>
#include <sys/stat.h>

namespace sprucer {

namespace {
constexpr std::size_t kChunk = 8192;
}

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
    buffer_.resize(kChunk);
    const std::size_t got = std::fread(buffer_.data(), 1, kChunk, file_);
    buffer_.resize(got);
    pos_ = 0;
    if (got < kChunk) {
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

bool BabInputFile::AtEnd() {
    if (!IsOpen()) {
        return true;
    }
    return Peek() < 0;
}

bool BabInputFile::ReadLine(std::string& line) {
    line.clear();
    truncated_ = false;
    if (!IsOpen() || Peek() < 0) {
        if (error_ == 0) {
            error_ = VBERR_INPUT_PAST_END;
        }
        return false;
    }
    for (;;) {
        const int c = Get();
        if (c < 0) {
            break;
        }
        if (c == '\n') {
            break;
        }
        if (c == '\r') {
            if (Peek() == '\n') {
                Get();
            }
            break;
        }
        if (line.size() < LINE_KEEP_LIMIT) {
            line.push_back(static_cast<char>(c));
        } else {
            truncated_ = true;
        }
    }
    if (error_ == VBERR_DEVICE_IO) {
        return false;
    }
    return true;
}

} // namespace sprucer
