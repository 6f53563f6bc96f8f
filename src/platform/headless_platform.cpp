#include "platform/headless_platform.h"

#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <vector>

#include "platform/posix_files.h"

namespace se {

Key HeadlessPlatform::waitKey() { endProgram(1, "this run has no keyboard"); }

PrintResult HeadlessPlatform::printJob(const std::vector<PrintPage>&) {
    return PrintResult{false, "this run has no printer"};
}

std::string HeadlessPlatform::today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    char text[16] = {};
    if (::localtime_r(&now, &local) == nullptr || std::strftime(text, sizeof text, "%m-%d-%Y", &local) == 0)
        return "01-01-1980";
    return text;
}

std::string HeadlessPlatform::currentDirectory() {
    std::vector<char> buffer(256);
    for (;;) {
        if (::getcwd(buffer.data(), buffer.size()) != nullptr) return buffer.data();
        if (errno != ERANGE) return {};
        buffer.resize(buffer.size() * 2);
    }
}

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
