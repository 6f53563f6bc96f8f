#include "store/events_file.h"

#include <algorithm>
#include <limits>

#include "outcome/program_end.h"

namespace se {

namespace {

constexpr std::int64_t RecordBytes = static_cast<std::int64_t>(EventRecordSize);

std::int64_t offsetOf(RecordNo recordNo) { return (static_cast<std::int64_t>(recordNo) - 1) * RecordBytes; }

bool isRecordNo(RecordNo recordNo) { return recordNo >= 1; }

}  // namespace

void EventsFile::open() {
    const Result<FileHandle> opened = files_.openRecordFile(name_, RecordAccess::ReadWriteCreating);
    if (!opened) quitOnError("Cannot open the events file " + name_ + ": " + opened.reason());
    file_ = OpenFile(files_, *opened);
    // One run at a time on a product: two would both append at the same
    // record number. The lock is on the events file itself, which is never
    // replaced, and it holds until the file is closed at the end of the run.
    const Result<FileLock> lock = files_.lockFile(file_.handle());
    if (!lock) quitOnError("Cannot lock the events file " + name_ + ": " + lock.reason());
    if (*lock == FileLock::InUse) quitOnError("The events file " + name_ + " is in use by another run");
}

void EventsFile::checkRecordNo(RecordNo recordNo) const {
    if (!isRecordNo(recordNo)) quitOnError("No record " + std::to_string(recordNo) + " in the events file " + name_);
}

std::size_t EventsFile::readBlock(std::int64_t offset, void* buffer, std::size_t size, bool locked) {
    return readConsistently(files_, file_.handle(), name_, offset, buffer, size, locked);
}

std::optional<EventsFile::RecordBytesRead> EventsFile::readRecordBytes(RecordNo recordNo) {
    checkRecordNo(recordNo);
    ReadSpan span(files_, file_.handle(), name_, offsetOf(recordNo), RecordBytes, ReadLockPatience);
    if (span.busy()) return std::nullopt;
    EventRecordBytes bytes{};
    const bool whole = span.read(offsetOf(recordNo), bytes.data(), bytes.size()) == EventRecordSize;
    RecordBytesRead read{decodeEventRecord(bytes.data()), std::nullopt};
    if (whole) read.whole = bytes;
    else read.record.status = 'd';
    return read;
}

std::optional<EventRecord> EventsFile::readEventRecord(RecordNo recordNo) {
    std::optional<RecordBytesRead> read = readRecordBytes(recordNo);
    if (!read) return std::nullopt;
    if (read->whole) noteRecordSeen(recordNo, *read->whole);
    return read->record;
}

std::optional<EventRecord> EventsFile::peekEventRecord(RecordNo recordNo) {
    std::optional<RecordBytesRead> read = readRecordBytes(recordNo);
    if (!read) return std::nullopt;
    return read->record;
}

std::optional<EventRecord> EventsFile::lastSeenRecord(RecordNo recordNo) const {
    const auto seen = seen_.records.find(recordNo);
    if (seen == seen_.records.end()) return std::nullopt;
    return decodeEventRecord(seen->second.data());
}

void EventsFile::writeRecordBytes(RecordNo recordNo, const EventRecordBytes& bytes) {
    const Status written = files_.writeAt(file_.handle(), offsetOf(recordNo), bytes.data(), bytes.size());
    if (!written) quitOnError("Cannot write the events file " + name_ + ": " + written.reason());
    noteRecordSeen(recordNo, bytes);
    seen_.length = std::max(seen_.length, offsetOf(recordNo) + RecordBytes);
}

RewriteResult EventsFile::rewriteEventRecord(RecordNo recordNo, const EventRecord& record) {
    checkRecordNo(recordNo);
    // The record's bytes stay locked from the check to the end of the write.
    const SpanLock lock(files_, file_.handle(), offsetOf(recordNo), RecordBytes, RangeLockKind::Exclusive,
                        WriteLockPatience);
    if (lock.outcome() == RangeLock::Busy) return {RecordWrite::Busy, {}};

    // A rewrite lands only on a record that holds what this run last read or
    // wrote there: anything else means another run has written it in
    // between (their locks not shared), and writing would lose what that run
    // wrote. The record is read back under the lock (or until two reads
    // agree, where there is none).
    EventRecordBytes now{};
    const bool whole = readBlock(offsetOf(recordNo), now.data(), now.size(), lock.held()) == EventRecordSize;
    const auto seen = seen_.records.find(recordNo);
    if (!whole || seen == seen_.records.end() || now != seen->second) {
        EventRecord found = decodeEventRecord(now.data());
        if (!whole) found.status = 'd';
        return {RecordWrite::ChangedByAnotherRun, found};
    }
    writeRecordBytes(recordNo, encodeEventRecord(record));
    return {RecordWrite::Written, {}};
}

AppendResult EventsFile::appendEventRecord(const EventRecord& record) {
    // The whole file, and past its end, stays locked from the look at its
    // length to the end of the write: another run adding a record meanwhile
    // waits, and then finds the file grown by this one.
    const SpanLock lock(files_, file_.handle(), 0, 0, RangeLockKind::Exclusive, WriteLockPatience);
    if (lock.outcome() == RangeLock::Busy) return {RecordWrite::Busy, 0};
    const std::int64_t found = length();
    // Runs of this program only ever add to the file: one shorter than this
    // run has seen it was cut by something else, and records this run holds
    // may be gone. A file that has grown only moves the new record on.
    if (found < seen_.length / RecordBytes * RecordBytes)
        quitOnError("The events file " + name_ + " was changed by another run");
    const std::optional<RecordNo> recordNo = recordNoOf(found / RecordBytes + 1);
    if (!recordNo) return {RecordWrite::NoRecordNumberLeft, 0};
    writeRecordBytes(*recordNo, encodeEventRecord(record));
    return {RecordWrite::Written, *recordNo};
}

AppendBatchResult EventsFile::appendEventRecords(const std::vector<EventRecord>& records) {
    if (records.empty()) return {};
    // Locked, checked and placed as one record is by appendEventRecord.
    const SpanLock lock(files_, file_.handle(), 0, 0, RangeLockKind::Exclusive, WriteLockPatience);
    if (lock.outcome() == RangeLock::Busy) return {RecordWrite::Busy, 0, 0};
    const std::int64_t found = length();
    if (found < seen_.length / RecordBytes * RecordBytes)
        quitOnError("The events file " + name_ + " was changed by another run");
    const std::optional<RecordNo> first = recordNoOf(found / RecordBytes + 1);
    if (!first) return {RecordWrite::NoRecordNumberLeft, 0, 0};
    std::size_t fitting = 0;
    while (fitting < records.size() && recordNoOf(static_cast<std::int64_t>(*first) + static_cast<std::int64_t>(fitting)))
        ++fitting;
    std::vector<EventRecordBytes> encoded;
    encoded.reserve(fitting);
    std::string bytes;
    bytes.reserve(fitting * EventRecordSize);
    for (std::size_t n = 0; n < fitting; ++n) {
        encoded.push_back(encodeEventRecord(records[n]));
        bytes.append(reinterpret_cast<const char*>(encoded.back().data()), encoded.back().size());
    }
    const Status written = files_.writeAt(file_.handle(), offsetOf(*first), bytes.data(), bytes.size());
    if (!written) quitOnError("Cannot write the events file " + name_ + ": " + written.reason());
    for (std::size_t n = 0; n < fitting; ++n)
        noteRecordSeen(static_cast<RecordNo>(*first + static_cast<RecordNo>(n)), encoded[n]);
    seen_.length = std::max(seen_.length, offsetOf(*first) + static_cast<std::int64_t>(bytes.size()));
    return {fitting == records.size() ? RecordWrite::Written : RecordWrite::NoRecordNumberLeft, *first, fitting};
}

std::int64_t EventsFile::length() {
    const Result<std::int64_t> length = files_.fileLength(file_.handle());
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
    seen_.length = std::max(seen_.length, found);
    const std::int64_t position = found / RecordBytes + 1;
    return static_cast<std::int32_t>(std::min<std::int64_t>(position, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace se
