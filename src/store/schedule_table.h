#pragma once
// The ScheduleTable: the rows of the schedule list, built from the EventIndex
// each time the list opens, and printed by the schedule report.
#include <cstdint>
#include <vector>

#include "store/event_index.h"
#include "text/fixed_text.h"

namespace se {

struct ScheduleRow {
    FixedText<2> month;
    FixedText<2> day;
    FixedText<4> year;
    FixedText<50> eventName;
    RecordNo recordNo = 0;
};

// The rows in date order, at most one per index row.
using ScheduleTable = std::vector<ScheduleRow>;

// The list's row for an index row: the date taken from the digits of its key,
// the name and the record number copied.
ScheduleRow scheduleRowOf(const IndexRow& row);

// The index rows in date order, up to the first empty row: every event for
// the all-events list, else only those dated on todayKey or later.
ScheduleTable buildScheduleTable(const EventIndex& index, bool allEvents, std::int32_t todayKey);

}  // namespace se
