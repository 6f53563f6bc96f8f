#pragma once
// A race time predicted from a past result with Riegel's formula,
// T2 = T1 x (D2 / D1)^1.06, and when such a prediction is only a rough
// estimate. Pure arithmetic: no screen, no file.
#include <cstdint>
#include <optional>

#include "arith/time_in_seconds.h"
#include "store/codes.h"

namespace se {

constexpr double KilometresPerMile = 1.609344;
constexpr double RiegelExponent = 1.06;

// The formula is known to hold for results from 3.5 to 230 minutes, and for
// distances up to four times longer or shorter than the result's.
constexpr std::int64_t ShortestSureResultSeconds = 210;    // 3.5 minutes
constexpr std::int64_t LongestSureResultSeconds = 13'800;  // 230 minutes
constexpr double LargestSureDistanceRatio = 4.0;

// The longest time the goal hours, minutes and seconds of an event take:
// 999:59:59.
constexpr std::int64_t LongestGoalSeconds = secondsOf(999, 59, 59);

// A time as the goal fields of an event hold it.
struct GoalTime {
    std::int32_t hours = 0;
    std::int32_t minutes = 0;  // 0 to 59
    std::int32_t seconds = 0;  // 0 to 59
    bool operator==(const GoalTime&) const = default;
};

// A distance in kilometres.
double kilometresOf(double distance, DistanceUnit unit);

struct RacePrediction {
    std::int64_t seconds = 0;  // the predicted time, to the nearest second
    bool rough = false;        // outside the range where the formula holds
};

// The time for targetKm predicted from a result of resultSeconds over
// resultKm. Nothing when the time or a distance is not above zero, or the
// predicted time is too large to be counted in whole seconds.
std::optional<RacePrediction> predictRaceTime(std::int64_t resultSeconds, double resultKm, double targetKm);

// A number of seconds (0 to LongestGoalSeconds) as hours, minutes, seconds.
GoalTime goalTimeOfSeconds(std::int64_t seconds);

}  // namespace se
