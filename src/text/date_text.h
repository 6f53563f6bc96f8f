#pragma once
// A date as the program writes it everywhere: "mm-dd-yyyy", month and day
// with two digits each, the year with four (more when it has them).
#include <chrono>
#include <string>

namespace se {

// A year with four digits at least: 26 is "0026", 2026 is "2026", 12345 is
// "12345"; a year below 0 is its number as it stands ("-5").
std::string yearText(int year);

// The numbers as they stand, whether or not they name a real day (a clock
// set to 02-31 gives "02-31-2026", a damaged record's month 13 and day 0
// "13-00-2026").
std::string dateText(int year, int month, int day);
std::string dateText(const std::chrono::year_month_day& date);

}  // namespace se
