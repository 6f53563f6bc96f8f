/*
 * Turns event records into index rows and keeps them in date order. A load expects a reset before
 * it, as it fills from row 1 and leaves the rows behind its last event untouched, and a reorder
 * after it.
 */
#include "store/event_index.h"

#include <algorithm>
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
    row.month = event.month;
    row.day = event.day;
    row.year = event.year;
    return row;
}

void loadEventIndex(EventIndex& index, const std::vector<StoredEvent>& events) {
    int r = 1;
    for (const StoredEvent& stored : events) {
        // row(51) would reach past the array, so events after the fiftieth are left out.
        if (r > MaxEvents) break;
        index.row(r++) = indexRowOf(stored.event, stored.recordNo);
    }
}

std::optional<int> reorderEventIndex(EventIndex& index) {
    // Rows with equal keys keep their order (on loading: the file's order).
    std::stable_sort(index.rows.begin(), index.rows.end(),
                     [](const IndexRow& a, const IndexRow& b) { return a.dateKey < b.dateKey; });
    // Empty rows carry the largest key, so after the sort the first one directly follows the
    // events: with 3 events this returns 4.
    for (int r = 1; r <= MaxEvents; ++r) {
        if (!index.row(r).isEvent()) return r;
    }
    return std::nullopt;
}

}  // namespace se
