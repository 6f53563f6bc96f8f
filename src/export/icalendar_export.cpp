#include "export/icalendar_export.h"

#include <chrono>
#include <functional>
#include <optional>

#include "export/calendar_day.h"
#include "export/event_texts.h"
#include "export/event_uid.h"
#include "export/export_selection.h"
#include "text/date_text.h"
#include "text/number_text.h"
#include "text/utf8.h"

namespace se {

namespace {

constexpr std::size_t MaxLineOctets = 75;

// The days an entry can have: a calendar program turns an all-day entry
// into times in its own time zone, from the start of the day to the start of
// the next, so the days before and after it must be real too. khal's import
// of 31 December 9999, which has no next day to end on, fails whole, and so
// does its listing of every entry once one starts on 1 January of year 1 in
// a zone east of UTC.
constexpr std::chrono::year_month_day FirstEntryDay{std::chrono::year{1}, std::chrono::January, std::chrono::day{2}};
constexpr std::chrono::year_month_day LastEntryDay{std::chrono::year{9999}, std::chrono::December,
                                                   std::chrono::day{30}};
constexpr std::string_view OutsideTheEntryDays = "is outside the days a calendar takes (01-02-0001 to 12-30-9999)";

bool isEntryDay(const std::chrono::year_month_day& day) { return day >= FirstEntryDay && day <= LastEntryDay; }

// A calendar holds at least one component. Without an event it holds the
// time zone UTC, which a calendar program takes and shows nothing for.
void addUtcTimeZone(const std::function<void(std::string_view)>& line) {
    for (std::string_view text : {"BEGIN:VTIMEZONE", "TZID:UTC", "BEGIN:STANDARD", "DTSTART:19700101T000000",
                                  "TZOFFSETFROM:+0000", "TZOFFSETTO:+0000", "END:STANDARD", "END:VTIMEZONE"})
        line(text);
}

// yyyymmdd of a day of the calendar.
std::string calendarDateText(const std::chrono::year_month_day& day) {
    return yearText(static_cast<int>(day.year())) + twoDigitText(static_cast<unsigned>(day.month())) +
           twoDigitText(static_cast<unsigned>(day.day()));
}

// yyyymmddThhmmssZ of a moment in seconds since 1970 (UTC).
std::string utcStampText(std::int64_t seconds) {
    const std::chrono::sys_seconds moment{std::chrono::seconds{seconds}};
    const std::chrono::sys_days day = std::chrono::floor<std::chrono::days>(moment);
    const std::chrono::hh_mm_ss time{moment - day};
    return calendarDateText(std::chrono::year_month_day{day}) + "T" + twoDigitText(time.hours().count()) +
           twoDigitText(time.minutes().count()) + twoDigitText(time.seconds().count()) + "Z";
}

// The lines of the entry's description: the distance, the goal and actual
// figures that were given, then the information and comment lines that are
// not blank.
std::string descriptionOf(const EventRecord& event, const std::string& paceUnit) {
    std::string text;
    auto add = [&](const std::string& line) {
        if (line.empty()) return;
        if (!text.empty()) text += '\n';
        text += line;
    };
    if (auto distance = givenDistanceText(event)) add("Distance: " + *distance);
    if (auto time = givenTimeText(event.goalHours, event.goalMinutes, event.goalSeconds)) add("Goal time: " + *time);
    if (auto pace = givenOneDecimalText(event.goalPace)) add("Goal pace: " + *pace + " " + paceUnit);
    if (auto time = givenTimeText(event.actualHours, event.actualMinutes, event.actualSeconds))
        add("Actual time: " + *time);
    if (auto pace = givenOneDecimalText(event.actualPace)) add("Actual pace: " + *pace + " " + paceUnit);
    if (auto percent = givenOneDecimalText(event.percentOfGoal)) add("Percent of goal achieved: " + *percent);
    for (const auto* line : {&event.info1, &event.info2, &event.info3, &event.comment1, &event.comment2,
                             &event.comment3, &event.comment4})
        add(utf8OfStoredText(line->view()));
    return text;
}

// The lines every calendar of the program begins with.
std::string calendarHead() {
    std::string text;
    for (std::string_view line : {"BEGIN:VCALENDAR", "VERSION:2.0", "PRODID:-//special-events//Special Event manager//EN",
                                  "CALSCALE:GREGORIAN"})
        text += foldedCalendarLine(line);
    return text;
}

}  // namespace

std::string escapedCalendarText(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size() + utf8.size() / 8);
    // The text between the characters to escape goes over whole.
    std::size_t run = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const char c = utf8[i];
        if (c != '\\' && c != ';' && c != ',' && c != '\n') continue;
        out.append(utf8.substr(run, i - run));
        out += '\\';
        out += c == '\n' ? 'n' : c;
        run = i + 1;
    }
    out.append(utf8.substr(run));
    return out;
}

