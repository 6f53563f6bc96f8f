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
    file_ = OpenFile(platform_, platform_.openRecordFile(name_, true));
    if (!file_.isOpen()) quitOnError("Cannot open the events file " + name_);
    // One run at a time on a product: two would both append at the same
    // record number. The lock is on the events file itself, which is never
    // replaced, and it holds until the file is closed at the end of the run.
    switch (platform_.lockFile(file_.handle())) {
        case FileLock::Taken: break;
        case FileLock::InUse: quitOnError("The events file " + name_ + " is in use by another run");
        case FileLock::Failed: quitOnError("Cannot lock the events file " + name_);
    }
}

EventRecord EventsFile::readEventRecord(int recordNo) {
    if (!isRecordNo(recordNo)) {
        quitOnError("No record " + std::to_string(recordNo) + " in the events file " + name_);
    }
    EventRecordBytes bytes{};
    const long got = platform_.readAt(file_.handle(), offsetOf(recordNo), bytes.data(), bytes.size());
    if (got < 0) quitOnError("Cannot read the events file " + name_);
    EventRecord record = decodeEventRecord(bytes.data());
    if (static_cast<std::size_t>(got) < EventRecordSize) record.status = 'd';
    return record;
}

void EventsFile::writeEventRecord(int recordNo, const EventRecord& record) {
    // Record numbers are 16-bit in the index; a record beyond the last one
    // they can name would never be found again.
    if (!isRecordNo(recordNo)) {
        quitOnError("No record " + std::to_string(recordNo) + " in the events file " + name_);
    }
    const EventRecordBytes bytes = encodeEventRecord(record);
    if (!platform_.writeAt(file_.handle(), offsetOf(recordNo), bytes.data(), bytes.size())) {
        quitOnError("Cannot write the events file " + name_);
    }
}

std::size_t EventsFile::readBytes(std::int64_t offset, void* buffer, std::size_t size) {
    const long got = platform_.readAt(file_.handle(), offset, buffer, size);
    if (got < 0) quitOnError("Cannot read the events file " + name_);
    return static_cast<std::size_t>(got);
}

std::int64_t EventsFile::length() {
    const std::int64_t length = platform_.fileLength(file_.handle());
    if (length < 0) quitOnError("Cannot read the length of the events file " + name_);
    return length;
}

std::int32_t EventsFile::appendPosition() {
    // A whole file of n records appends record n + 1. A damaged file ends in
    // a fragment of a record whose write never completed; the new record
    // goes over it, also as n + 1, so that the file is whole again and the
    // gap a record behind the fragment would leave can never read back as
    // an event.
    const std::int64_t position = length() / RecordBytes + 1;
    return static_cast<std::int32_t>(std::min<std::int64_t>(position, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace se
