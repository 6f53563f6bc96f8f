/*
 * Decides whether an event may be saved, and normalises its distance and unit on the way.
 * runFieldChecks takes one event through the checks in a fixed order and returns at the first
 * refusal, which pairs a field with a message. The distance and unit checks change a copy and hand
 * it back, so each later step must use the event they return, not the one first passed in.
 */
#include "arith/field_checks.h"

#include "arith/round_to_tenth.h"

namespace se {

namespace {

// The messages fill the 38 cells of the MessageArea, blanks included.
constexpr std::string_view EventNameBlankMessage = "   Event Name cannot be blank         ";
constexpr std::string_view DateInvalidMessage = "   Date is invalid                    ";
constexpr std::string_view DistanceMessage = "   Distance must be greater           ";
constexpr std::string_view MediaCodeMessage = "   Media code is invalid              ";
constexpr std::string_view MinutesMessage = "   Minutes must be less than 60       ";
constexpr std::string_view SecondsMessage = "   Seconds must be less than 60       ";
// A message edited to any other length stops the build here.
static_assert(EventNameBlankMessage.size() == 38 && DateInvalidMessage.size() == 38 &&
              DistanceMessage.size() == 38 && MediaCodeMessage.size() == 38 && MinutesMessage.size() == 38 &&
              SecondsMessage.size() == 38);

// Minutes are tested before seconds; only the first fault is reported.
std::optional<Refusal> checkTime(std::int32_t minutes, std::int32_t seconds, Field minutesField, Field secondsField) {
    if (minutes > 59) return Refusal{minutesField, MinutesMessage};
    if (seconds > 59) return Refusal{secondsField, SecondsMessage};
    return std::nullopt;
}

}  // namespace

std::optional<Refusal> checkEventName(const EventRecord& event) {
    if (event.eventName.isBlank()) return Refusal{Field::EventName, EventNameBlankMessage};
    return std::nullopt;
}

std::optional<Refusal> checkDate(const EventRecord& event) {
    // The day is not compared with the length of its month.
    const bool monthBad = event.month <= 0 || event.month > 12;
    const bool dayBad = event.day <= 0 || event.day > 31;
    const bool yearBad = event.year < 1900;
    // The three parts share one message and one field: month 4 with day 40 is refused at
    // Field::Month too.
    if (monthBad || dayBad || yearBad) return Refusal{Field::Month, DateInvalidMessage};
    return std::nullopt;
}

CheckedEvent checkDistance(EventRecord event) {
    event.distance = roundToTenth(event.distance);
    // The rounded value is tested: 0.04 becomes 0.09, is cut to 0.0 and refused, while 0.06
    // becomes 0.11 and is kept as 0.1. Written negated, the test refuses a NaN as well.
    if (!(event.distance > 0)) return {event, Refusal{Field::Distance, DistanceMessage}};
    return {event, std::nullopt};
}

CheckedEvent checkDistanceUnit(EventRecord event) {
    // A reference into the by-value copy, so the capital written through it is in the event
    // returned.
    char& unit = event.distanceUnit;
    if (unit == 'm') unit = 'M';
    if (unit == 'k') unit = 'K';
    if (unit != 'M' && unit != 'K') return {event, Refusal{Field::DistanceUnit, MediaCodeMessage}};
    return {event, std::nullopt};
}

std::optional<Refusal> checkGoalTime(const EventRecord& event) {
    return checkTime(event.goalMinutes, event.goalSeconds, Field::GoalMinutes, Field::GoalSeconds);
}

std::optional<Refusal> checkActualTime(const EventRecord& event) {
    return checkTime(event.actualMinutes, event.actualSeconds, Field::ActualMinutes, Field::ActualSeconds);
}

CheckedEvent runFieldChecks(const EventRecord& event) {
    if (auto refusal = checkEventName(event)) return {event, refusal};
    if (auto refusal = checkDate(event)) return {event, refusal};
    CheckedEvent checked = checkDistance(event);
    if (checked.refusal) return checked;
    checked = checkDistanceUnit(checked.event);
    if (checked.refusal) return checked;
    // Only the refusal is replaced from here on; the event keeps its rounded distance and capital
    // unit.
    checked.refusal = checkGoalTime(checked.event);
    if (!checked.refusal) checked.refusal = checkActualTime(checked.event);
    return checked;
}

}  // namespace se
