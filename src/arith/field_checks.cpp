#include "arith/field_checks.h"

#include <string_view>

#include "arith/round_to_tenth.h"
#include "screen/message_area.h"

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
constexpr std::int16_t EventNameField = 1;
constexpr std::int16_t MonthField = 5;
constexpr std::int16_t DistanceField = 8;
constexpr std::int16_t DistanceUnitField = 9;
constexpr std::int16_t GoalMinutesField = 11;
constexpr std::int16_t GoalSecondsField = 12;
constexpr std::int16_t ActualMinutesField = 15;
constexpr std::int16_t ActualSecondsField = 16;


// Minutes are tested before seconds; only the first fault is reported.
void checkTime(ProgramState& state, std::int32_t minutes, std::int32_t seconds, std::int16_t minutesField,
               std::int16_t secondsField) {
    state.form.validationFailed = No;
    if (minutes > 59) {
        refuseInMessageArea(state, MinutesMessage, minutesField);
    } else if (seconds > 59) {
        refuseInMessageArea(state, SecondsMessage, secondsField);
    }
}

}  // namespace

void checkEventName(ProgramState& state) {
    state.form.validationFailed = No;
    if (state.currentEvent.eventName.isBlank()) refuseInMessageArea(state, EventNameBlankMessage, EventNameField);
}

void checkDate(ProgramState& state) {
    state.form.validationFailed = No;
    const EventRecord& event = state.currentEvent;
    // The day is not compared with the length of its month.
    const bool monthBad = event.month <= 0 || event.month > 12;
    const bool dayBad = event.day <= 0 || event.day > 31;
    const bool yearBad = event.year < 1900;
    if (monthBad || dayBad || yearBad) refuseInMessageArea(state, DateInvalidMessage, MonthField);
}

void checkDistance(ProgramState& state) {
    state.form.validationFailed = No;
    // The rounded distance is kept even when it then fails.
    state.currentEvent.distance = roundToTenth(state.currentEvent.distance);
    if (!(state.currentEvent.distance > 0)) refuseInMessageArea(state, DistanceMessage, DistanceField);
}

void checkDistanceUnit(ProgramState& state) {
    state.form.validationFailed = No;
    char& unit = state.currentEvent.distanceUnit;
    if (unit == 'm') unit = 'M';
    if (unit == 'k') unit = 'K';
    if (unit != 'M' && unit != 'K') refuseInMessageArea(state, MediaCodeMessage, DistanceUnitField);
}

void checkGoalTime(ProgramState& state) {
    checkTime(state, state.currentEvent.goalMinutes, state.currentEvent.goalSeconds, GoalMinutesField,
              GoalSecondsField);
}

void checkActualTime(ProgramState& state) {
    checkTime(state, state.currentEvent.actualMinutes, state.currentEvent.actualSeconds, ActualMinutesField,
              ActualSecondsField);
}

void runFieldChecks(ProgramState& state) {
    using Check = void (*)(ProgramState&);
    constexpr Check checks[] = {checkEventName,    checkDate,     checkDistance,
                                checkDistanceUnit, checkGoalTime, checkActualTime};
    for (Check check : checks) {
        check(state);
        if (state.form.validationFailed == Yes) return;
    }
}

}  // namespace se
