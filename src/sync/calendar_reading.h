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
    // (EXDATE left out), if it has one.
    bool repeats = false;
    std::optional<std::chrono::year_month_day> nextOccurrence;
    // STATUS:CANCELLED: the race is off.
    bool cancelled = false;
};

enum class ResourceKind {
    Event,       // one event, read whole
    NotAnEvent,  // a to-do, a journal entry, a free/busy time: no event
    Malformed,   // no calendar, or an event whose start cannot be read
};

// One entry of a CalDAV collection: one VCALENDAR holding the components
// of one UID (a repeating event's changed occurrences beside it make it a
// repeating one).
struct CalendarResource {
    ResourceKind kind = ResourceKind::Malformed;
    CalendarEvent event;   // of an Event
    std::string problem;   // of a Malformed one: why
};
CalendarResource readCalendarResource(std::string_view text, const std::chrono::year_month_day& today);

// A calendar file, such as a race series publishes: each of its events
// (a changed occurrence of a repeating one is part of that one, not an
// event of its own), and a line for each VEVENT that cannot be read.
struct CalendarFile {
    std::vector<CalendarEvent> events;
    std::vector<std::string> unreadable;
};
// Nothing, with why in *why, when the text is no iCalendar file.
std::optional<CalendarFile> readCalendarFile(std::string_view text, const std::chrono::year_month_day& today,
                                             std::string* why);

}  // namespace se
