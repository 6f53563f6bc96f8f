#include "store/participant_events.h"

#include <cstring>

namespace se {

namespace {

// The file is read front to back in blocks of this many records, as the
// form's loading reads it.
constexpr std::size_t LoadBlockRecords = 256;

}  // namespace

LoadedEvents ParticipantEvents::load() {
    LoadedEvents loaded;
    file_.scanWholeRecords(LoadBlockRecords, [&](RecordNo recordNo, const std::uint8_t* bytes) {
        if (!isActiveEventOf(bytes, participantNo_)) return true;
        if (loaded.events.size() == MaxEvents) {
            ++loaded.pastTheFirst50;
            return true;
        }
        loaded.events.push_back(StoredEvent{recordNo, decodeEventRecord(bytes)});
        EventRecordBytes seen;
        std::memcpy(seen.data(), bytes, EventRecordSize);
        file_.noteRecordSeen(recordNo, seen);
        return true;
    });
    return loaded;
}

RewriteResult ParticipantEvents::markDeleted(RecordNo recordNo, EventRecord event) {
    event.status = 'd';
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
