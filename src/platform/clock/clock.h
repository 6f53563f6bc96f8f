#pragma once
// The clock: today's date.
#include <chrono>

namespace se {

class Clock {
public:
    virtual ~Clock() = default;
    // Today by the local clock. A clock set to no real day (a test's, say)
    // gives a date that is not ok().
    virtual std::chrono::year_month_day today() = 0;
};

}  // namespace se
