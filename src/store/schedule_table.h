#pragma once
// The ScheduleTable: the rows of the schedule list, built from the EventIndex
// each time the list opens, and printed by the schedule report.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "store/event_index.h"
#include "text/fixed_text.h"

namespace se {

// The room of a listed date, the list's columns before the name.
constexpr std::size_t ScheduleDateWidth = 13;

struct ScheduleRow {
    // "mm-dd-yyyy", of the record's own numbers (a damaged record's too, as
    // the form shows them), cut to ScheduleDateWidth characters.
    std::string date;
    FixedText<50> eventName;
    RecordNo recordNo = 0;
};

// The rows in date order, at most one per index row.
using ScheduleTable = std::vector<ScheduleRow>;

// The list's row for an index row: its date, name and record number.
ScheduleRow scheduleRowOf(const IndexRow& row);

// The index rows in date order, up to the first empty row: every event for
// the all-events list, else only those dated on todayKey or later.
ScheduleTable buildScheduleTable(const EventIndex& index, bool allEvents, std::int32_t todayKey);

}  // namespace se
