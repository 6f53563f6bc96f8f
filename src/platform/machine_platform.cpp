/*
 * Hands each date, directory and file call unchanged to a function in posix and returns its result
 * as it comes, keeping no state. The handle from openRecordFile is a bare int, and nothing here
 * records which ones are open, so the caller must end its reads and writes before closeFile.
 */
#include "platform/machine_platform.h"

#include "platform/posix_clock.h"
#include "platform/posix_files.h"

namespace se {

std::string MachinePlatform::today() { return posix::localDateText(); }

std::string MachinePlatform::currentDirectory() { return posix::currentDirectory(); }

FileStatus MachinePlatform::changeDirectory(const std::string& path) { return posix::changeDirectory(path); }

FileResult<std::string> MachinePlatform::readTextFile(const std::string& name, std::size_t maxBytes) {
    return posix::readTextFile(name, maxBytes);
}

FileStatus MachinePlatform::replaceTextFile(const std::string& name, std::string_view content) {
    return posix::replaceTextFile(name, content);
}

FileResult<FileHandle> MachinePlatform::openRecordFile(const std::string& name, RecordAccess access) {
    return posix::openRecordFile(name, access);
}

// The count can be below size: 50 bytes asked at offset 100 of a 120-byte file give at most 20.
FileResult<std::size_t> MachinePlatform::readAt(FileHandle file, std::int64_t offset, void* buffer,
                                                 std::size_t size) {
    return posix::readAt(file, offset, buffer, size);
}

FileStatus MachinePlatform::writeAt(FileHandle file, std::int64_t offset, const void* buffer, std::size_t size) {
    return posix::writeAt(file, offset, buffer, size);
}

FileResult<std::int64_t> MachinePlatform::fileLength(FileHandle file) { return posix::fileLength(file); }

void MachinePlatform::closeFile(FileHandle file) { posix::closeFile(file); }

}  // namespace se
