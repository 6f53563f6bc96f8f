/*
 * Reduces events and calendar entries to values that can be compared, and those to digests. Both
 * sides pass through valuesNamed, so their names undergo the same conversion and cut before they
 * are compared.
 */
#include "sync/event_mapping.h"

#include "export/event_texts.h"
#include "export/event_uid.h"
#include "export/export_selection.h"
#include "export/icalendar_export.h"
#include "sync/calendar_text.h"
#include "text/date_text.h"

namespace se {

namespace {

// The values with the name the summary gives, and no date yet.
SharedValues valuesNamed(std::string_view summaryUtf8) {
    SharedValues values;
    const std::string name = storedTextOfCalendarText(summaryUtf8, FixedText<50>::width()).text;
    // An empty name and one of blanks only both become the placeholder.
    values.name = name.find_first_not_of(' ') == std::string::npos ? UnnamedEventName : std::string_view(name);
    return values;
}

}  // namespace

SharedValues sharedValuesOfEvent(const EventRecord& event) {
    SharedValues values = valuesNamed(utf8OfStoredText(event.eventName.view()));
    values.year = event.year;
    values.month = event.month;
    values.day = event.day;
    return values;
}

SharedValues sharedValuesOfEntry(const CalendarEvent& entry) { return onDay(valuesNamed(entry.summary), entry.start); }

SharedValues onDay(SharedValues values, const std::chrono::year_month_day& day) {
    values.year = static_cast<std::int16_t>(static_cast<int>(day.year()));
    values.month = static_cast<std::int16_t>(unsigned{day.month()});
    values.day = static_cast<std::int16_t>(unsigned{day.day()});
    return values;
}

std::uint64_t digestOf(const SharedValues& values) {
    // Stored digests are compared with new ones, so changing the order or form of what is added
    // here would make unchanged entries look changed.
    Fnv1aDigest digest;
    digest.add(values.name.view());
    digest.add(dateTextOf(values));
    return digest.value();
}

std::uint64_t sentDigestOf(const StoredEvent& stored, const ExportContext& context, const std::string& uid) {
    // Works on a copy with a fixed stamp; otherwise two runs at different times would differ for
    // an untouched event.
    ExportContext unstamped = context;
    unstamped.stampSeconds = 0;
    Fnv1aDigest digest;
    digest.add(calendarEntryOf(stored, unstamped, uid).text);
    return digest.value();
}

bool isEventDay(const std::chrono::year_month_day& day) {
    using namespace std::chrono;
    // ok() turns away days such as February 30. The last day taken is 12-30-9999; 12-31-9999 is
    // refused.
    return day.ok() && day.year() >= year{1900} && day <= year_month_day{year{9999}, December, std::chrono::day{30}};
}

std::string dateTextOf(const SharedValues& values) { return dateText(values.year, values.month, values.day); }

}  // namespace se
