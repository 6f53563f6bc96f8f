#include "store/event_index.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace se {

namespace {

// Loading reads the file front to back in blocks of this many records: one
// read call per block instead of one per record.
constexpr std::size_t LoadBlockRecords = 256;

}  // namespace

void resetEventIndex(EventIndex& index) {
    for (IndexRow& row : index.rows) row = IndexRow{};
}

IndexRow indexRowOf(const EventRecord& event, std::int16_t recordNo) {
    IndexRow row;
    row.status = event.status;
    row.dateKey = dateKeyOf(event.year, event.month, event.day);
    row.recordNo = recordNo;
    row.eventName = event.eventName;
    return row;
}

void loadEventIndex(EventIndex& index, EventsFile& file, std::int16_t participantNo) {
    std::vector<std::uint8_t> block(LoadBlockRecords * EventRecordSize);
    std::size_t held = 0;     // bytes at the front of block not yet taken
    std::int64_t offset = 0;  // where the next read starts
    std::int32_t recordNo = 0;
    int r = 1;
    // Record numbers beyond MaxRecordNo cannot be named by an index row, so
    // such records (only a file not written by this program has them) are
    // never loaded.
    while (r <= MaxEvents && recordNo < MaxRecordNo) {
        const std::size_t got = file.readBytes(offset, block.data() + held, block.size() - held);
        // At the end of the file, bytes short of a whole record are the
        // partial last record of a damaged file: it reads as deleted and is
        // skipped.
        if (got == 0) break;
        offset += static_cast<std::int64_t>(got);
        held += got;

        std::size_t at = 0;
        while (held - at >= EventRecordSize && r <= MaxEvents && recordNo < MaxRecordNo) {
            ++recordNo;
            const EventRecord event = decodeEventRecord(block.data() + at);
            at += EventRecordSize;
            if (event.participantNo != participantNo || event.status != 'a') continue;
            index.row(r) = indexRowOf(event, static_cast<std::int16_t>(recordNo));
            // The events of the index are the records this run may write
            // again: what they hold now is what a write will expect there.
            EventRecordBytes seen;
            std::memcpy(seen.data(), block.data() + at - EventRecordSize, EventRecordSize);
            file.noteRecordSeen(recordNo, seen);
            ++r;
        }
        // A read may end inside a record; its first bytes wait for the next.
        held -= at;
        std::memmove(block.data(), block.data() + at, held);
    }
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
