#pragma once
// The special-events file: whole 520-byte records by record number. It stays
// open and locked for the run. A failure of the file ends the run through
// quitOnError, with the system's reason.
//
// The lock for the run keeps a second run away, but on a mount whose locks
// are not shared (a network or user-space mount) two runs can both hold it.
// So every write is checked first: a record is rewritten only while it still
// holds what this run last read or wrote there, and a new record goes at the
// end as the file is found at that moment. Where the file system keeps
// byte-range locks, the record's bytes are locked from the check through the
// write, so that another run's write cannot land in between, and every read
// of whole records takes a shared lock that such a write respects.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/files/open_file.h"
#include "platform/files/files.h"
#include "store/event_record.h"
#include "store/events_file_view.h"

namespace se {

// How a write of a record went.
enum class RecordWrite {
    Written,
    // A rewrite: the record no longer holds what this run last saw there
    // (another run changed it, deleted it, or cut the file short). Nothing
    // was written.
    ChangedByAnotherRun,
    // Another program held the record's bytes for as long as a writer
    // waits. Nothing was written.
    Busy,
    // An append: the file already holds the most records a record number
    // can name. Nothing was written.
    NoRecordNumberLeft,
};

struct RewriteResult {
    RecordWrite write = RecordWrite::Written;
    // After ChangedByAnotherRun: the record as the file holds it now (a
    // record cut short reads as deleted).
    EventRecord found;
};

struct AppendResult {
    RecordWrite write = RecordWrite::Written;
    RecordNo recordNo = 0;  // where the record went, once Written
};

struct AppendBatchResult {
    // Written when every record was written; NoRecordNumberLeft when only
    // the first `written` were, the file then holding the most records a
    // record number can name; Busy when none was.
    RecordWrite write = RecordWrite::Written;
    RecordNo firstRecordNo = 0;  // where the first record went, once one was written
    std::size_t written = 0;
};

class EventsFile {
public:
    // name: the file's name as the program's files name it ("tlxse.db2", or
    // "b:\tlxse.db2" by the drive rule).
    EventsFile(Files& files, std::string name) : files_(files), name_(std::move(name)) {}

    // Opens the file (created empty when missing; a symbolic link whose
    // target is missing is refused) and takes its lock for the run. A file
    // another run holds ends this one, before anything is written.
    void open();
    bool isOpen() const { return file_.isOpen(); }
    void close() { file_.close(); }
    const std::string& name() const { return name_; }

    // Record recordNo, read whole, noted as seen: a rewrite of it expects
    // what was read. A record cut short by the end of a damaged file is no
    // whole event: it reads as deleted (its bytes, the missing ones zero).
    // Nothing when another program held the record's bytes for as long as
    // a reader waits: the file is busy, and nothing was read.
    std::optional<EventRecord> readEventRecord(RecordNo recordNo);
    // Record recordNo as the file holds it now, not noted as seen: for
    // showing events, never for one this run writes back. A later rewrite
    // of the record still expects what this run last loaded, read or wrote
    // there, so that a change another run made meanwhile is still found. A
    // record cut short reads as deleted, and a busy file gives nothing, as
    // above.
    std::optional<EventRecord> peekEventRecord(RecordNo recordNo);
    // Record recordNo as this run last loaded, read or wrote it, if it has.
    std::optional<EventRecord> lastSeenRecord(RecordNo recordNo) const;
    // Notes what this run found in record recordNo, as loading reads it.
    void noteRecordSeen(RecordNo recordNo, const EventRecordBytes& bytes) { seen_.records[recordNo] = bytes; }

    // Writes the record over record recordNo, a record this run has seen,
    // with one 520-byte write flushed to the device, once the record is
    // found to hold still what this run last read or wrote there.
    RewriteResult rewriteEventRecord(RecordNo recordNo, const EventRecord& record);
    // Writes the record as a new record after the last whole record of the
    // file as it is at that moment (over a damaged file's fragment of a last
    // record), with one 520-byte write flushed to the device. A file that
    // has grown since this run last looked only moves the record further
    // on; a file shorter than this run last found it was cut by something
    // else than a run of this program, and ends the run through quitOnError:
    // "The events file tlxse.db2 was changed by another run".
    AppendResult appendEventRecord(const EventRecord& record);
    // Writes the records as new records one after another, as
    // appendEventRecord writes one, with one write flushed to the device for
    // them all: as many of them as record numbers are left for. A stop
    // part-way leaves whole records and at most a fragment of one after
    // them, which the next append writes over; a record the device did not
    // keep reads as zero bytes, which are no event of anyone's.
    AppendBatchResult appendEventRecords(const std::vector<EventRecord>& records);

    // Hands every whole record of the file, in record order, to
    // visit(recordNo, bytes) until visit returns false, read in blocks of
    // blockRecords records as one picture of the file (see record_reads.h);
    // false, and nothing handed, when the file is busy.
    template <typename Visit>
    [[nodiscard]] bool scanWholeRecords(std::size_t blockRecords, Visit&& visit);

    // The file's length in bytes.
    std::int64_t length();
    // Where the next new record goes: the number of whole records + 1. A
    // damaged file's fragment of a last record is written over. The length
    // found becomes where this run believes the file ends.
    std::int32_t appendPosition();

private:
    // Record recordNo decoded (one cut short reads as deleted), with its
    // bytes when it is whole; nothing when the file is busy.
    struct RecordBytesRead {
        EventRecord record;
        std::optional<EventRecordBytes> whole;
    };
    std::optional<RecordBytesRead> readRecordBytes(RecordNo recordNo);
    std::size_t readBlock(std::int64_t offset, void* buffer, std::size_t size, bool locked);
    void writeRecordBytes(RecordNo recordNo, const EventRecordBytes& bytes);
    void checkRecordNo(RecordNo recordNo) const;

    Files& files_;
    std::string name_;
    OpenFile file_;
    EventsFileView seen_;
};

}  // namespace se

#include "store/record_scan.h"
#include "store/record_reads.h"

namespace se {

template <typename Visit>
bool EventsFile::scanWholeRecords(std::size_t blockRecords, Visit&& visit) {
    // The whole file, and what may be added to it meanwhile, under one
    // shared lock: no record is added or rewritten while it is read.
    ReadSpan span(files_, file_.handle(), name_, 0, 0, ReadLockPatience);
    if (span.busy()) return false;
    const auto read = [&](std::int64_t offset, void* buffer, std::size_t size) {
        return span.read(offset, buffer, size);
    };
    scanRecords(blockRecords, read, visit);
    return true;
}

}  // namespace se
