#include "arith/computations.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "arith/round_to_tenth.h"
#include "text/number_text.h"
#include "store/codes.h"

namespace se {

namespace {

// The constants are single-precision values; every product and quotient is
// worked out in double and rounded to single precision only where a value is
// kept (in a member of the event or in a work value below).
constexpr float KilometresToMiles = 0.6214f;
constexpr float MilesToKilometres = 1.6093f;
constexpr float HalfTenth = 0.05f;
constexpr float Ten = 10.0f;
constexpr float Half = 0.5f;
constexpr float LastMinute = 59.0f;
constexpr float Sixty = 60.0f;
constexpr double SixtyWide = 60.0;
constexpr double Hundred = 100.0;

double wide(float value) { return static_cast<double>(value); }
double wide(std::int32_t value) { return static_cast<double>(value); }
float single(double value) { return static_cast<float>(value); }

// The distance times the factor, plus 0.05, kept in single precision and cut
// after the first decimal: the product itself is never kept on its own.
float convertedDistance(float distance, float factor) {
    const float sum = single(wide(distance) * wide(factor) + wide(HalfTenth));
    return cutAfterFirstDecimal(sum);
}

// The pace taken to a tenth, halves going up: whole part of (P x 10 + 0.5),
// divided by 10.
float paceToTenth(float pace) {
    return single(std::trunc(wide(pace) * wide(Ten) + wide(Half)) / wide(Ten));
}

// A time in minutes worked out in double from the stored whole numbers.
double minutesOf(std::int32_t hours, std::int32_t minutes, std::int32_t seconds) {
    return wide(hours) * SixtyWide + wide(seconds) / SixtyWide + wide(minutes);
}

// The percent of goal: the goal time over the actual time, times 100.
float percentOfGoal(const EventRecord& event) {
    const double goal = minutesOf(event.goalHours, event.goalMinutes, event.goalSeconds);
    const double actual = minutesOf(event.actualHours, event.actualMinutes, event.actualSeconds);
    return single(goal / actual * Hundred);
}

bool hasGoalTime(const EventRecord& event) {
    return event.goalHours > 0 || event.goalMinutes > 0 || event.goalSeconds > 0;
}

void goalPaceFromTime(EventRecord& event, const PaceBasis& basis) {
    const float distance = distanceInPreferredUnit(event, basis);
    const float minutes = totalMinutes(event.goalHours, event.goalMinutes, event.goalSeconds);
    if (basis.minutesPerDistance) {
        event.goalPace = single(wide(minutes) / wide(distance));
    } else {
        event.goalPace = single(wide(distance) / wide(minutes) * wide(Sixty));
    }
}

// Minutes per distance: the keyed pace stays in the event; the time is worked
// out from the pace taken to a tenth, and its seconds are rounded.
void runnerGoalTimeFromPace(EventRecord& event, const PaceBasis& basis) {
    const float distance = distanceInPreferredUnit(event, basis);
    const float pace = paceToTenth(event.goalPace);
    const float total = single(wide(distance) * wide(pace));
    const float wholeMinutes = single(std::trunc(wide(total)));
    const float seconds = single((wide(total) - wide(wholeMinutes)) * wide(Sixty));
    float hours = 0;
    if (wholeMinutes > LastMinute) hours = single(std::trunc(wide(wholeMinutes) / wide(Sixty)));

    event.goalHours = roundToInt32(wide(hours));
    event.goalMinutes = roundToInt32(wide(wholeMinutes) - wide(hours) * wide(Sixty));
    event.goalSeconds = roundToInt32(wide(seconds));
    // Seconds just short of a whole minute round up to 60: they are carried
    // as a whole minute, so that the time stays one the minutes and seconds
    // checks accept when the event is saved again.
    if (event.goalSeconds == 60) {
        event.goalSeconds = 0;
        ++event.goalMinutes;
        if (event.goalMinutes == 60 && event.goalHours < std::numeric_limits<std::int32_t>::max()) {
            event.goalMinutes = 0;
            ++event.goalHours;
        }
    }
}

// Distance per hour: the pace taken to a tenth replaces the keyed one; the
// time's parts are all truncated.
void cyclerGoalTimeFromPace(EventRecord& event, const PaceBasis& basis) {
    const float distance = distanceInPreferredUnit(event, basis);
    event.goalPace = paceToTenth(event.goalPace);
    if (event.goalPace == 0) {
        event.goalHours = 0;
        event.goalMinutes = 0;
        event.goalSeconds = 0;
        return;
    }
    const float hoursWithFraction = single(wide(distance) / wide(event.goalPace));
    const float hours = single(std::trunc(wide(hoursWithFraction)));
    const float minutesWithFraction = single((wide(hoursWithFraction) - wide(hours)) * wide(Sixty));
    const float minutes = single(std::trunc(wide(minutesWithFraction)));
    const float seconds = single(std::trunc((wide(minutesWithFraction) - wide(minutes)) * wide(Sixty)));

    event.goalHours = roundToInt32(wide(hours));
    event.goalMinutes = roundToInt32(wide(minutes));
    event.goalSeconds = roundToInt32(wide(seconds));
}

}  // namespace

float distanceInPreferredUnit(const EventRecord& event, const PaceBasis& basis) {
    const std::optional<DistanceUnit> unit = distanceUnitOf(event.distanceUnit);
    if (basis.miles) {
        if (unit == DistanceUnit::Miles) return event.distance;
        return convertedDistance(event.distance, KilometresToMiles);
    }
    if (unit == DistanceUnit::Kilometres) return event.distance;
    return convertedDistance(event.distance, MilesToKilometres);
}

float totalMinutes(std::int32_t hours, std::int32_t minutes, std::int32_t seconds) {
    // The hours times 60 is a whole-number product; it is formed in 64 bits
    // so that no stored hours can overflow it.
    const std::int64_t hourMinutes = static_cast<std::int64_t>(hours) * 60;
    return single(static_cast<double>(hourMinutes) + wide(seconds) / wide(Sixty) + wide(minutes));
}

EventRecord computeGoal(EventRecord event, const PaceBasis& basis, bool goalEdited) {
    if (!goalEdited) return event;
    // A stated pace wins over a stated time: the time is worked out again.
    if (event.goalPace > 0) {
        if (basis.minutesPerDistance) {
            runnerGoalTimeFromPace(event, basis);
        } else {
            cyclerGoalTimeFromPace(event, basis);
        }
    } else if (hasGoalTime(event)) {
        goalPaceFromTime(event, basis);
    }
    return event;
}

EventRecord computeActual(EventRecord event, const PaceBasis& basis) {
    if (!(event.actualHours > 0 || event.actualMinutes > 0 || event.actualSeconds > 0)) {
        event.actualPace = 0;
        event.percentOfGoal = 0;
        return event;
    }
    const float distance = distanceInPreferredUnit(event, basis);
    const float minutes = totalMinutes(event.actualHours, event.actualMinutes, event.actualSeconds);
    if (basis.minutesPerDistance) {
        event.actualPace = single(wide(minutes) / wide(distance));
        event.percentOfGoal = event.goalPace == 0 ? 0.0f : percentOfGoal(event);
    } else {
        event.actualPace = single(wide(distance) / wide(minutes) * wide(Sixty));
        const bool noGoal = event.goalPace == 0 && event.goalHours == 0 && event.goalMinutes == 0 &&
                            event.goalSeconds == 0;
        event.percentOfGoal = noGoal ? 0.0f : percentOfGoal(event);
    }
    return event;
}

}  // namespace se
