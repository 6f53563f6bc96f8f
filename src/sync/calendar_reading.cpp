#include "sync/calendar_reading.h"

#include <libical/ical.h>

#include <algorithm>
#include <cctype>
#include <ctime>
#include <memory>

namespace se {

namespace {

// A repeating event is followed through at most this many occurrences to
// its first one from today on: a daily event begun a hundred years ago has
// fewer.
constexpr int MaxOccurrences = 100000;

struct ComponentFree {
    void operator()(icalcomponent* component) const { icalcomponent_free(component); }
};
using Component = std::unique_ptr<icalcomponent, ComponentFree>;

std::string textOf(const char* text) { return text != nullptr ? text : ""; }

std::string textProperty(icalcomponent* event, icalproperty_kind kind) {
    icalproperty* property = icalcomponent_get_first_property(event, kind);
    if (property == nullptr) return {};
    icalvalue* value = icalproperty_get_value(property);
    return value != nullptr ? textOf(icalvalue_get_text(value)) : std::string();
}

// The day of a start or an occurrence; nothing when it names no day of the
// calendar.
std::optional<std::chrono::year_month_day> dayOf(const icaltimetype& time) {
    if (!icaltime_is_date(time) && icaltime_is_utc(time)) {
        // A moment in UTC is on the day it is here.
        const std::time_t moment = icaltime_as_timet(time);
        std::tm local{};
        if (::localtime_r(&moment, &local) != nullptr)
            return calendarDayOf(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    }
    return calendarDayOf(time.year, time.month, time.day);
}

// The component's DTSTART as written, without resolving its time zone:
// the date of a timed start is the one written in its own zone.
std::optional<icaltimetype> startOf(icalcomponent* event) {
    icalproperty* property = icalcomponent_get_first_property(event, ICAL_DTSTART_PROPERTY);
    if (property == nullptr) return std::nullopt;
    const icaltimetype time = icalproperty_get_dtstart(property);
    if (icaltime_is_null_time(time) || !icaltime_is_valid_time(time)) return std::nullopt;
    return time;
}

// The first occurrence on or after today of a repeating event: its
// RRULEs and RDATEs, less its EXDATEs.
std::optional<std::chrono::year_month_day> nextOccurrenceOf(icalcomponent* event, const icaltimetype& start,
                                                            const std::chrono::year_month_day& today) {
    std::vector<std::chrono::year_month_day> excluded;
    for (icalproperty* p = icalcomponent_get_first_property(event, ICAL_EXDATE_PROPERTY); p != nullptr;
         p = icalcomponent_get_next_property(event, ICAL_EXDATE_PROPERTY))
        if (const auto day = dayOf(icalproperty_get_exdate(p))) excluded.push_back(*day);
    std::optional<std::chrono::year_month_day> best;
    // True when the occurrences need be followed no further: this one is
    // taken, or it lies past the last day of the calendar.
    const auto consider = [&](const std::optional<std::chrono::year_month_day>& day) {
        if (!day) return true;
        if (*day < today || std::find(excluded.begin(), excluded.end(), *day) != excluded.end()) return false;
        if (!best || *day < *best) best = *day;
        return true;
    };
    for (icalproperty* p = icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY); p != nullptr;
         p = icalcomponent_get_next_property(event, ICAL_RRULE_PROPERTY)) {
        icalrecur_iterator* occurrences = icalrecur_iterator_new(icalproperty_get_rrule(p), start);
        if (occurrences == nullptr) continue;
        for (int n = 0; n < MaxOccurrences; ++n) {
            const icaltimetype next = icalrecur_iterator_next(occurrences);
            if (icaltime_is_null_time(next) || consider(dayOf(next))) break;
        }
        icalrecur_iterator_free(occurrences);
    }
    for (icalproperty* p = icalcomponent_get_first_property(event, ICAL_RDATE_PROPERTY); p != nullptr;
         p = icalcomponent_get_next_property(event, ICAL_RDATE_PROPERTY)) {
        const icaldatetimeperiodtype date = icalproperty_get_rdate(p);
        consider(dayOf(icaltime_is_null_time(date.time) ? date.period.start : date.time));
    }
    // RRULE and RDATE add to DTSTART itself, the first occurrence.
    consider(dayOf(start));
    return best;
}

bool repeats(icalcomponent* event) {
    return icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY) != nullptr ||
           icalcomponent_get_first_property(event, ICAL_RDATE_PROPERTY) != nullptr;
}

bool isOverride(icalcomponent* event) {
    return icalcomponent_get_first_property(event, ICAL_RECURRENCEID_PROPERTY) != nullptr;
}

// The event of a VEVENT; nothing, with why, when its start cannot be read.
std::optional<CalendarEvent> eventOf(icalcomponent* component, const std::chrono::year_month_day& today,
                                     std::string* why) {
    CalendarEvent event;
    event.uid = textProperty(component, ICAL_UID_PROPERTY);
    event.summary = textProperty(component, ICAL_SUMMARY_PROPERTY);
    event.location = textProperty(component, ICAL_LOCATION_PROPERTY);
    event.description = textProperty(component, ICAL_DESCRIPTION_PROPERTY);
    event.cancelled = icalcomponent_get_status(component) == ICAL_STATUS_CANCELLED;
    const std::optional<icaltimetype> start = startOf(component);
    if (!start) {
        *why = "it has no start (DTSTART) that can be read";
        return std::nullopt;
    }
    const std::optional<std::chrono::year_month_day> day = dayOf(*start);
    if (!day) {
        *why = "its start is no day of the calendar";
        return std::nullopt;
    }
    event.start = *day;
    event.repeats = repeats(component);
    if (event.repeats) event.nextOccurrence = nextOccurrenceOf(component, *start, today);
    return event;
}

// The text parsed as one VCALENDAR; nothing when it is none.
Component calendarOf(std::string_view text) {
    std::string_view rest = text;
    if (rest.starts_with("\xEF\xBB\xBF")) rest.remove_prefix(3);  // a byte-order mark
    while (!rest.empty() && std::isspace(static_cast<unsigned char>(rest.front()))) rest.remove_prefix(1);
    constexpr std::string_view Begin = "BEGIN:VCALENDAR";
    if (rest.size() < Begin.size() ||
        !std::equal(Begin.begin(), Begin.end(), rest.begin(),
                    [](char a, char b) { return a == std::toupper(static_cast<unsigned char>(b)); }))
        return nullptr;
    const std::string whole(text);
    Component calendar(icalparser_parse_string(whole.c_str()));
    if (calendar && icalcomponent_isa(calendar.get()) != ICAL_VCALENDAR_COMPONENT) calendar.reset();
    return calendar;
}

// A to-do, a journal entry or a free/busy time of the calendar, if it holds one.
icalcomponent* firstOtherComponent(icalcomponent* calendar) {
    for (icalcomponent_kind kind : {ICAL_VTODO_COMPONENT, ICAL_VJOURNAL_COMPONENT, ICAL_VFREEBUSY_COMPONENT})
        if (icalcomponent* other = icalcomponent_get_first_component(calendar, kind)) return other;
    return nullptr;
}

}  // namespace

