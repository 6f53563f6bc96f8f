#pragma once
// The machine's clock, for every run on it.
#include <chrono>

#include "platform/clock/clock.h"

namespace se {

class SystemClock : public Clock {
public:
    // Today by the local time zone; 1 January 1980 when the clock cannot be
    // read.
    std::chrono::year_month_day today() override;
};

}  // namespace se
