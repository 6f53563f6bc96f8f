#pragma once
// The participant's events as an iCalendar file: one all-day entry per
// event, which a calendar program imports and, imported again, updates.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "export/export_context.h"
#include "store/stored_event.h"

namespace se {

// The calendar of the events selectExportEvents picks from the records (in
// record order) for the range: UTF-8, lines ended by CR LF and folded at 75
// octets. Each entry's UID is eventUid's, which never changes for an event,
// so a calendar that imports the file again updates its entries instead of
// doubling them. An event whose date is no real day, or a day outside
// 01-02-0001 to 12-30-9999 (whose entry calendar programs cannot work out),
// is left out and named in skipped. A calendar holds one component at least:
// without an event it holds only the time zone UTC.
ExportText exportIcalendar(const std::vector<StoredEvent>& records, const ExportContext& context, EventRange range);

// One event's calendar entry, from BEGIN:VEVENT to END:VEVENT, as the
// calendar above holds it but with the UID given (the calendar sync keeps
// the UID an entry made in a calendar program came with): its content lines
// folded and ended by CR LF. An event whose date no calendar entry can have
// gets no text, and skipped names it instead.
struct CalendarEntry {
    std::string text;
    std::optional<std::string> skipped;
};
CalendarEntry calendarEntryOf(const StoredEvent& stored, const ExportContext& context, std::string_view uid);

// A whole calendar of the entries given (calendarEntryOf's texts, one after
// another); without any, it holds only the time zone UTC.
std::string calendarOf(std::string_view entries);

// A text value with "\", ";", "," and line feeds written as "\\", "\;",
// "\," and "\n".
std::string escapedCalendarText(std::string_view utf8);

// A content line folded into lines of at most 75 octets, each continuation
// line starting with a blank, every line ended by CR LF. A fold never falls
// inside a UTF-8 character.
std::string foldedCalendarLine(std::string_view line);

}  // namespace se