CalendarResource readCalendarResource(std::string_view text, const std::chrono::year_month_day& today) {
    CalendarResource resource;
    const Component calendar = calendarOf(text);
    if (!calendar) {
        resource.problem = "it is no iCalendar entry";
        return resource;
    }
    icalcomponent* master = nullptr;
    bool overridden = false;
    for (icalcomponent* event = icalcomponent_get_first_component(calendar.get(), ICAL_VEVENT_COMPONENT);
         event != nullptr; event = icalcomponent_get_next_component(calendar.get(), ICAL_VEVENT_COMPONENT)) {
        if (isOverride(event)) overridden = true;
        else if (master == nullptr) master = event;
    }
    if (master == nullptr && !overridden) {
        if (icalcomponent* other = firstOtherComponent(calendar.get())) {
            resource.kind = ResourceKind::NotAnEvent;
            resource.event.uid = textProperty(other, ICAL_UID_PROPERTY);
            resource.event.summary = textProperty(other, ICAL_SUMMARY_PROPERTY);
        } else {
            resource.problem = "it holds no event";
        }
        return resource;
    }
    if (master == nullptr) master = icalcomponent_get_first_component(calendar.get(), ICAL_VEVENT_COMPONENT);
    std::optional<CalendarEvent> event = eventOf(master, today, &resource.problem);
    icalmemory_free_ring();
    if (!event) return resource;
    if (overridden) event->repeats = true;
    resource.kind = ResourceKind::Event;
    resource.event = std::move(*event);
    return resource;
}

std::optional<CalendarFile> readCalendarFile(std::string_view text, const std::chrono::year_month_day& today,
                                             std::string* why) {
    const Component calendar = calendarOf(text);
    if (!calendar) {
        if (why != nullptr) *why = "it is no iCalendar file (it does not begin with BEGIN:VCALENDAR)";
        return std::nullopt;
    }
    CalendarFile file;
    int number = 0;
    for (icalcomponent* component = icalcomponent_get_first_component(calendar.get(), ICAL_VEVENT_COMPONENT);
         component != nullptr; component = icalcomponent_get_next_component(calendar.get(), ICAL_VEVENT_COMPONENT)) {
        ++number;
        // A changed occurrence belongs to its repeating event.
        if (isOverride(component)) continue;
        std::string problem;
        if (std::optional<CalendarEvent> event = eventOf(component, today, &problem)) {
            file.events.push_back(std::move(*event));
        } else {
            const std::string summary = textProperty(component, ICAL_SUMMARY_PROPERTY);
            file.unreadable.push_back("event " + std::to_string(number) +
                                      (summary.empty() ? std::string() : " \"" + summary + "\"") + ": " + problem);
        }
    }
    icalmemory_free_ring();
    return file;
}

}  // namespace se
