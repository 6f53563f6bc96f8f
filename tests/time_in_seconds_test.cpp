// A time of hours, minutes and seconds counted in seconds, for the parts of
// any stored time: a damaged record's, too large for 32 bits or negative.
#include "arith/time_in_seconds.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace se {
namespace {

TEST(SecondsOf, HoursMinutesAndSecondsInSeconds) {
    constexpr std::int32_t Most = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t Least = std::numeric_limits<std::int32_t>::min();
    struct Row {
        std::int32_t hours, minutes, seconds;
        std::int64_t total;
    };
    const Row rows[] = {
        {0, 0, 0, 0},
        {0, 0, 59, 59},
        {0, 1, 0, 60},
        {1, 0, 0, 3600},
        {1, 2, 3, 3723},
        {999, 59, 59, 3'599'999},
        {0, 75, 90, 4590},  // minutes and seconds past 59 count as they stand
        {0, -1, 30, -30},
        {596524, 0, 0, 2'147'486'400},  // past 32 bits
        {Most, Most, Most, 7'861'937'631'667},
        {Least, Least, Least, -7'861'937'635'328},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.hours << ":" << row.minutes << ":" << row.seconds);
        EXPECT_EQ(secondsOf(row.hours, row.minutes, row.seconds), row.total);
    }
    static_assert(secondsOf(999, 59, 59) == 3'599'999, "a constant expression, for the goal fields' longest time");
}

}  // namespace
}  // namespace se
