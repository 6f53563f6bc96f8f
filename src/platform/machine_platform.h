#pragma once
// What the terminal and a run without a terminal share of this machine: real
// files, with the program's file names taken as paths, and the local clock.
// The keyboard, the speaker, the printer and the waits are the kinds' own.
#include <string>

#include "platform/platform.h"

namespace se {

class MachinePlatform : public Platform {
public:
    // Today by the local clock.
    std::string today() override;
    std::string currentDirectory() override;
    FileStatus changeDirectory(const std::string& path) override;
    FileResult<std::string> readTextFile(const std::string& name, std::size_t maxBytes) override;
    FileStatus replaceTextFile(const std::string& name, std::string_view content) override;
    FileResult<FileHandle> openRecordFile(const std::string& name, RecordAccess access) override;
    FileResult<std::size_t> readAt(FileHandle file, std::int64_t offset, void* buffer, std::size_t size) override;
    FileStatus writeAt(FileHandle file, std::int64_t offset, const void* buffer, std::size_t size) override;
    FileResult<std::int64_t> fileLength(FileHandle file) override;
    void closeFile(FileHandle file) override;
};

}  // namespace se
