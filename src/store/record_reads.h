#pragma once
// Reading the events file while another run may be writing it: a reader
// never takes a record that was never written (the front of one write and
// the back of another). Where the file system keeps byte-range locks, the
// bytes are read under a shared lock that every write of a record respects
// (see EventsFile), and only so: a reader that cannot have the lock (a
// writer stopped, or held up on a slow network mount, while it holds the
// bytes) reads nothing and is told the file is busy. Only where the file
// system keeps no such locks are the bytes read again until two reads some
// milliseconds apart agree. That is no guarantee: a writer held up inside
// its one write of a record for longer than that could still be read half
// done. Locks are.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/files/files.h"

namespace se {

// How long a reader waits for a writer to be done with the bytes it reads,
// and how long a writer waits for readers and other writers.
constexpr std::chrono::milliseconds ReadLockPatience{2000};
constexpr std::chrono::milliseconds WriteLockPatience{5000};

// A lock on a span of an open file, held from its making to its end.
class SpanLock {
public:
    SpanLock(Files& files, FileHandle file, std::int64_t offset, std::int64_t length, RangeLockKind kind,
             std::chrono::milliseconds patience)
        : files_(files), file_(file), offset_(offset), length_(length),
          outcome_(files.lockRange(file, offset, length, kind, patience)) {}
    ~SpanLock() {
        if (outcome_ == RangeLock::Taken) files_.unlockRange(file_, offset_, length_);
    }
    SpanLock(const SpanLock&) = delete;
    SpanLock& operator=(const SpanLock&) = delete;

    RangeLock outcome() const { return outcome_; }
    bool held() const { return outcome_ == RangeLock::Taken; }

private:
    Files& files_;
    FileHandle file_;
    std::int64_t offset_;
    std::int64_t length_;
    RangeLock outcome_;
};

// Up to size bytes from offset, as one picture of the file: with one read
// when the caller holds a shared lock over them (locked), else read again
// until two reads in a row, 10 ms apart, agree. The number of bytes read (0 past the
// end). A failed read, or bytes that never read the same twice in a row
// within a bounded number of reads, end the run through quitOnError, naming
// the file.
std::size_t readConsistently(Files& files, FileHandle file, const std::string& name, std::int64_t offset,
                             void* buffer, std::size_t size, bool locked);

// A span of the file read by a reader of whole records, and the one rule
// every such reader keeps: the span's shared lock is asked for first,
// waiting up to patience. Held, its bytes are read once; where the file's
// system keeps no locks, until two reads agree; when another program held
// a lock in the way for all that time, nothing may be read (busy()).
class ReadSpan {
public:
    ReadSpan(Files& files, FileHandle file, const std::string& name, std::int64_t offset, std::int64_t length,
             std::chrono::milliseconds patience)
        : files_(files), file_(file), name_(name),
          lock_(files, file, offset, length, RangeLockKind::Shared, patience) {}

    bool busy() const { return lock_.outcome() == RangeLock::Busy; }
    // Up to size bytes from offset, as readConsistently reads them; never
    // called once busy.
    std::size_t read(std::int64_t offset, void* buffer, std::size_t size) {
        return readConsistently(files_, file_, name_, offset, buffer, size, lock_.held());
    }

private:
    Files& files_;
    FileHandle file_;
    const std::string& name_;
    SpanLock lock_;
};

// What a reader that found the file busy reports: "The events file
// tlxse.db2 is busy: try again".
std::string busyFileReport(const std::string& name);

}  // namespace se
