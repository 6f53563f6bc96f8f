#pragma once
// Days of the calendar: which stored dates are real days, the day after a
// day, and how many days lie between two days. Real days are those of the
// Gregorian calendar from 1 January of year 1 to 31 December 9999, the days
// that a four-digit year can name.
#include <cstdint>
#include <optional>
#include <string_view>

namespace se {

struct CalendarDay {
    int year = 0;
    int month = 0;
    int day = 0;

    bool operator==(const CalendarDay&) const = default;
};

// Whether the numbers name a real day: month 1 to 12, day 1 to the length of
// that month (29 February only in a leap year), year 1 to 9999.
bool isRealDay(const CalendarDay& day);

// The day after a real day; nothing for 31 December 9999 (its next day has
// no four-digit year) and for a day that is not real.
std::optional<CalendarDay> nextDay(const CalendarDay& day);

// Days from one real day to another: 0 for the same day, 1 when to is the
// next day, negative when to comes first.
std::int64_t daysBetween(const CalendarDay& from, const CalendarDay& to);

// The day of a count of days since 1 January 1970 (negative before it), and
// that count of a real day.
CalendarDay dayOfDayNumber(std::int64_t dayNumber);
std::int64_t dayNumberOf(const CalendarDay& day);

// The day of the clock's date text "mm-dd-yyyy"; nothing when the text is
// not such a date of a real day.
std::optional<CalendarDay> dayOfClockText(std::string_view mmddyyyy);

}  // namespace se
