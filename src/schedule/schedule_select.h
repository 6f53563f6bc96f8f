#pragma once
// Select mode of the schedule list: a pointer moves over the rows in view and
// Enter picks the pointed event.
#include <cstdint>
#include <optional>

#include "schedule/schedule_painting.h"

namespace se {

// Select mode over the table rows top to bottom, which are on screen from
// row 11; the window does not move. Enter picks the pointed event: its record
// number. Esc or Tab return nothing, with the scroll-mode look painted again.
std::optional<std::int16_t> selectFromSchedule(Platform& platform, const ColourScheme& colours,
                                               const ScheduleList& list, int top, int bottom);

}  // namespace se
