#pragma once
// The EventIndex: the participant's active events in date order, 50 rows,
// the empty rows behind the events.
#include <array>
#include <cstdint>
#include <optional>

#include "store/event_record.h"
#include "store/events_file.h"
#include "text/fixed_text.h"

namespace se {

struct IndexRow {
    char status = 'd';
    std::int32_t dateKey = EmptyDateKey;
    RecordNo recordNo = 0;
    FixedText<50> eventName;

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
// record order, read from the file front to back (not yet in date order).
void loadEventIndex(EventIndex& index, EventsFile& file, std::int16_t participantNo);

// Stable sort by dateKey; returns the first empty row, the freeRow, or
// nothing when every row holds an event.
std::optional<int> reorderEventIndex(EventIndex& index);

}  // namespace se
