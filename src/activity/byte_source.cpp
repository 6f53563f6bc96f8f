/*
 * Gives the readers one way to pull bytes, whether they come from a plain file, a gzip file or
 * memory: read returns how many bytes it stored, and 0 at the end. A failure to open is returned
 * as text, while one met during reading is thrown as ByteSourceFailure. The file sources own what
 * they were given and close it when destroyed, so they cannot be copied.
 */
#include "activity/byte_source.h"

#include <fcntl.h>
#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <cstring>
#include <limits>

namespace se {

namespace {

std::string reasonOf(int error) { return std::strerror(error); }

class PlainFileSource final : public ByteSource {
public:
    explicit PlainFileSource(int fd) : fd_(fd) {}
    ~PlainFileSource() override { ::close(fd_); }
    PlainFileSource(const PlainFileSource&) = delete;
    PlainFileSource& operator=(const PlainFileSource&) = delete;

    std::size_t read(std::uint8_t* buffer, std::size_t size) override {
        for (;;) {
            const ssize_t got = ::read(fd_, buffer, size);
            if (got >= 0) return static_cast<std::size_t>(got);
            // A read interrupted by a signal before any data arrived is tried again; other errors
            // end the reading.
            if (errno != EINTR) throw ByteSourceFailure{reasonOf(errno)};
        }
    }

private:
    int fd_;
};

class GzipSource final : public ByteSource {
public:
    explicit GzipSource(gzFile file) : file_(file) {}
    ~GzipSource() override { gzclose(file_); }
    GzipSource(const GzipSource&) = delete;
    GzipSource& operator=(const GzipSource&) = delete;

    std::size_t read(std::uint8_t* buffer, std::size_t size) override {
        // At most 1 MiB a call, so the count fits gzread's unsigned length and int result. Callers
        // may get less than they asked for.
        const unsigned wanted = static_cast<unsigned>(std::min<std::size_t>(size, 1u << 20));
        const int got = gzread(file_, buffer, wanted);
        if (got < 0) throw ByteSourceFailure{"damaged gzip data (" + errorText() + ")"};
        if (got == 0) {
            int code = Z_OK;
            gzerror(file_, &code);
            // A stream cut short ends with Z_BUF_ERROR rather than an end.
            if (code != Z_OK && code != Z_STREAM_END) throw ByteSourceFailure{"damaged gzip data (" + errorText() + ")"};
        }
        // Counts unpacked bytes across calls, since a small gzip file can unpack to a huge one.
        // The check comes before the bytes are handed over.
        unpacked_ += static_cast<std::uint64_t>(got);
        if (unpacked_ > MaxUnpackedBytes) throw ByteSourceFailure{"it unpacks to more than 4 GB"};
        return static_cast<std::size_t>(got);
    }

private:
    std::string errorText() {
        int code = Z_OK;
        const char* text = gzerror(file_, &code);
        // Z_ERRNO means the system call failed, not the gzip data, so the reason is in errno.
        if (code == Z_ERRNO) return reasonOf(errno);
        // zlib puts the file's descriptor before its message ("<fd:4>: ").
        std::string message = text != nullptr ? text : "unknown";
        if (message.starts_with("<fd:")) {
            const std::size_t colon = message.find(": ");
            if (colon != std::string::npos) message.erase(0, colon + 2);
        }
        return message;
    }

    gzFile file_;
    std::uint64_t unpacked_ = 0;
};

// Reads from the caller's memory without copying it, so that memory must outlive the source.
class MemorySource final : public ByteSource {
public:
    MemorySource(const std::uint8_t* data, std::size_t size) : data_(data), left_(size) {}
    std::size_t read(std::uint8_t* buffer, std::size_t size) override {
        const std::size_t count = std::min(size, left_);
        // memcpy must not be given a null pointer even for zero bytes, and empty input may come
        // with one.
        if (count > 0) std::memcpy(buffer, data_, count);
        data_ += count;
        left_ -= count;
        return count;
    }

private:
    const std::uint8_t* data_;
    std::size_t left_;
};

}  // namespace

std::variant<std::unique_ptr<ByteSource>, std::string> openByteSource(const std::string& path, bool gzipped) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return reasonOf(errno);
    // Opened without blocking, so that a FIFO left in the folder cannot stall
    // the run; the reads then block as usual.
    const int flags = ::fcntl(fd, F_GETFL);
    // If the flags cannot be read they are left alone. A FIFO that has no writer then reads as an
    // empty file.
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    if (!gzipped) return std::unique_ptr<ByteSource>(new PlainFileSource(fd));
    // On success the gzFile takes over the descriptor and gzclose closes it; on failure it is
    // still ours to close.
    gzFile file = gzdopen(fd, "rb");
    if (file == nullptr) {
        ::close(fd);
        return std::string("cannot start reading its gzip data");
    }
    return std::unique_ptr<ByteSource>(new GzipSource(file));
}

std::unique_ptr<ByteSource> memoryByteSource(const std::uint8_t* data, std::size_t size) {
    return std::make_unique<MemorySource>(data, size);
}

}  // namespace se
