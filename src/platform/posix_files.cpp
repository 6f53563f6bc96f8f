/*
 * Wraps the system's descriptor calls: text files are read and replaced whole by path, while
 * record files stay open and are addressed by offset, independent of the descriptor's file
 * position. Both kinds of write go through writeWhole and are flushed before success is reported.
 * Reads, writes and lock requests interrupted by a signal are repeated.
 */
#include "platform/posix_files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

namespace se::posix {

namespace {

// Continues after a short write: if pwrite takes 100 of 300 bytes at offset 512, the next call
// writes 200 at 612. Size 0 succeeds without a call.
bool writeWhole(int fd, std::int64_t offset, const char* data, std::size_t size) {
    while (size > 0) {
        ssize_t written = ::pwrite(fd, data, size, static_cast<off_t>(offset));
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // No progress counts as failure, or the loop might never end.
        if (written == 0) return false;
        data += written;
        offset += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

}  // namespace

std::optional<std::string> readTextFile(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::string content;
    char block[4096];
    for (;;) {
        ssize_t got = ::read(fd, block, sizeof block);
        if (got < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return std::nullopt;
        }
        if (got == 0) break;
        content.append(block, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return content;
}

bool replaceTextFile(const std::string& path, std::string_view content) {
    std::filesystem::path target(path);
    std::filesystem::path folder = target.parent_path();
    // The same folder keeps both names on one file system, which rename needs to swap them in one
    // step.
    std::string temp = (folder / (target.filename().string() + ".new")).string();
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    // The menu program (or whoever set the file up) chose who may read and
    // write it: the new file takes the old one's mode, whatever the umask.
    struct stat old {};
    bool ok = true;
    if (::stat(path.c_str(), &old) == 0) ok = ::fchmod(fd, old.st_mode & 07777) == 0;
    // Content is flushed before the rename, so a crash cannot leave the final name on half-written
    // data.
    ok = ok && writeWhole(fd, 0, content.data(), content.size()) && ::fsync(fd) == 0;
    // close stands first so that it runs even when an earlier step failed.
    ok = (::close(fd) == 0) && ok;
    if (ok) ok = ::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    // Make the rename itself durable.
    std::string dir = folder.empty() ? std::string(".") : folder.string();
    // The new content is already in place here, so a folder that cannot be opened or flushed does
    // not turn success into failure.
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

FileHandle openRecordFile(const std::string& path, bool createIfMissing) {
    int flags = O_RDWR | O_CLOEXEC | (createIfMissing ? O_CREAT : 0);
    int fd = ::open(path.c_str(), flags, 0644);
    return fd < 0 ? NoFile : fd;
}

long readAt(FileHandle file, std::int64_t offset, void* buffer, std::size_t size) {
    for (;;) {
        ssize_t got = ::pread(file, buffer, size, static_cast<off_t>(offset));
        if (got < 0 && errno == EINTR) continue;
        return got < 0 ? -1 : static_cast<long>(got);
    }
}

bool writeAt(FileHandle file, std::int64_t offset, const void* buffer, std::size_t size) {
    if (!writeWhole(file, offset, static_cast<const char*>(buffer), size)) return false;
    // fdatasync also flushes a changed file length, but may skip timestamps.
    return ::fdatasync(file) == 0;
}

std::int64_t fileLength(FileHandle file) {
    struct stat info {};
    if (::fstat(file, &info) != 0) return -1;
    return static_cast<std::int64_t>(info.st_size);
}

FileLock lockFile(FileHandle file) {
    for (;;) {
        if (::flock(file, LOCK_EX | LOCK_NB) == 0) return FileLock::Taken;
        if (errno == EINTR) continue;
        return errno == EWOULDBLOCK ? FileLock::InUse : FileLock::Failed;
    }
}

void closeFile(FileHandle file) {
    if (file >= 0) ::close(file);
}

}  // namespace se::posix
