#pragma once
// The rows of the schedule list, built from the EventIndex each time the list
// opens, and printed by the schedule report.
#include <array>
#include <cstdint>

#include "store/event_record.h"
#include "text/fixed_text.h"

namespace se {

struct ScheduleRow {
    FixedText<2> month;
    FixedText<2> day;
    FixedText<4> year;
    FixedText<50> eventName;
    std::int16_t recordNo = 0;
};

// Rows 1 to scheduleRowCount are in use (index 0 is row 1); the others keep
// what an earlier opening left and are never shown or printed.
using ScheduleTable = std::array<ScheduleRow, MaxEvents>;

}  // namespace se
