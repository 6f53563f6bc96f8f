#include "store/events_file.h"

#include <algorithm>
#include <limits>

namespace se {

namespace {

constexpr std::int64_t RecordBytes = static_cast<std::int64_t>(EventRecordSize);

std::int64_t offsetOf(int recordNo) { return (static_cast<std::int64_t>(recordNo) - 1) * RecordBytes; }

bool isRecordNo(int recordNo) { return recordNo >= 1 && recordNo <= MaxRecordNo; }

}  // namespace

void EventsFile::open() {
    const FileResult<FileHandle> opened = platform_.openRecordFile(name_, RecordAccess::ReadWriteCreating);
    if (!opened) quitOnError("Cannot open the events file " + name_ + ": " + opened.reason());
    file_ = OpenFile(platform_, *opened);
    // One run at a time on a product: two would both append at the same
    // record number. The lock is on the events file itself, which is never
    // replaced, and it holds until the file is closed at the end of the run.
    const FileResult<FileLock> lock = platform_.lockFile(file_.handle());
    if (!lock) quitOnError("Cannot lock the events file " + name_ + ": " + lock.reason());
    if (*lock == FileLock::InUse) quitOnError("The events file " + name_ + " is in use by another run");
}

bool EventsFile::readRecordBytes(int recordNo, EventRecordBytes& bytes) {
    if (!isRecordNo(recordNo)) quitOnError("No record " + std::to_string(recordNo) + " in the events file " + name_);
    const FileResult<std::size_t> got = platform_.readAt(file_.handle(), offsetOf(recordNo), bytes.data(), bytes.size());
    if (!got) quitOnError("Cannot read the events file " + name_ + ": " + got.reason());
    return *got == EventRecordSize;
}

EventRecord EventsFile::readEventRecord(int recordNo) {
    EventRecordBytes bytes{};
    const bool whole = readRecordBytes(recordNo, bytes);
    EventRecord record = decodeEventRecord(bytes.data());
    if (!whole) record.status = 'd';
    else noteRecordSeen(recordNo, bytes);
    return record;
}

EventRecord EventsFile::peekEventRecord(int recordNo) {
    EventRecordBytes bytes{};
    const bool whole = readRecordBytes(recordNo, bytes);
    EventRecord record = decodeEventRecord(bytes.data());
    if (!whole) record.status = 'd';
    return record;
}

void EventsFile::quitChangedByAnotherRun() const {
    quitOnError("The events file " + name_ + " was changed by another run");
}

// Before a record this run has seen is written again: it must still hold
// what this run last read or wrote there.
void EventsFile::checkRecordUnchanged(int recordNo, const EventRecordBytes& seen) {
    EventRecordBytes now{};
    const FileResult<std::size_t> got = platform_.readAt(file_.handle(), offsetOf(recordNo), now.data(), now.size());
    if (!got) quitOnError("Cannot read the events file " + name_ + ": " + got.reason());
    if (*got != EventRecordSize || now != seen) quitChangedByAnotherRun();
}

// Before a record is added: it goes where this run last found the file
// ending (over a damaged file's fragment of a last record), and the file
// must still end there.
void EventsFile::checkFileEndUnchanged(int recordNo) {
    const std::int64_t believed = seen_.length;
    if (believed < 0 || offsetOf(recordNo) != believed / RecordBytes * RecordBytes) quitChangedByAnotherRun();
    if (length() != believed) quitChangedByAnotherRun();
}

void EventsFile::writeEventRecord(int recordNo, const EventRecord& record) {
    // Record numbers are 16-bit in the index; a record beyond the last one
    // they can name would never be found again.
    if (!isRecordNo(recordNo)) quitOnError("No record " + std::to_string(recordNo) + " in the events file " + name_);
    // A write lands only on a record this run expects: one it has seen,
    // unchanged since, or the next one after the end it last found. Anything
    // else means another run has written the file in between (their locks
    // not shared), and writing would lose what that run wrote.
    const auto seen = seen_.records.find(recordNo);
    if (seen != seen_.records.end()) checkRecordUnchanged(recordNo, seen->second);
    else checkFileEndUnchanged(recordNo);

    const EventRecordBytes bytes = encodeEventRecord(record);
    const FileStatus written = platform_.writeAt(file_.handle(), offsetOf(recordNo), bytes.data(), bytes.size());
    if (!written) quitOnError("Cannot write the events file " + name_ + ": " + written.reason());
    noteRecordSeen(recordNo, bytes);
    seen_.length = std::max(seen_.length, offsetOf(recordNo) + RecordBytes);
}

std::size_t EventsFile::readBytes(std::int64_t offset, void* buffer, std::size_t size) {
    const FileResult<std::size_t> got = platform_.readAt(file_.handle(), offset, buffer, size);
    if (!got) quitOnError("Cannot read the events file " + name_ + ": " + got.reason());
    return *got;
}

std::int64_t EventsFile::length() {
    const FileResult<std::int64_t> length = platform_.fileLength(file_.handle());
    if (!length) quitOnError("Cannot read the length of the events file " + name_ + ": " + length.reason());
    return *length;
}

std::int32_t EventsFile::appendPosition() {
    // A whole file of n records appends record n + 1. A damaged file ends in
    // a fragment of a record whose write never completed; the new record
    // goes over it, also as n + 1, so that the file is whole again and the
    // gap a record behind the fragment would leave can never read back as
    // an event.
    const std::int64_t found = length();
    seen_.length = found;
    const std::int64_t position = found / RecordBytes + 1;
    return static_cast<std::int32_t>(std::min<std::int64_t>(position, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace se
