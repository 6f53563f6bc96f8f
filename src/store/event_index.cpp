#include "store/event_index.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace se {

void resetEventIndex(EventIndex& index) {
    for (IndexRow& row : index.rows) row = IndexRow{};
}

IndexRow indexRowOf(const EventRecord& event, RecordNo recordNo) {
    IndexRow row;
    row.status = event.status;
    row.dateKey = dateKeyOf(event.year, event.month, event.day);
    row.recordNo = recordNo;
    row.eventName = event.eventName;
    return row;
}

namespace {

// Loading reads the file front to back in blocks of this many records: one
// read call per block instead of one per record.
constexpr std::size_t LoadBlockRecords = 256;

}  // namespace

void loadEventIndex(EventIndex& index, EventsFile& file, std::int16_t participantNo) {
    int r = 1;
    file.scanWholeRecords(LoadBlockRecords, [&](RecordNo recordNo, const std::uint8_t* bytes) {
        const EventRecord event = decodeEventRecord(bytes);
        if (event.participantNo != participantNo || event.status != 'a') return true;
        index.row(r) = indexRowOf(event, recordNo);
        // The events of the index are the records this run may write again:
        // what they hold now is what a write will expect there.
        EventRecordBytes seen;
        std::memcpy(seen.data(), bytes, EventRecordSize);
        file.noteRecordSeen(recordNo, seen);
        return ++r <= MaxEvents;
    });
}

std::optional<int> reorderEventIndex(EventIndex& index) {
    // Rows with equal keys keep their order (on loading: the file's order).
    std::stable_sort(index.rows.begin(), index.rows.end(),
                     [](const IndexRow& a, const IndexRow& b) { return a.dateKey < b.dateKey; });
    for (int r = 1; r <= MaxEvents; ++r) {
        if (!index.row(r).isEvent()) return r;
    }
    return std::nullopt;
}

}  // namespace se
