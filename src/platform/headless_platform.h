#pragma once
// The platform of a run without a terminal, such as an export: real files,
// with the program's file names taken as paths as on the terminal, and the
// local clock. It has no keyboard, no speaker and no printer, and its screen
// is never shown: a run on it must not wait for a key, and a job for the
// printer fails.
#include <string>

#include "platform/platform.h"

namespace se {

class HeadlessPlatform : public Platform {
public:
    std::optional<Key> pollKey() override { return std::nullopt; }
    // No key can ever come: the run ends rather than wait for ever.
    Key waitKey() override;
    void beep() override {}
    PrintResult printJob(const std::vector<PrintPage>& pages) override;
    // Today by the local clock, as the form's clock tells it.
    std::string today() override;
    void pauseSeconds(int) override {}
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
