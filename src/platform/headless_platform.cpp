#include "platform/headless_platform.h"

#include <vector>

#include "platform/posix_clock.h"
#include "platform/posix_files.h"

namespace se {

Key HeadlessPlatform::waitKey() { endProgram(1, "this run has no keyboard"); }

PrintResult HeadlessPlatform::printJob(const std::vector<PrintPage>&) {
    return PrintResult{false, "this run has no printer"};
}

std::string HeadlessPlatform::today() { return posix::localDateText(); }

std::string HeadlessPlatform::currentDirectory() { return posix::currentDirectory(); }

FileStatus HeadlessPlatform::changeDirectory(const std::string& path) { return posix::changeDirectory(path); }

FileResult<std::string> HeadlessPlatform::readTextFile(const std::string& name, std::size_t maxBytes) {
    return posix::readTextFile(name, maxBytes);
}

FileStatus HeadlessPlatform::replaceTextFile(const std::string& name, std::string_view content) {
    return posix::replaceTextFile(name, content);
}

FileResult<FileHandle> HeadlessPlatform::openRecordFile(const std::string& name, RecordAccess access) {
    return posix::openRecordFile(name, access);
}

FileResult<std::size_t> HeadlessPlatform::readAt(FileHandle file, std::int64_t offset, void* buffer,
                                                 std::size_t size) {
    return posix::readAt(file, offset, buffer, size);
}

FileStatus HeadlessPlatform::writeAt(FileHandle file, std::int64_t offset, const void* buffer, std::size_t size) {
    return posix::writeAt(file, offset, buffer, size);
}

FileResult<std::int64_t> HeadlessPlatform::fileLength(FileHandle file) { return posix::fileLength(file); }

void HeadlessPlatform::closeFile(FileHandle file) { posix::closeFile(file); }

}  // namespace se
