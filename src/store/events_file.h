#pragma once
// The special-events file: whole 520-byte records by record number. It stays
// open and locked for the run. Every failure ends the run through
// quitOnError, with the system's reason.
#include <cstdint>
#include <string>

#include "platform/open_file.h"
#include "platform/platform.h"
#include "store/event_record.h"
#include "store/events_file_view.h"

namespace se {

class EventsFile {
public:
    // name: the file's name as the program's files name it ("tlxse.db2", or
    // "b:\tlxse.db2" by the drive rule).
    EventsFile(Platform& platform, std::string name) : platform_(platform), name_(std::move(name)) {}

    // Opens the file (created empty when missing) and takes its lock for the
    // run. A file another run holds ends this one, before anything is
    // written.
    void open();
    bool isOpen() const { return file_.isOpen(); }
    void close() { file_.close(); }
    const std::string& name() const { return name_; }

    // Record recordNo with one 520-byte read, noted as seen. A record cut
    // short by the end of a damaged file is no whole event: it reads as
    // deleted (its bytes, the missing ones zero).
    EventRecord readEventRecord(int recordNo);
    // Record recordNo as the file holds it now, with one 520-byte read, not
    // noted as seen: for showing events, never for one this run writes back.
    // A later write of the record still expects what this run last loaded,
    // read or wrote there, so that a change another run made meanwhile is
    // still found. A record cut short reads as deleted, as above.
    EventRecord peekEventRecord(int recordNo);
    // Notes what this run found in record recordNo, as loading reads it.
    void noteRecordSeen(std::int32_t recordNo, const EventRecordBytes& bytes) { seen_.records[recordNo] = bytes; }
    // Writes the record as record recordNo with one 520-byte write, flushed
    // to the device. recordNo is a record this run has seen, or the append
    // position (one past the last whole record). First it makes sure that no
    // other run has written the file meanwhile: a seen record is read back
    // and must hold what this run last read or wrote there; for the append
    // position the file must still be as long as this run last found it.
    // Otherwise nothing is written and the run ends through quitOnError:
    // "The events file tlxse.db2 was changed by another run".
    void writeEventRecord(int recordNo, const EventRecord& record);
    // Up to size bytes from offset with one read; the number read (0 past
    // the end). For loading in large blocks.
    std::size_t readBytes(std::int64_t offset, void* buffer, std::size_t size);
    // The file's length in bytes.
    std::int64_t length();
    // Where the next new record goes: the number of whole records + 1. A
    // damaged file's fragment of a last record is written over. The length
    // found becomes where this run believes the file ends.
    std::int32_t appendPosition();

private:
    // Reads record recordNo into bytes (the bytes past the end of the file
    // stay zero); true when the record is whole.
    bool readRecordBytes(int recordNo, EventRecordBytes& bytes);
    [[noreturn]] void quitChangedByAnotherRun() const;
    void checkRecordUnchanged(int recordNo, const EventRecordBytes& seen);
    void checkFileEndUnchanged(int recordNo);

    Platform& platform_;
    std::string name_;
    OpenFile file_;
    EventsFileView seen_;
};

}  // namespace se
