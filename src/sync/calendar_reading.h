#pragma once
// Calendar entries as other programs write them, read with libical:
// folded lines, escapes, time zones, repeating events and the forms real
// servers and calendar programs send.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "export/calendar_day.h"

namespace se {

// What the program takes from one VEVENT.
struct CalendarEvent {
    std::string uid;
    // Texts as UTF-8, their escapes undone.
    std::string summary;
    std::string location;
    std::string description;
    // The date of DTSTART: an all-day date as it is; a timed start's date in
    // its own time zone (TZID), the day the event is on where it is held; a
    // start in UTC, its date in this machine's time zone; a floating time's
    // date as written.
    std::chrono::year_month_day start;
    // A repeating event (RRULE or RDATE): its first occurrence from today on
    // (EXDATE left out), if it has one. A rule that cannot be read or
    // followed that far makes the entry a Malformed one, with why.
    bool repeats = false;
    std::optional<std::chrono::year_month_day> nextOccurrence;
    // STATUS:CANCELLED: the race is off.
    bool cancelled = false;
};

enum class ResourceKind {
    Event,       // one event, read whole
    NotAnEvent,  // a to-do, a journal entry, a free/busy time: no event
    Malformed,   // no calendar, or an event whose start or repeating rule cannot be read
};

// One entry of a CalDAV collection: one VCALENDAR holding the components
// of one UID (a repeating event's changed occurrences beside it make it a
// repeating one).
struct CalendarResource {
    ResourceKind kind = ResourceKind::Malformed;
    CalendarEvent event;   // of an Event (of a Malformed one, its summary if it has one)
    std::string problem;   // of a Malformed one: why
};
CalendarResource readCalendarResource(std::string_view text, const std::chrono::year_month_day& today);

}  // namespace se
