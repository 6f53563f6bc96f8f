#pragma once
// Select mode of the schedule list: a pointer moves over the rows in view and
// Enter picks the pointed event.
#include <cstdint>
#include <optional>

#include "schedule/schedule_painting.h"

namespace se {

// Select mode over the table rows top to bottom, which are on screen from
// row 11; the window does not move. The pointer starts on table row
// startRow (top, when Tab began it; the row clicked, when a click did).
// Enter, or a double click on a row, picks the pointed event: its record
// number. Esc or Tab return nothing, with the scroll-mode look painted
// again. PgUp and Home point at the first row in view, PgDn and End at the
// last; the wheel moves the pointer a few rows without wrapping round; a
// click on row 25's Esc or its Enter key is that key.
std::optional<std::int16_t> selectFromSchedule(Terminal& platform, const ColourScheme& colours,
                                               const ScheduleList& list, int top, int bottom, int startRow);

// The table row of the window top to bottom that the mouse is over (the
// row's cells inside the box), or nothing.
std::optional<int> scheduleRowAt(const MouseEvent& mouse, int top, int bottom);

}  // namespace se
