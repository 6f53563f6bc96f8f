#pragma once
// The EventIndex: the participant's active events in date order, 50 rows,
// the empty rows behind the events.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "store/event_record.h"
#include "store/stored_event.h"
#include "text/fixed_text.h"

namespace se {

struct IndexRow {
    char status = 'd';
    std::int32_t dateKey = EmptyDateKey;
    RecordNo recordNo = 0;
    FixedText<50> eventName;
    // The event's date as its record holds it, which the lists show: the
    // key sorts, but a damaged record's date (a year past 9999, or before
    // 1000) does not read back from it.
    std::int16_t month = 0;
    std::int16_t day = 0;
    std::int16_t year = 0;

    bool isEvent() const { return dateKey != EmptyDateKey; }
    bool operator==(const IndexRow&) const = default;
};

// Rows 1 to 50; row r is rows[r - 1].
struct EventIndex {
    std::array<IndexRow, MaxEvents> rows{};

    IndexRow& row(int r) { return rows[static_cast<std::size_t>(r - 1)]; }
    const IndexRow& row(int r) const { return rows[static_cast<std::size_t>(r - 1)]; }
};

// The index row of an event stored as record recordNo: its status, date key
// and name.
IndexRow indexRowOf(const EventRecord& event, RecordNo recordNo);

// Every one of the 50 rows becomes empty.
void resetEventIndex(EventIndex& index);

// Fills the empty index with the participant's first 50 active events in
// record order, as loadFirstEvents finds them (not yet in date order).
void loadEventIndex(EventIndex& index, const std::vector<StoredEvent>& events);

// Stable sort by dateKey; returns the first empty row, the freeRow, or
// nothing when every row holds an event.
std::optional<int> reorderEventIndex(EventIndex& index);

}  // namespace se
