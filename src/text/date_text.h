#pragma once
// A date as the program writes it everywhere: "mm-dd-yyyy", month and day
// with two digits each, the year with four (more when it has them).
#include <chrono>
#include <string>

namespace se {

// The date's numbers as they stand, whether or not they name a real day
// (a clock set to 02-31 gives "02-31-2026").
std::string dateText(const std::chrono::year_month_day& date);

}  // namespace se
