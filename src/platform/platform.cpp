#include "platform/platform.h"

#include "platform/posix_files.h"

namespace se {

FileResult<FileLock> Platform::lockFile(FileHandle file) { return posix::lockFile(file); }

}  // namespace se
