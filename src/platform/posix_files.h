#pragma once
// Files and directories on the real file system, shared by both platforms.
// Paths given here are real paths; mapping the program's file names onto
// them is the caller's job.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/platform.h"

namespace se::posix {

std::optional<std::string> readTextFile(const std::string& path);
// The new file gets the mode of the file it replaces (0644, less the umask,
// when there was none).
bool replaceTextFile(const std::string& path, std::string_view content);
FileHandle openRecordFile(const std::string& path, bool createIfMissing);
long readAt(FileHandle file, std::int64_t offset, void* buffer, std::size_t size);
bool writeAt(FileHandle file, std::int64_t offset, const void* buffer, std::size_t size);
std::int64_t fileLength(FileHandle file);
// An exclusive flock on the open file description, never waited for.
FileLock lockFile(FileHandle file);
void closeFile(FileHandle file);

}  // namespace se::posix
