/*
 * Turns the system time into a local calendar date, with one fixed date when either step fails.
 */
#include "platform/clock_posix/posix_clock.h"

#include <ctime>

namespace se {

std::chrono::year_month_day SystemClock::today() {
    using namespace std::chrono;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (now == static_cast<std::time_t>(-1) || ::localtime_r(&now, &local) == nullptr)
        return year_month_day{year{1980}, January, day{1}};
    // tm_year counts from 1900 and tm_mon from 0: 90 and 9 become October 1990.
    return year_month_day{year{local.tm_year + 1900}, month{static_cast<unsigned>(local.tm_mon + 1)},
                          day{static_cast<unsigned>(local.tm_mday)}};
}

}  // namespace se
