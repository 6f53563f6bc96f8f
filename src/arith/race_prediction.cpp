#include "arith/race_prediction.h"

#include <algorithm>
#include <cmath>

namespace se {

namespace {

// Below 2^53 every whole number of seconds is exact in a double, and
// rounding it to a 64-bit integer is defined.
constexpr double LargestCountableSeconds = 9'007'199'254'740'992.0;

bool isPositive(double value) { return std::isfinite(value) && value > 0; }

}  // namespace

double kilometresOf(double distance, DistanceUnit unit) {
    return unit == DistanceUnit::Miles ? distance * KilometresPerMile : distance;
}

std::optional<RacePrediction> predictRaceTime(std::int64_t resultSeconds, double resultKm, double targetKm) {
    if (resultSeconds <= 0 || !isPositive(resultKm) || !isPositive(targetKm)) return std::nullopt;
    const double predicted =
        static_cast<double>(resultSeconds) * std::pow(targetKm / resultKm, RiegelExponent);
    if (!(predicted < LargestCountableSeconds)) return std::nullopt;

    RacePrediction out;
    out.seconds = std::llround(predicted);
    // The ratio is compared by multiplying, not dividing: four times a
    // distance is exact in floating point, so a distance exactly four times
    // the other is never taken for more.
    const double longer = std::max(resultKm, targetKm);
    const double shorter = std::min(resultKm, targetKm);
    out.rough = resultSeconds < ShortestSureResultSeconds || resultSeconds > LongestSureResultSeconds ||
                longer > shorter * LargestSureDistanceRatio;
    return out;
}

GoalTime goalTimeOfSeconds(std::int64_t seconds) {
    const std::int64_t held = std::clamp<std::int64_t>(seconds, 0, LongestGoalSeconds);
    return {static_cast<std::int32_t>(held / 3600), static_cast<std::int32_t>(held % 3600 / 60),
            static_cast<std::int32_t>(held % 60)};
}

}  // namespace se
