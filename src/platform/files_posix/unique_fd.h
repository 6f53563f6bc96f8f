#pragma once
// A file descriptor with one owner: closed once, when its owner goes, is
// given another, or closes it. It moves and never copies, so no copy can
// close a descriptor a second time.
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace se::posix {

class UniqueFd {
public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : fd_(fd) {}
    ~UniqueFd() { close(); }
    UniqueFd(UniqueFd&& other) noexcept : fd_(other.release()) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept {
        if (this != &other) reset(other.release());
        return *this;
    }
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;

    int get() const { return fd_; }
    bool isOpen() const { return fd_ >= 0; }
    explicit operator bool() const { return isOpen(); }

    // Gives the descriptor up to another owner.
    int release() { return std::exchange(fd_, -1); }
    // Closes the descriptor held, if any, and takes fd.
    void reset(int fd = -1) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = fd;
    }
    // Closes the descriptor now: 0, or the error number of a close that
    // failed (a write that reached no disk can show only here).
    int close() {
        if (fd_ < 0) return 0;
        const int error = ::close(std::exchange(fd_, -1)) == 0 ? 0 : errno;
        return error;
    }

private:
    int fd_ = -1;
};

}  // namespace se::posix
