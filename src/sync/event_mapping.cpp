#include "sync/event_mapping.h"

#include "export/event_texts.h"
#include "export/event_uid.h"
#include "export/export_selection.h"
#include "export/icalendar_export.h"
#include "sync/calendar_text.h"

namespace se {

namespace {

SharedValues sharedValuesOfText(std::string_view summaryUtf8, const CalendarDay& day) {
    SharedValues values;
    const std::string name = storedTextOfCalendarText(summaryUtf8, FixedText<50>::width()).text;
    values.name = name.find_first_not_of(' ') == std::string::npos ? UnnamedEventName : std::string_view(name);
    values.day = day;
    return values;
}

}  // namespace

SharedValues sharedValuesOfEvent(const EventRecord& event) {
    return sharedValuesOfText(utf8OfStoredText(event.eventName.view()), dayOfEvent(event));
}

SharedValues sharedValuesOfEntry(const CalendarEvent& entry) { return sharedValuesOfText(entry.summary, entry.start); }

std::uint64_t digestOf(const SharedValues& values) {
    Fnv1aDigest digest;
    digest.add(values.name.view());
    digest.add(dayText(values.day));
    return digest.value();
}

std::uint64_t sentDigestOf(const StoredEvent& stored, const ExportContext& context, const std::string& uid) {
    ExportContext unstamped = context;
    unstamped.stampSeconds = 0;
    Fnv1aDigest digest;
    digest.add(calendarEntryOf(stored, unstamped, uid).text);
    return digest.value();
}

bool isEventDay(const CalendarDay& day) {
    return isRealDay(day) && day.year >= 1900 && dateKeyOfDay(day) <= dateKeyOfDay(CalendarDay{9999, 12, 30});
}

std::string dayText(const CalendarDay& day) {
    EventRecord dated;
    dated.year = static_cast<std::int16_t>(day.year);
    dated.month = static_cast<std::int16_t>(day.month);
    dated.day = static_cast<std::int16_t>(day.day);
    return storedDateText(dated);
}

}  // namespace se
