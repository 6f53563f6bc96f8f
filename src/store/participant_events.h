#pragma once
// The events of one participant for a run without the form, such as the
// calendar sync and the import: loaded as the form loads them, under the
// run's lock the form takes, and written with the form's whole-record
// writes and its check against another run's changes. A delete is what F10
// writes: the record as this run holds it, marked deleted. It paints
// nothing; a failure of the file ends the run through quitOnError.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/files/files.h"
#include "store/events_file.h"
#include "store/first_events.h"
#include "store/stored_event.h"

namespace se {

class ParticipantEvents {
public:
    ParticipantEvents(Files& files, std::string fileName, std::int16_t participantNo)
        : file_(files, std::move(fileName)), participantNo_(participantNo) {}

    // Opens the events file (created empty when missing) and takes the
    // run's lock, as the form's start-up does: while a form holds it, the run
    // ends with "The events file tlxse.db2 is in use by another run".
    void open() { file_.open(); }
    const std::string& fileName() const { return file_.name(); }
    std::int16_t participantNo() const { return participantNo_; }

    // The participant's first 50 events, as the form loads them. A busy
    // file ends the run: "The events file tlxse.db2 is busy: try again".
    LoadedEvents load();
    // Record recordNo as the file holds it now, not noted as seen; a busy
    // file ends the run as above.
    EventRecord peek(RecordNo recordNo);
    // Writes the event over its record, once the record is found to hold
    // still what this run last loaded or wrote there (see EventsFile).
    RewriteResult rewrite(RecordNo recordNo, const EventRecord& event) {
        return file_.rewriteEventRecord(recordNo, event);
    }
    // Marks the record deleted, as F10 does: the event as this run holds it,
    // with status "d", written with the same check.
    RewriteResult markDeleted(RecordNo recordNo, EventRecord event);
    // A new active event of the participant, in a new record at the end of
    // the file as it is at that moment.
    AppendResult append(EventRecord event);
    // New active events of the participant, one after another, with one
    // flush for them all (see EventsFile::appendEventRecords).
    AppendBatchResult appendAll(std::vector<EventRecord> events);
    // Where the next new event goes as the file is now (for an append that
    // is noted before it is made).
    std::int32_t appendPosition() { return file_.appendPosition(); }

private:
    EventsFile file_;
    std::int16_t participantNo_;
};

}  // namespace se
