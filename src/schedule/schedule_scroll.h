#pragma once
// Scroll mode of the schedule list: a window of up to ten rows moves over the
// list (Up and Down a row, PgUp and PgDn a window's rows, Home and End to
// the list's first and last rows, the mouse wheel a few rows); F2 prints it,
// Tab goes over to picking an event, and so does a click on a row, which
// points at it; Esc leaves. A click on a hint of the bars is its key.
#include <cstdint>
#include <functional>
#include <optional>

#include "platform/clock.h"
#include "platform/printer.h"
#include "schedule/schedule_painting.h"

namespace se {

// Runs scroll mode from the window's first rows until Esc (nothing) or a pick
// in select mode (the picked event's record number). repaintForm paints the
// form behind the list again, for the print help.
std::optional<std::int16_t> runScheduleScroll(Terminal& terminal, Printer& printer, Clock& clock,
                                              const ColourScheme& colours, const ScheduleList& list,
                                              const std::function<void()>& repaintForm);

}  // namespace se
