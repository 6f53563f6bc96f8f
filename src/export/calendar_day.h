#pragma once
// The days the exports date events with: those of the Gregorian calendar
// from 1 January of year 1 to 31 December 9999, the days that a four-digit
// year can name. The day after a day and the days between two days are
// std::chrono's sys_days arithmetic.
#include <chrono>
#include <optional>

#include "store/event_record.h"

namespace se {

constexpr std::chrono::year_month_day FirstCalendarDay{std::chrono::year{1}, std::chrono::January, std::chrono::day{1}};
constexpr std::chrono::year_month_day LastCalendarDay{std::chrono::year{9999}, std::chrono::December,
                                                      std::chrono::day{31}};

// Whether the date is a real day (29 February only in a leap year) from
// FirstCalendarDay to LastCalendarDay.
constexpr bool isCalendarDay(const std::chrono::year_month_day& date) {
    return date.ok() && date >= FirstCalendarDay && date <= LastCalendarDay;
}

// The day the numbers name; nothing when they name no day of the calendar
// (02-31, month 13, a year before 1 or past 9999). The numbers are checked
// before they become a date, whose month and day keep only a byte: a month
// 257 is no January.
std::optional<std::chrono::year_month_day> calendarDayOf(int year, int month, int day);
// The day of the event's stored numbers.
std::optional<std::chrono::year_month_day> dayOfEvent(const EventRecord& event);

}  // namespace se
