#pragma once
// The participant's events as an iCalendar file: one all-day entry per
// event, which a calendar program imports and, imported again, updates.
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

// A text value with "\", ";", "," and line feeds written as "\\", "\;",
// "\," and "\n".
std::string escapedCalendarText(std::string_view utf8);

// A content line folded into lines of at most 75 octets, each continuation
// line starting with a blank, every line ended by CR LF. A fold never falls
// inside a UTF-8 character.
std::string foldedCalendarLine(std::string_view line);

}  // namespace se
