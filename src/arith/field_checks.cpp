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
static_assert(EventNameBlankMessage.size() == 38 && DateInvalidMessage.size() == 38 &&
              DistanceMessage.size() == 38 && MediaCodeMessage.size() == 38 && MinutesMessage.size() == 38 &&
              SecondsMessage.size() == 38);

// Field numbers the cursor is sent to.
constexpr int EventNameField = 1;
constexpr int MonthField = 5;
constexpr int DistanceField = 8;
constexpr int DistanceUnitField = 9;
constexpr int GoalMinutesField = 11;
constexpr int GoalSecondsField = 12;
constexpr int ActualMinutesField = 15;
constexpr int ActualSecondsField = 16;

// Minutes are tested before seconds; only the first fault is reported.
std::optional<Refusal> checkTime(std::int32_t minutes, std::int32_t seconds, int minutesField, int secondsField) {
    if (minutes > 59) return Refusal{minutesField, MinutesMessage};
    if (seconds > 59) return Refusal{secondsField, SecondsMessage};
    return std::nullopt;
}

}  // namespace

std::optional<Refusal> checkEventName(const EventRecord& event) {
    if (event.eventName.isBlank()) return Refusal{EventNameField, EventNameBlankMessage};
    return std::nullopt;
}

std::optional<Refusal> checkDate(const EventRecord& event) {
    // The day is not compared with the length of its month.
    const bool monthBad = event.month <= 0 || event.month > 12;
    const bool dayBad = event.day <= 0 || event.day > 31;
    const bool yearBad = event.year < 1900;
    if (monthBad || dayBad || yearBad) return Refusal{MonthField, DateInvalidMessage};
    return std::nullopt;
}

CheckedEvent checkDistance(EventRecord event) {
    event.distance = roundToTenth(event.distance);
    if (!(event.distance > 0)) return {event, Refusal{DistanceField, DistanceMessage}};
    return {event, std::nullopt};
}

CheckedEvent checkDistanceUnit(EventRecord event) {
    char& unit = event.distanceUnit;
    if (unit == 'm') unit = 'M';
    if (unit == 'k') unit = 'K';
    if (unit != 'M' && unit != 'K') return {event, Refusal{DistanceUnitField, MediaCodeMessage}};
    return {event, std::nullopt};
}

std::optional<Refusal> checkGoalTime(const EventRecord& event) {
    return checkTime(event.goalMinutes, event.goalSeconds, GoalMinutesField, GoalSecondsField);
}

std::optional<Refusal> checkActualTime(const EventRecord& event) {
    return checkTime(event.actualMinutes, event.actualSeconds, ActualMinutesField, ActualSecondsField);
}

CheckedEvent runFieldChecks(const EventRecord& event) {
    if (auto refusal = checkEventName(event)) return {event, refusal};
    if (auto refusal = checkDate(event)) return {event, refusal};
    CheckedEvent checked = checkDistance(event);
    if (checked.refusal) return checked;
    checked = checkDistanceUnit(checked.event);
    if (checked.refusal) return checked;
    checked.refusal = checkGoalTime(checked.event);
    if (!checked.refusal) checked.refusal = checkActualTime(checked.event);
    return checked;
}

}  // namespace se
