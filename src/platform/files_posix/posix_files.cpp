#include "platform/files_posix/posix_files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <ctime>
#include <cstdlib>
#include <optional>
#include <system_error>
#include <vector>

#include "platform/files_posix/unique_fd.h"

namespace se::posix {

namespace {

Failure failure(int errorNumber) { return Failure{reasonOf(errorNumber)}; }

// Why a file that is no regular file is refused.
std::string notRegularReason(mode_t mode) {
    if (S_ISDIR(mode)) return reasonOf(EISDIR);
    if (S_ISFIFO(mode)) return "Is a FIFO, not a regular file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "Is a device, not a regular file";
    if (S_ISSOCK(mode)) return "Is a socket, not a regular file";
    return "Not a regular file";
}

std::string tooLargeReason(std::size_t maxBytes) { return "Larger than " + std::to_string(maxBytes) + " bytes"; }

// Opens a product file without ever waiting: O_NONBLOCK, so that a FIFO
// without a writer or a device that waits for a line answers at once, and
// O_NOCTTY, so that a terminal device never becomes the program's own. Only
// a regular file is kept; for it O_NONBLOCK is then cleared, so that reads
// and writes behave as they do on any regular file.
// openError, when given, gets the error number of a failed open itself (0
// when the open succeeded).
Result<UniqueFd> openRegularFile(const std::string& path, int flags, struct stat& info,
                                     int* openError = nullptr) {
    UniqueFd fd(::open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644));
    if (openError != nullptr) *openError = fd ? 0 : errno;
    if (!fd) return failure(errno);
    if (::fstat(fd.get(), &info) != 0) return failure(errno);
    if (!S_ISREG(info.st_mode)) return Failure{notRegularReason(info.st_mode)};
    const int status = ::fcntl(fd.get(), F_GETFL);
    if (status < 0 || ::fcntl(fd.get(), F_SETFL, status & ~O_NONBLOCK) != 0) return failure(errno);
    return fd;
}

// Writes all bytes at offset; 0, or the error number of the failure.
int writeWhole(int fd, std::int64_t offset, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::pwrite(fd, data, size, static_cast<off_t>(offset));
        if (written < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (written == 0) return EIO;
        data += written;
        offset += written;
        size -= static_cast<std::size_t>(written);
    }
    return 0;
}

// The file a replacement goes to: the path itself, or, when it is a
// symbolic link, the file the link leads to, so that the link stays a link.
Result<std::string> replacedFile(const std::string& path) {
    struct stat link {};
    if (::lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return path;
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (resolved == nullptr) return failure(errno);
    std::string target(resolved);
    std::free(resolved);
    return target;
}

// Where a symbolic link whose target is missing points; nothing for any
// other file.
std::optional<std::string> danglingLinkTarget(const std::string& path) {
    struct stat link {};
    if (::lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return std::nullopt;
    struct stat target {};
    if (::stat(path.c_str(), &target) == 0 || errno != ENOENT) return std::nullopt;
    std::vector<char> buffer(4096);
    const ssize_t got = ::readlink(path.c_str(), buffer.data(), buffer.size());
    if (got < 0) return std::string("?");
    return std::string(buffer.data(), static_cast<std::size_t>(got));
}

}  // namespace

std::string reasonOf(int errorNumber) { return std::generic_category().message(errorNumber); }

std::string currentDirectory() {
    std::vector<char> buffer(256);
    for (;;) {
        if (::getcwd(buffer.data(), buffer.size()) != nullptr) return buffer.data();
        if (errno != ERANGE) return {};
        buffer.resize(buffer.size() * 2);
    }
}

Status changeDirectory(const std::string& path) {
    if (::chdir(path.c_str()) != 0) return failure(errno);
    return Done{};
}

Result<std::string> readTextFile(const std::string& path, std::size_t maxBytes) {
    struct stat info {};
    Result<UniqueFd> opened = openRegularFile(path, O_RDONLY, info);
    if (!opened) return Failure{opened.reason()};
    const UniqueFd fd = std::move(*opened);
    if (info.st_size < 0 || static_cast<std::uintmax_t>(info.st_size) > maxBytes)
        return Failure{tooLargeReason(maxBytes)};

    // One byte more than allowed is asked for: a file that grew since its
    // length was taken is refused too, never read on and on.
    std::string content;
    char block[4096];
    while (content.size() <= maxBytes) {
        const std::size_t wanted = std::min(sizeof block, maxBytes + 1 - content.size());
        const ssize_t got = ::read(fd.get(), block, wanted);
        if (got < 0) {
            if (errno == EINTR) continue;
            return failure(errno);
        }
        if (got == 0) break;
        content.append(block, static_cast<std::size_t>(got));
    }
    if (content.size() > maxBytes) return Failure{tooLargeReason(maxBytes)};
    return content;
}

Status replaceTextFile(const std::string& path, std::string_view content) {
    Result<std::string> replaced = replacedFile(path);
    if (!replaced) return Failure{replaced.reason()};
    const std::string& target = *replaced;
    const std::string temp = target + ".new";

    // A new file left by a run that failed part-way is removed first; so is
    // a link planted in its place, which is never followed: the new file is
    // created here, or not at all.
    if (::unlink(temp.c_str()) != 0 && errno != ENOENT) return failure(errno);
    UniqueFd fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (!fd) return failure(errno);

    // The menu program (or whoever set the file up) chose who may read and
    // write it: the new file takes the old one's mode, whatever the umask.
    int error = 0;
    struct stat old {};
    if (::stat(target.c_str(), &old) == 0 && ::fchmod(fd.get(), old.st_mode & 07777) != 0) error = errno;
    if (error == 0) error = writeWhole(fd.get(), 0, content.data(), content.size());
    if (error == 0 && ::fsync(fd.get()) != 0) error = errno;
    if (const int closed = fd.close(); closed != 0 && error == 0) error = closed;
    if (error == 0 && ::rename(temp.c_str(), target.c_str()) != 0) error = errno;
    if (error != 0) {
        ::unlink(temp.c_str());
        return failure(error);
    }

    // Make the rename itself durable: its folder is the path up to its last
    // slash ("." without one, "/" for a file there).
    const std::size_t slash = target.rfind('/');
    const std::string dir = slash == std::string::npos ? std::string(".") : target.substr(0, slash == 0 ? 1 : slash);
    if (const UniqueFd folderFd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)); folderFd) {
        ::fsync(folderFd.get());
    }
    return Done{};
}

