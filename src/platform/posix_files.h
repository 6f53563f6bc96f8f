#pragma once
// Files and directories on the real file system, shared by both platforms.
// Paths given here are real paths; mapping the program's file names onto
// them is the caller's job. Platform (platform.h) says what each operation
// does; these are its implementations.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/platform.h"

namespace se::posix {

// The current directory's full path; empty when it cannot be told.
std::string currentDirectory();
FileStatus changeDirectory(const std::string& path);
FileResult<std::string> readTextFile(const std::string& path, std::size_t maxBytes);
// The new file gets the mode of the file it replaces (0644, less the umask,
// when there was none).
FileStatus replaceTextFile(const std::string& path, std::string_view content);
FileResult<FileHandle> openRecordFile(const std::string& path, RecordAccess access);
FileResult<std::size_t> readAt(FileHandle file, std::int64_t offset, void* buffer, std::size_t size);
FileStatus writeAt(FileHandle file, std::int64_t offset, const void* buffer, std::size_t size);
FileResult<std::int64_t> fileLength(FileHandle file);
// An exclusive flock on the open file description, never waited for.
FileResult<FileLock> lockFile(FileHandle file);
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
