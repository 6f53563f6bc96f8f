#include "print/event_figures.h"

#include <cmath>
#include <limits>

namespace se {

namespace {

// 3600 x hours + 60 x minutes + seconds in 32 bits, or nothing when a
// product or a sum does not fit. Each step is its own 32-bit operation, as
// the report has always worked the figures out: an hours product that
// overflows aborts the report even when negative minutes would bring the
// sum back within 32 bits, so the 64-bit secondsOf with one check of the
// sum is not the same rule.
std::optional<std::int32_t> secondsIn32Bits(std::int32_t hours, std::int32_t minutes, std::int32_t seconds) {
    std::int32_t fromHours = 0;
    std::int32_t fromMinutes = 0;
    std::int32_t sum = 0;
    if (__builtin_mul_overflow(hours, std::int32_t{3600}, &fromHours)) return std::nullopt;
    if (__builtin_mul_overflow(minutes, std::int32_t{60}, &fromMinutes)) return std::nullopt;
    if (__builtin_add_overflow(fromHours, fromMinutes, &sum)) return std::nullopt;
    if (__builtin_add_overflow(sum, seconds, &sum)) return std::nullopt;
    return sum;
}

}  // namespace

std::optional<EventFigures> workOutEventFigures(const EventRecord& event) {
    EventFigures f;

    const float paceDifference = event.goalPace - event.actualPace;
    if (!std::isfinite(paceDifference)) return std::nullopt;
    f.paceVariance = std::fabs(paceDifference);

    std::optional<std::int32_t> goal = secondsIn32Bits(event.goalHours, event.goalMinutes, event.goalSeconds);
    if (!goal) return std::nullopt;
    f.goalSeconds = *goal;

    std::optional<std::int32_t> actual = secondsIn32Bits(event.actualHours, event.actualMinutes, event.actualSeconds);
    if (!actual) return std::nullopt;
    f.actualSeconds = *actual;

    // The difference of two 32-bit numbers always fits in 64 bits; its
    // absolute value must fit in 32 again.
    const std::int64_t difference = std::int64_t{f.goalSeconds} - std::int64_t{f.actualSeconds};
    const std::int64_t variance = difference < 0 ? -difference : difference;
    if (variance > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
    f.varianceSeconds = static_cast<std::int32_t>(variance);

    f.varianceHours = f.varianceSeconds / 3600;
    f.varianceMinutes = f.varianceSeconds % 3600 / 60;
    f.varianceRestSeconds = f.varianceSeconds % 60;
    return f;
}

}  // namespace se
