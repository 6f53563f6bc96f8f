/*
 * Gives every platform default locks by passing the handle straight to posix, so an implementation
 * whose handles are not real open files must override all three methods together.
 */
#include "platform/platform.h"

#include "platform/posix_files.h"

namespace se {

FileResult<FileLock> Platform::lockFile(FileHandle file) { return posix::lockFile(file); }

RangeLock Platform::lockRange(FileHandle file, std::int64_t offset, std::int64_t length, RangeLockKind kind,
                              std::chrono::milliseconds patience) {
    return posix::lockRange(file, offset, length, kind, patience);
}

void Platform::unlockRange(FileHandle file, std::int64_t offset, std::int64_t length) {
    posix::unlockRange(file, offset, length);
}

}  // namespace se
