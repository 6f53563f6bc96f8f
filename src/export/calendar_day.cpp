/*
 * Turns stored year, month and day numbers into a calendar date, or into nothing when they name no
 * real day.
 */
#include "export/calendar_day.h"

namespace se {

std::optional<std::chrono::year_month_day> calendarDayOf(int year, int month, int day) {
    if (month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
    if (year < static_cast<int>(FirstCalendarDay.year()) || year > static_cast<int>(LastCalendarDay.year()))
        return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                                           std::chrono::day{static_cast<unsigned>(day)}};
    // The range tests let 31 April through; the month's length and leap years are settled here.
    if (!isCalendarDay(date)) return std::nullopt;
    return date;
}

std::optional<std::chrono::year_month_day> dayOfEvent(const EventRecord& event) {
    return calendarDayOf(event.year, event.month, event.day);
}

}  // namespace se
