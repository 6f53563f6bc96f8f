#include "store/first_events.h"

#include <cstring>

namespace se {

namespace {

// The file is read front to back in blocks of this many records: one read
// call per block instead of one per record.
constexpr std::size_t LoadBlockRecords = 256;

}  // namespace

bool FirstEvents::takeActive(RecordNo recordNo, const std::uint8_t* bytes) {
    if (loaded_.events.size() == MaxEvents) {
        ++loaded_.pastTheFirst50;
        return false;
    }
    loaded_.events.push_back(StoredEvent{recordNo, decodeEventRecord(bytes)});
    return true;
}

std::optional<LoadedEvents> loadFirstEvents(EventsFile& file, std::int16_t participantNo) {
    FirstEvents first(participantNo);
    const bool scanned = file.scanWholeRecords(LoadBlockRecords, [&](RecordNo recordNo, const std::uint8_t* bytes) {
        if (!first.take(recordNo, bytes)) return true;
        // These are the records this run may write again: what they hold
        // now is what a write will expect there.
        EventRecordBytes seen;
        std::memcpy(seen.data(), bytes, EventRecordSize);
        file.noteRecordSeen(recordNo, seen);
        return true;
    });
    if (!scanned) return std::nullopt;
    return first.release();
}

}  // namespace se
