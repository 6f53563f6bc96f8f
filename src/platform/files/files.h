#pragma once
// Files and directories as the program's files name them: "tlx.ovl" in the
// current directory, or with a drive, "b:\tlx.ovl". Every operation that can
// fail hands back the reason with the failure.
//
// The product's files are never waited for: each is opened without blocking
// and must be a regular file (a symbolic link to one is one). A FIFO, a
// device, a folder or a socket is refused with the reason.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "outcome/result.h"

namespace se {

using FileHandle = int;
constexpr FileHandle NoFile = -1;

// How a record file is opened.
enum class RecordAccess {
    Read,               // reading only; a missing file is a failure
    ReadWrite,          // reading and writing; a missing file is a failure
    ReadWriteCreating,  // reading and writing; a missing file is created empty
    ReadWhenPresent,    // reading only; a missing file is no failure: NoFile, nothing created
};

// The outcome of asking for a file's lock for the run.
enum class FileLock {
    Taken,  // this run holds it until the file is closed
    InUse,  // another run holds it
};

// A lock on a span of a record file's bytes, beside the file's lock for the
// run: shared while a reader reads whole records, exclusive while a writer
// checks a record and writes it. Readers then never see half of a write,
// and two writers' checks and writes never interleave.
enum class RangeLockKind { Shared, Exclusive };

// The outcome of asking for a span's lock.
enum class RangeLock {
    Taken,        // held until unlockRange (or until the file is closed)
    Busy,         // another open of the file held a lock in the way for as long as was waited
    Unavailable,  // the file's system keeps no such locks: nothing is held
};

class Files {
public:
    virtual ~Files() = default;

    virtual std::string currentDirectory() = 0;
    virtual Status changeDirectory(const std::string& path) = 0;
    // The whole content of a small text file. A file of more than maxBytes
    // bytes is refused without being read.
    virtual Result<std::string> readTextFile(const std::string& name, std::size_t maxBytes) = 0;
    // Replaces a text file so that a failure part-way leaves the old file in
    // place: the content goes to a new file beside it (name + ".new"; a stale
    // one is removed first, and a link planted there is never followed), is
    // flushed to the device and then takes the old file's name. When the old
    // file is a symbolic link, the file it leads to is replaced and the link
    // stays.
    virtual Status replaceTextFile(const std::string& name, std::string_view content) = 0;
    // Opens a file for records.
    virtual Result<FileHandle> openRecordFile(const std::string& name, RecordAccess access) = 0;
    // Reads up to size bytes at offset with one read: the number of bytes
    // read, 0 past the end.
    virtual Result<std::size_t> readAt(FileHandle file, std::int64_t offset, void* buffer, std::size_t size) = 0;
    // Writes all size bytes at offset (a short write is continued until the
    // bytes are whole) and flushes them to the device.
    virtual Status writeAt(FileHandle file, std::int64_t offset, const void* buffer, std::size_t size) = 0;
    // The file's length in bytes.
    virtual Result<std::int64_t> fileLength(FileHandle file) = 0;
    // Takes an exclusive lock on an open record file without waiting; it is
    // held until the file is closed. Two opens of one file conflict, in one
    // process as in two. Where locks are not shared (some network and
    // user-space mounts) the lock is taken but guards nothing; the events
    // file's writes check for that themselves.
    virtual Result<FileLock> lockFile(FileHandle file) = 0;
    // Locks length bytes from offset (length 0: to the end of the file and
    // past it), waiting up to patience for a conflicting lock to go. Locks
    // belong to the open file: two opens conflict, in one process as in
    // two; one open's locks never stand in its own way.
    virtual RangeLock lockRange(FileHandle file, std::int64_t offset, std::int64_t length, RangeLockKind kind,
                                std::chrono::milliseconds patience) = 0;
    virtual void unlockRange(FileHandle file, std::int64_t offset, std::int64_t length) = 0;
    virtual void closeFile(FileHandle file) = 0;
};

}  // namespace se
