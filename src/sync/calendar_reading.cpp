#include "sync/calendar_reading.h"

#include <libical/ical.h>

#include <algorithm>
#include <cctype>
#include <ctime>
#include <memory>

#include "outcome/result.h"

namespace se {

namespace {

// A repeating event is followed through at most this many occurrences to
// its first one from today on. The occurrences are followed from shortly
// before today, so that this many are always enough, except for a rule with
// a COUNT, whose occurrences are counted from its start.
constexpr int MaxOccurrences = 100000;

constexpr std::int64_t SecondsPerDay = 24 * 60 * 60;

struct ComponentFree {
    void operator()(icalcomponent* component) const { icalcomponent_free(component); }
};
using Component = std::unique_ptr<icalcomponent, ComponentFree>;

struct IteratorFree {
    void operator()(icalrecur_iterator* iterator) const { icalrecur_iterator_free(iterator); }
};
using Occurrences = std::unique_ptr<icalrecur_iterator, IteratorFree>;

std::string textOf(const char* text) { return text != nullptr ? text : ""; }

std::string textProperty(icalcomponent* event, icalproperty_kind kind) {
    icalproperty* property = icalcomponent_get_first_property(event, kind);
    if (property == nullptr) return {};
    icalvalue* value = icalproperty_get_value(property);
    return value != nullptr ? textOf(icalvalue_get_text(value)) : std::string();
}

// A time's date and time of day as seconds from 1970-01-01 00:00, counted
// as on a clock without time zones; nothing when its date is no day.
std::optional<std::int64_t> wallSecondsOf(const icaltimetype& time) {
    const std::chrono::year_month_day date{std::chrono::year{time.year},
                                           std::chrono::month{static_cast<unsigned>(time.month)},
                                           std::chrono::day{static_cast<unsigned>(time.day)}};
    if (!date.ok()) return std::nullopt;
    const std::int64_t days = std::chrono::sys_days(date).time_since_epoch().count();
    return days * SecondsPerDay + time.hour * 3600 + time.minute * 60 + time.second;
}

// The time with its date and time of day set from such seconds.
icaltimetype withWallSeconds(icaltimetype time, std::int64_t seconds) {
    const std::int64_t days = seconds >= 0 ? seconds / SecondsPerDay : -((-seconds + SecondsPerDay - 1) / SecondsPerDay);
    const std::int64_t ofDay = seconds - days * SecondsPerDay;
    const std::chrono::year_month_day date{std::chrono::sys_days{std::chrono::days{days}}};
    time.year = static_cast<int>(date.year());
    time.month = static_cast<int>(static_cast<unsigned>(date.month()));
    time.day = static_cast<int>(static_cast<unsigned>(date.day()));
    time.hour = static_cast<int>(ofDay / 3600);
    time.minute = static_cast<int>(ofDay / 60 % 60);
    time.second = static_cast<int>(ofDay % 60);
    return time;
}

// The day of a start or an occurrence; nothing when it names no day of the
// calendar.
std::optional<std::chrono::year_month_day> dayOf(const icaltimetype& time) {
    if (!icaltime_is_date(time) && icaltime_is_utc(time)) {
        // A moment in UTC is on the day it is here. Its seconds are counted
        // here, not by libical, whose count ends at the years a 32-bit
        // time_t holds.
        const std::optional<std::int64_t> seconds = wallSecondsOf(time);
        if (!seconds) return std::nullopt;
        const auto moment = static_cast<std::time_t>(*seconds);
        std::tm local{};
        if (::localtime_r(&moment, &local) != nullptr)
            return calendarDayOf(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
        return std::nullopt;
    }
    return calendarDayOf(time.year, time.month, time.day);
}

// A time of day a clock can show (a leap second's 60 included).
bool isTimeOfDay(const icaltimetype& time) {
    return icaltime_is_date(time) || (time.hour >= 0 && time.hour <= 23 && time.minute >= 0 && time.minute <= 59 &&
                                      time.second >= 0 && time.second <= 60);
}

// The component's DTSTART as written, without resolving its time zone:
// the date of a timed start is the one written in its own zone.
std::optional<icaltimetype> startOf(icalcomponent* event) {
    icalproperty* property = icalcomponent_get_first_property(event, ICAL_DTSTART_PROPERTY);
    if (property == nullptr) return std::nullopt;
    const icaltimetype time = icalproperty_get_dtstart(property);
    if (icaltime_is_null_time(time) || !icaltime_is_valid_time(time) || !isTimeOfDay(time)) return std::nullopt;
    return time;
}

// The first occurrence from today on, or why it cannot be found.
struct NextOccurrence {
    std::optional<std::chrono::year_month_day> day;
    std::string problem;  // empty when the occurrences could be followed
};

// The moment from which a rule's occurrences can be on today or later, in
// the start's own reckoning: the start of today here for a time in UTC, else
// the start of today as written.
std::int64_t todayFromWallSeconds(const icaltimetype& start, const std::chrono::year_month_day& today) {
    const std::int64_t midnight = std::chrono::sys_days(today).time_since_epoch().count() * SecondsPerDay;
    if (icaltime_is_date(start) || !icaltime_is_utc(start)) return midnight;
    std::tm local{};
    local.tm_year = static_cast<int>(today.year()) - 1900;
    local.tm_mon = static_cast<int>(static_cast<unsigned>(today.month())) - 1;
    local.tm_mday = static_cast<int>(static_cast<unsigned>(today.day()));
    local.tm_isdst = -1;
    const std::time_t moment = std::mktime(&local);
    // A clock that cannot say: a day before today's midnight in UTC covers
    // every time zone.
    return moment == static_cast<std::time_t>(-1) ? midnight - SecondsPerDay : static_cast<std::int64_t>(moment);
}

// The occurrences of a rule, begun where the first one from today on cannot
// lie behind. A rule of seconds, minutes or hours begins at its start moved
// on by whole intervals to just before today, so that its intervals keep
// their places; a rule of days or longer lets libical begin at the day
// before today (its own move keeps the places of those). A rule with a
// COUNT counts from its start, and begins there.
Occurrences occurrencesOf(const icalrecurrencetype& rule, const icaltimetype& start,
                          const std::chrono::year_month_day& today) {
    const std::optional<std::int64_t> from = wallSecondsOf(start);
    std::int64_t unit = 0;
    if (rule.freq == ICAL_SECONDLY_RECURRENCE) unit = 1;
    else if (rule.freq == ICAL_MINUTELY_RECURRENCE) unit = 60;
    else if (rule.freq == ICAL_HOURLY_RECURRENCE) unit = 3600;
    const std::int64_t target = todayFromWallSeconds(start, today);
    if (rule.count > 0 || !from || *from >= target) return Occurrences(icalrecur_iterator_new(rule, start));
    const std::int64_t period = unit * rule.interval;
    // An all-day start keeps no time of day, so it can be moved on only by
    // whole days.
    if (unit != 0 && icaltime_is_date(start) && period % SecondsPerDay != 0)
        return Occurrences(icalrecur_iterator_new(rule, start));
    if (unit != 0) {
        // Strictly before today: the moved start is a place of the rule's
        // intervals, which its BY parts may not take, so it must never be
        // the occurrence found.
        const icaltimetype moved = withWallSeconds(start, *from + (target - *from - 1) / period * period);
        return Occurrences(icalrecur_iterator_new(rule, moved));
    }
    Occurrences occurrences(icalrecur_iterator_new(rule, start));
    if (occurrences) {
        const icaltimetype dayBefore = withWallSeconds(start, target / SecondsPerDay * SecondsPerDay - SecondsPerDay);
        icaltimetype begin = dayBefore;
        if (!icaltime_is_date(start)) begin.hour = begin.minute = begin.second = 0;
        if (icalrecur_iterator_set_start(occurrences.get(), begin) == 0) {
            icalerror_clear_errno();
            occurrences.reset(icalrecur_iterator_new(rule, start));
        }
    }
    return occurrences;
}

// What libical says of a repeating property it could not read, which it
// leaves out of the event and names in an X-LIC-ERROR beside it: the
// property's text, or nothing when every one was read.
std::optional<std::string> unreadRepetition(icalcomponent* event) {
    for (icalproperty* p = icalcomponent_get_first_property(event, ICAL_XLICERROR_PROPERTY); p != nullptr;
         p = icalcomponent_get_next_property(event, ICAL_XLICERROR_PROPERTY)) {
        const std::string error = textOf(icalproperty_get_xlicerror(p));
        for (const char* name : {"RRULE", "RDATE", "EXDATE"}) {
            if (error.find(std::string(" ") + name + " property") == std::string::npos) continue;
            constexpr std::string_view Removed = "Removing entire property: ";
            const std::size_t text = error.find(Removed);
            return std::string(name) + (text == std::string::npos ? "" : ":" + error.substr(text + Removed.size()));
        }
    }
    return std::nullopt;
}

// The first occurrence on or after today of a repeating event: its
// RRULEs and RDATEs, less its EXDATEs.
NextOccurrence nextOccurrenceOf(icalcomponent* event, const icaltimetype& start,
                                const std::chrono::year_month_day& today) {
    NextOccurrence next;
    std::vector<std::chrono::year_month_day> excluded;
    for (icalproperty* p = icalcomponent_get_first_property(event, ICAL_EXDATE_PROPERTY); p != nullptr;
         p = icalcomponent_get_next_property(event, ICAL_EXDATE_PROPERTY))
        if (const auto day = dayOf(icalproperty_get_exdate(p))) excluded.push_back(*day);
    // True when the occurrences need be followed no further: this one is
    // taken, or it lies past the last day of the calendar.
    const auto consider = [&](const std::optional<std::chrono::year_month_day>& day) {
        if (!day) return true;
        if (*day < today || std::find(excluded.begin(), excluded.end(), *day) != excluded.end()) return false;
        if (!next.day || *day < *next.day) next.day = *day;
        return true;
    };
    for (icalproperty* p = icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY); p != nullptr;
         p = icalcomponent_get_next_property(event, ICAL_RRULE_PROPERTY)) {
        icalrecurrencetype rule = icalproperty_get_rrule(p);
        const std::string ruleText = "RRULE:" + textOf(icalrecurrencetype_as_string(&rule));
        if (rule.freq == ICAL_NO_RECURRENCE || rule.interval < 1) {
            next.problem = "its repeating rule (" + ruleText + ") cannot be read";
            return next;
        }
        const Occurrences occurrences = occurrencesOf(rule, start, today);
        if (!occurrences) {
            icalerror_clear_errno();
            next.problem = "its repeating rule (" + ruleText + ") cannot be followed";
            return next;
        }
        bool ended = false;
        for (int n = 0; n < MaxOccurrences && !ended; ++n) {
            const icaltimetype occurrence = icalrecur_iterator_next(occurrences.get());
            ended = icaltime_is_null_time(occurrence) || consider(dayOf(occurrence));
        }
        if (!ended) {
            next.problem = "its repeating rule (" + ruleText + ") has more than " + std::to_string(MaxOccurrences) +
                           " occurrences before today, more than are followed";
            return next;
        }
    }
    for (icalproperty* p = icalcomponent_get_first_property(event, ICAL_RDATE_PROPERTY); p != nullptr;
         p = icalcomponent_get_next_property(event, ICAL_RDATE_PROPERTY)) {
        const icaldatetimeperiodtype date = icalproperty_get_rdate(p);
        consider(dayOf(icaltime_is_null_time(date.time) ? date.period.start : date.time));
    }
    // RRULE and RDATE add to DTSTART itself, the first occurrence.
    consider(dayOf(start));
    return next;
}

bool repeats(icalcomponent* event) {
    return icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY) != nullptr ||
           icalcomponent_get_first_property(event, ICAL_RDATE_PROPERTY) != nullptr;
}

bool isOverride(icalcomponent* event) {
    return icalcomponent_get_first_property(event, ICAL_RECURRENCEID_PROPERTY) != nullptr;
}

// The event of a VEVENT, or why it cannot be read: its start, or its
// repeating rule.
Result<CalendarEvent> eventOf(icalcomponent* component, const std::chrono::year_month_day& today) {
    CalendarEvent event;
    event.uid = textProperty(component, ICAL_UID_PROPERTY);
    event.summary = textProperty(component, ICAL_SUMMARY_PROPERTY);
    event.location = textProperty(component, ICAL_LOCATION_PROPERTY);
    event.description = textProperty(component, ICAL_DESCRIPTION_PROPERTY);
    event.cancelled = icalcomponent_get_status(component) == ICAL_STATUS_CANCELLED;
    const std::optional<icaltimetype> start = startOf(component);
    if (!start) {
        return Failure{"it has no start (DTSTART) that can be read"};
    }
    const std::optional<std::chrono::year_month_day> day = dayOf(*start);
    if (!day) {
        return Failure{"its start is no day of the calendar"};
    }
    event.start = *day;
    event.cancelled = icalcomponent_get_status(component) == ICAL_STATUS_CANCELLED;
    if (const std::optional<std::string> unread = unreadRepetition(component)) {
        return Failure{"its repeating rule (" + *unread + ") cannot be read"};
    }
    event.repeats = repeats(component);
    if (event.repeats) {
        NextOccurrence next = nextOccurrenceOf(component, *start, today);
        if (!next.problem.empty()) {
            return Failure{std::move(next.problem)};
        }
        event.nextOccurrence = next.day;
    }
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
    Result<CalendarEvent> event = eventOf(master, today);
    icalmemory_free_ring();
    if (!event) {
        resource.problem = event.reason();
        resource.event.summary = textProperty(master, ICAL_SUMMARY_PROPERTY);
        return resource;
    }
    if (overridden) event->repeats = true;
    resource.kind = ResourceKind::Event;
    resource.event = std::move(*event);
    return resource;
}

}  // namespace se
