#pragma once
// Building the ScheduleTable from the EventIndex when the list opens.
#include <cstdint>
#include <string_view>

#include "shell/program_state.h"

namespace se {

// The date key (yyyymmdd) of a clock date given as "mm-dd-yyyy"; 0 when the
// text holds no such date, so that nothing is left out.
std::int32_t dateKeyOfClockText(std::string_view mmddyyyy);

// The list's row for an index row: the date taken from the digits of its key,
// the name and the record number copied.
ScheduleRow scheduleRowOf(const IndexRow& row);

// Fills the ScheduleTable from the index rows in date order, up to the first
// empty row: every event for the all-events list, else only those dated today
// or later. Sets scheduleAllEvents ("y" for the all-events list; otherwise as
// the caller left it), scheduleHasRows, scheduleRowCount and
// scheduleVisibleRows, and blanks dialogResult.
void buildScheduleTable(ProgramState& state, bool allEvents);

}  // namespace se
