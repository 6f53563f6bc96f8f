#pragma once
// A calendar file, such as a race series publishes, read one VEVENT at a
// time. Its lines are checked first for the shape of a whole iCalendar
// file, so that a file cut short or damaged is refused, saying what is
// wrong and on which line, before anything is taken from it. Then each
// VEVENT is read by libical on its own: the memory the reading takes is that
// of one event beside the file's text, however many events the file holds.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "sync/calendar_reading.h"

namespace se {

// Why the text is no whole iCalendar file, or nothing when it is one:
// "it is no iCalendar file (it does not begin with BEGIN:VCALENDAR)",
// "it holds a NUL byte on line 7", "the VEVENT begun on line 5 has no
// END:VEVENT: the file ends first (on line 9), and may be cut short".
std::optional<std::string> calendarFileFault(std::string_view text);

// One VEVENT of the file.
struct CalendarFileEntry {
    int number = 0;  // its place among the file's VEVENTs, from 1
    int line = 0;    // the line of its BEGIN:VEVENT, from 1
    // An Event, or a Malformed one with its problem (and its summary when
    // it has one).
    CalendarResource resource;
};

// Hands each VEVENT of a file that calendarFileFault finds whole to visit,
// in the file's order. A changed occurrence of a repeating event (one with a
// RECURRENCE-ID) is part of that event, not one of its own: it is counted
// but not handed on.
void forEachCalendarFileEvent(std::string_view text, const std::chrono::year_month_day& today,
                              const std::function<void(const CalendarFileEntry&)>& visit);

}  // namespace se
