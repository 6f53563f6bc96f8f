#pragma once
// Files and directories on the real file system: the functions, whose paths
// are real paths (mapping the program's file names onto them is the
// caller's job), and the machine's Files on them. Files (files.h) says what
// each operation does.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/files/files.h"

namespace se::posix {

// The current directory's full path; empty when it cannot be told.
std::string currentDirectory();
Status changeDirectory(const std::string& path);
Result<std::string> readTextFile(const std::string& path, std::size_t maxBytes);
// The new file gets the mode of the file it replaces (0644, less the umask,
// when there was none).
Status replaceTextFile(const std::string& path, std::string_view content);
Result<FileHandle> openRecordFile(const std::string& path, RecordAccess access);
Result<std::size_t> readAt(FileHandle file, std::int64_t offset, void* buffer, std::size_t size);
Status writeAt(FileHandle file, std::int64_t offset, const void* buffer, std::size_t size);
Result<std::int64_t> fileLength(FileHandle file);
// An exclusive flock on the open file description, never waited for.
Result<FileLock> lockFile(FileHandle file);
// A lock of the open file description on a span of bytes (fcntl's OFD
// locks), asked for again and again until patience has passed. A file
// system that refuses such locks makes it Unavailable.
RangeLock lockRange(FileHandle file, std::int64_t offset, std::int64_t length, RangeLockKind kind,
                    std::chrono::milliseconds patience);
void unlockRange(FileHandle file, std::int64_t offset, std::int64_t length);
void closeFile(FileHandle file);

// The system's text for an error number: "No space left on device".
std::string reasonOf(int errorNumber);

}  // namespace se::posix

namespace se {

// The machine's files, with the program's file names taken as paths: what
// the terminal's run and the runs without a terminal (the exports) use.
class PosixFiles : public Files {
public:
    std::string currentDirectory() override { return posix::currentDirectory(); }
    Status changeDirectory(const std::string& path) override { return posix::changeDirectory(path); }
    Result<std::string> readTextFile(const std::string& name, std::size_t maxBytes) override {
        return posix::readTextFile(name, maxBytes);
    }
    Status replaceTextFile(const std::string& name, std::string_view content) override {
        return posix::replaceTextFile(name, content);
    }
    Result<FileHandle> openRecordFile(const std::string& name, RecordAccess access) override {
        return posix::openRecordFile(name, access);
    }
    Result<std::size_t> readAt(FileHandle file, std::int64_t offset, void* buffer, std::size_t size) override {
        return posix::readAt(file, offset, buffer, size);
    }
    Status writeAt(FileHandle file, std::int64_t offset, const void* buffer, std::size_t size) override {
        return posix::writeAt(file, offset, buffer, size);
    }
    Result<std::int64_t> fileLength(FileHandle file) override { return posix::fileLength(file); }
    Result<FileLock> lockFile(FileHandle file) override { return posix::lockFile(file); }
    RangeLock lockRange(FileHandle file, std::int64_t offset, std::int64_t length, RangeLockKind kind,
                        std::chrono::milliseconds patience) override {
        return posix::lockRange(file, offset, length, kind, patience);
    }
    void unlockRange(FileHandle file, std::int64_t offset, std::int64_t length) override {
        posix::unlockRange(file, offset, length);
    }
    void closeFile(FileHandle file) override { posix::closeFile(file); }
};

}  // namespace se