Result<FileHandle> openRecordFile(const std::string& path, RecordAccess access) {
    const bool readOnly = access == RecordAccess::Read || access == RecordAccess::ReadWhenPresent;
    const int flags = readOnly ? O_RDONLY : O_RDWR;
    struct stat info {};
    int openError = 0;
    Result<UniqueFd> opened = openRegularFile(path, flags, info, &openError);
    if (!opened && access == RecordAccess::ReadWhenPresent && openError == ENOENT) return NoFile;
    if (!opened && access == RecordAccess::ReadWriteCreating && openError == ENOENT) {
        // A missing file is created here, never through a symbolic link
        // whose target is missing: that would make a file wherever the link
        // points, outside the product's folder. O_EXCL refuses any link.
        opened = openRegularFile(path, flags | O_CREAT | O_EXCL, info, &openError);
        if (!opened && openError == EEXIST) {
            if (std::optional<std::string> target = danglingLinkTarget(path))
                return Failure{"Is a symbolic link to a missing file (" + *target + ")"};
            // Made by someone else just now: opened as it is.
            opened = openRegularFile(path, flags, info);
        }
    }
    if (!opened) return Failure{opened.reason()};
    // The platform's caller owns the file from here on and closes it.
    return FileHandle{opened->release()};
}

Result<std::size_t> readAt(FileHandle file, std::int64_t offset, void* buffer, std::size_t size) {
    for (;;) {
        const ssize_t got = ::pread(file, buffer, size, static_cast<off_t>(offset));
        if (got >= 0) return static_cast<std::size_t>(got);
        if (errno != EINTR) return failure(errno);
    }
}

Status writeAt(FileHandle file, std::int64_t offset, const void* buffer, std::size_t size) {
    if (const int error = writeWhole(file, offset, static_cast<const char*>(buffer), size)) return failure(error);
    if (::fdatasync(file) != 0) return failure(errno);
    return Done{};
}

Result<std::int64_t> fileLength(FileHandle file) {
    struct stat info {};
    if (::fstat(file, &info) != 0) return failure(errno);
    return static_cast<std::int64_t>(info.st_size);
}

Result<FileLock> lockFile(FileHandle file) {
    for (;;) {
        if (::flock(file, LOCK_EX | LOCK_NB) == 0) return FileLock::Taken;
        if (errno == EINTR) continue;
        if (errno == EWOULDBLOCK) return FileLock::InUse;
        return failure(errno);
    }
}

namespace {

struct flock spanOf(short type, std::int64_t offset, std::int64_t length) {
    struct flock span {};
    span.l_type = type;
    span.l_whence = SEEK_SET;
    span.l_start = static_cast<off_t>(offset);
    span.l_len = static_cast<off_t>(length);
    span.l_pid = 0;  // required of open-file-description locks
    return span;
}

}  // namespace

RangeLock lockRange(FileHandle file, std::int64_t offset, std::int64_t length, RangeLockKind kind,
                    std::chrono::milliseconds patience) {
    struct flock span = spanOf(kind == RangeLockKind::Shared ? F_RDLCK : F_WRLCK, offset, length);
    // The lock is asked for without blocking, again and again, so that a
    // program that never lets go (or a lock that never comes back over a
    // network) costs a bounded wait, never a hang.
    const auto until = std::chrono::steady_clock::now() + patience;
    for (;;) {
        if (::fcntl(file, F_OFD_SETLK, &span) == 0) return RangeLock::Taken;
        if (errno == EINTR) continue;
        if (errno != EAGAIN && errno != EACCES) return RangeLock::Unavailable;
        if (std::chrono::steady_clock::now() >= until) return RangeLock::Busy;
        const struct timespec pause {0, 1000000};  // 1 ms
        ::nanosleep(&pause, nullptr);
    }
}

void unlockRange(FileHandle file, std::int64_t offset, std::int64_t length) {
    struct flock span = spanOf(F_UNLCK, offset, length);
    while (::fcntl(file, F_OFD_SETLK, &span) != 0 && errno == EINTR) {
    }
}

void closeFile(FileHandle file) {
    if (file >= 0) ::close(file);
}

}  // namespace se::posix
