#pragma once
// A file opened through the platform, owned by one object and closed once,
// when its owner goes or closes it. It moves, and never copies.
#include <utility>

#include "platform/platform.h"

namespace se {

class OpenFile {
public:
    OpenFile() = default;
    OpenFile(Platform& platform, FileHandle handle) : platform_(&platform), handle_(handle) {}
    ~OpenFile() { close(); }
    OpenFile(OpenFile&& other) noexcept
        : platform_(std::exchange(other.platform_, nullptr)), handle_(std::exchange(other.handle_, NoFile)) {}
    OpenFile& operator=(OpenFile&& other) noexcept {
        if (this != &other) {
            close();
            platform_ = std::exchange(other.platform_, nullptr);
            handle_ = std::exchange(other.handle_, NoFile);
        }
        return *this;
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    bool isOpen() const { return handle_ != NoFile; }
    FileHandle handle() const { return handle_; }
    void close() {
        if (platform_ != nullptr && handle_ != NoFile) platform_->closeFile(handle_);
        handle_ = NoFile;
    }

private:
    Platform* platform_ = nullptr;
    FileHandle handle_ = NoFile;
};

}  // namespace se
