/*
 * Sets the status, and on new records the participant number, in a by-value copy before passing it
 * to the events file, so the caller's own event stays unchanged.
 */
#include "store/participant_events.h"

#include <utility>

#include "outcome/program_end.h"
#include "store/record_reads.h"

namespace se {

LoadedEvents ParticipantEvents::load() {
    std::optional<LoadedEvents> loaded = loadFirstEvents(file_, participantNo_);
    // Only a busy file gives nothing here; a participant without events gets an empty list and the
    // run goes on.
    if (!loaded) quitOnError(busyFileReport(file_.name()));
    return std::move(*loaded);
}

EventRecord ParticipantEvents::peek(RecordNo recordNo) {
    std::optional<EventRecord> read = file_.peekEventRecord(recordNo);
    if (!read) quitOnError(busyFileReport(file_.name()));
    return *read;
}

RewriteResult ParticipantEvents::markDeleted(RecordNo recordNo, EventRecord event) {
    event.status = 'd';
    // The whole record is replaced, so other fields changed in event are written too.
    return file_.rewriteEventRecord(recordNo, event);
}

AppendResult ParticipantEvents::append(EventRecord event) {
    event.status = 'a';
    event.participantNo = participantNo_;
    return file_.appendEventRecord(event);
}

AppendBatchResult ParticipantEvents::appendAll(std::vector<EventRecord> events) {
    for (EventRecord& event : events) {
        event.status = 'a';
        event.participantNo = participantNo_;
    }
    return file_.appendEventRecords(events);
}

}  // namespace se
