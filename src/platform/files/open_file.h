#pragma once
// A file opened through the platform, owned by one object and closed once,
// when its owner goes or closes it. It moves, and never copies.
#include <utility>

#include "platform/files/files.h"

namespace se {

class OpenFile {
public:
    OpenFile() = default;
    OpenFile(Files& files, FileHandle handle) : files_(&files), handle_(handle) {}
    ~OpenFile() { close(); }
    OpenFile(OpenFile&& other) noexcept
        : files_(std::exchange(other.files_, nullptr)), handle_(std::exchange(other.handle_, NoFile)) {}
    OpenFile& operator=(OpenFile&& other) noexcept {
        if (this != &other) {
            close();
            files_ = std::exchange(other.files_, nullptr);
            handle_ = std::exchange(other.handle_, NoFile);
        }
        return *this;
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    bool isOpen() const { return handle_ != NoFile; }
    FileHandle handle() const { return handle_; }
    void close() {
        if (files_ != nullptr && handle_ != NoFile) files_->closeFile(handle_);
        handle_ = NoFile;
    }

private:
    Files* files_ = nullptr;
    FileHandle handle_ = NoFile;
};

}  // namespace se
