#pragma once
// The special-events file read as it lies, for a run that only looks at it
// (an export): opened for reading only, never created, never written, and
// without the run's lock, so it can be read while a run of the form holds
// the file; its records are read whole, never half of a write (see
// record_reads.h).
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/files/files.h"
#include "store/stored_event.h"

namespace se {

// The reader takes the file front to back in blocks of this many records,
// one read call a block.
constexpr std::size_t StoredEventsBlockRecords = 1024;

struct StoredEvents {
    std::vector<StoredEvent> records;
    // With activeOf: the participant's active records after the first 50,
    // which the form does not load either (see first_events.h).
    std::size_t pastTheFirst50 = 0;
    // The whole records past MaxRecordNo that would count (with activeOf,
    // only that participant's active ones): no record number names them, so
    // they are not read, only counted.
    std::int64_t pastTheLastRecord = 0;
};

// Every whole record of the file, in record order, with its record number:
// active and deleted ones, of every participant; with activeOf, only the
// participant's first 50 active records, the events the form loads (all an
// export of theirs can show), told from their first bytes, so the others are
// never decoded. A missing file holds no record. Bytes short of a whole
// record at the end (a damaged file's fragment, or a record being added at
// this moment) are no record.
// A file that cannot be opened or read ends the run through quitOnError:
// "Cannot open the events file tlxse.db2: Is a FIFO, not a regular file".
// Nothing when the file is busy: another program held a lock in the way of
// the readers' lock for as long as patience (see record_reads.h).
std::optional<StoredEvents> tryReadStoredEvents(Files& files, const std::string& name,
                                                std::optional<std::int16_t> activeOf,
                                                std::chrono::milliseconds patience);
// The same, waiting as long as any reader does; a busy file ends the run
// through quitOnError: "The events file tlxse.db2 is busy: try again".
StoredEvents readStoredEvents(Files& files, const std::string& name,
                              std::optional<std::int16_t> activeOf = std::nullopt);

}  // namespace se
