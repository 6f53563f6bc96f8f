#pragma once
// What of an event the calendar sync carries each way. Sent: the whole
// calendar entry the export writes. Taken back: the name and the date, the
// values the two sides share; everything else of the record belongs to
// this program. Each side's values are kept as a digest, so that the next
// sync tells what changed on which side.
#include <chrono>
#include <cstdint>
#include <string>

#include "export/calendar_day.h"
#include "export/export_context.h"
#include "store/stored_event.h"
#include "sync/calendar_reading.h"
#include "text/fixed_text.h"

namespace se {

// The name and the date as the events file would store them from the
// calendar: the date as the record's three numbers.
struct SharedValues {
    FixedText<50> name;
    std::int16_t year = 0;
    std::int16_t month = 0;
    std::int16_t day = 0;

    bool operator==(const SharedValues&) const = default;
};

// The name a calendar entry without a summary gets.
constexpr std::string_view UnnamedEventName = "(no name)";

// The values of an event as they come back from the calendar once sent:
// its name through UTF-8 and back (a symbol byte comes back as "?"), its
// date.
SharedValues sharedValuesOfEvent(const EventRecord& event);
// The values of a calendar entry: its summary in code page 437, cut to 50
// characters ("(no name)" when it has none), and its start's date.
SharedValues sharedValuesOfEntry(const CalendarEvent& entry);
std::uint64_t digestOf(const SharedValues& values);

// The digest of the calendar entry the export writes for the event with
// this UID, its moment of writing left out: it changes when anything sent
// changes.
std::uint64_t sentDigestOf(const StoredEvent& stored, const ExportContext& context, const std::string& uid);

// Whether the form takes the day as an event's date: a day from 1900 on,
// and one a calendar entry can have (up to 12-30-9999).
bool isEventDay(const std::chrono::year_month_day& day);

// The values with the day given as their date.
SharedValues onDay(SharedValues values, const std::chrono::year_month_day& day);

// The values' date as the product writes it: "mm-dd-yyyy".
std::string dateTextOf(const SharedValues& values);

}  // namespace se