std::string foldedCalendarLine(std::string_view line) {
    std::string out;
    // The first line takes 75 octets, each further one a blank and 74.
    std::size_t limit = MaxLineOctets;
    while (line.size() > limit) {
        // A fold splits no character; text that is not UTF-8 at all is cut
        // where it is full.
        const std::size_t cut = utf8PrefixWithin(line, limit);
        out += line.substr(0, cut);
        out += "\r\n ";
        line.remove_prefix(cut);
        limit = MaxLineOctets - 1;
    }
    out += line;
    out += "\r\n";
    return out;
}

CalendarEntry calendarEntryOf(const StoredEvent& stored, const ExportContext& context, std::string_view uid) {
    CalendarEntry entry;
    const EventRecord& event = stored.event;
    const std::optional<std::chrono::year_month_day> day = dayOfEvent(event);
    if (!day) {
        entry.skipped = skippedEventLine(stored);
        return entry;
    }
    if (!isEntryDay(*day)) {
        entry.skipped = skippedEventLine(stored, OutsideTheEntryDays);
        return entry;
    }
    std::string text;
    const auto line = [&](std::string_view content) { text += foldedCalendarLine(content); };
    line("BEGIN:VEVENT");
    line("UID:" + std::string(uid));
    line("DTSTAMP:" + utcStampText(context.stampSeconds));
    line("DTSTART;VALUE=DATE:" + calendarDateText(*day));
    // An all-day entry ends at the start of the next day.
    const std::chrono::year_month_day nextDay{std::chrono::sys_days{*day} + std::chrono::days{1}};
    line("DTEND;VALUE=DATE:" + calendarDateText(nextDay));
    line("SUMMARY:" + escapedCalendarText(utf8OfStoredText(event.eventName.view())));
    const std::string description =
        descriptionOf(event, paceUnitText(context.counting));
    if (!description.empty()) line("DESCRIPTION:" + escapedCalendarText(description));
    // The event takes no time away from anything else on the day.
    line("TRANSP:TRANSPARENT");
    line("END:VEVENT");
    entry.text = std::move(text);
    return entry;
}

std::string calendarOf(std::string_view entries) {
    std::string text = calendarHead();
    if (entries.empty()) addUtcTimeZone([&](std::string_view line) { text += foldedCalendarLine(line); });
    text += entries;
    text += foldedCalendarLine("END:VCALENDAR");
    return text;
}

ExportText exportIcalendar(const std::vector<StoredEvent>& records, const ExportContext& context, EventRange range) {
    ExportText out;
    std::string entries;
    for (const StoredEvent& stored : selectExportEvents(records, context.participantNo, context.today, range)) {
        const CalendarEntry entry = calendarEntryOf(
            stored, context, eventUid(context.participantNo, stored.recordNo, context.lastName, context.firstName));
        if (entry.skipped) out.skipped.push_back(*entry.skipped);
        else entries += entry.text;
    }
    out.text = calendarOf(entries);
    return out;
}

}  // namespace se
