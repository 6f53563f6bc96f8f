#include "export/calendar_day.h"

#include <charconv>

namespace se {

namespace {

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysInMonth(int year, int month) {
    constexpr int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2 && isLeapYear(year)) return 29;
    return lengths[month - 1];
}

// Floor division, for the days before 1970.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) { return a / b - (a % b != 0 && (a < 0) != (b < 0) ? 1 : 0); }

// The calendar repeats every 400 years, which hold 146097 days. Counting the
// year from March puts the leap day at its end, so a month's first day is
// (153 * month + 2) / 5 days into the year, month 0 being March.
constexpr std::int64_t DaysPer400Years = 146097;
constexpr std::int64_t DaysFrom0000March1To1970January1 = 719468;

}  // namespace

bool isRealDay(const CalendarDay& day) {
    if (day.year < 1 || day.year > 9999) return false;
    if (day.month < 1 || day.month > 12) return false;
    return day.day >= 1 && day.day <= daysInMonth(day.year, day.month);
}

std::optional<CalendarDay> nextDay(const CalendarDay& day) {
    if (!isRealDay(day)) return std::nullopt;
    CalendarDay next = day;
    if (next.day < daysInMonth(next.year, next.month)) {
        ++next.day;
    } else if (next.month < 12) {
        ++next.month;
        next.day = 1;
    } else {
        ++next.year;
        next.month = 1;
        next.day = 1;
    }
    if (!isRealDay(next)) return std::nullopt;
    return next;
}

std::int64_t dayNumberOf(const CalendarDay& day) {
    const std::int64_t year = day.month <= 2 ? day.year - 1 : day.year;
    const std::int64_t era = floorDiv(year, 400);
    const std::int64_t yearOfEra = year - era * 400;
    const std::int64_t monthFromMarch = day.month > 2 ? day.month - 3 : day.month + 9;
    const std::int64_t dayOfYear = (153 * monthFromMarch + 2) / 5 + day.day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * DaysPer400Years + dayOfEra - DaysFrom0000March1To1970January1;
}

CalendarDay dayOfDayNumber(std::int64_t dayNumber) {
    const std::int64_t days = dayNumber + DaysFrom0000March1To1970January1;
    const std::int64_t era = floorDiv(days, DaysPer400Years);
    const std::int64_t dayOfEra = days - era * DaysPer400Years;
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t monthFromMarch = (5 * dayOfYear + 2) / 153;
    CalendarDay out;
    out.day = static_cast<int>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
    out.month = static_cast<int>(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
    out.year = static_cast<int>(yearOfEra + era * 400 + (out.month <= 2 ? 1 : 0));
    return out;
}

std::int64_t daysBetween(const CalendarDay& from, const CalendarDay& to) { return dayNumberOf(to) - dayNumberOf(from); }

std::optional<CalendarDay> dayOfClockText(std::string_view mmddyyyy) {
    if (mmddyyyy.size() != 10 || mmddyyyy[2] != '-' || mmddyyyy[5] != '-') return std::nullopt;
    auto number = [&](std::size_t at, std::size_t length) -> std::optional<int> {
        int value = 0;
        const char* first = mmddyyyy.data() + at;
        const char* last = first + length;
        for (const char* c = first; c != last; ++c)
            if (*c < '0' || *c > '9') return std::nullopt;
        std::from_chars(first, last, value);
        return value;
    };
    const std::optional<int> month = number(0, 2);
    const std::optional<int> day = number(3, 2);
    const std::optional<int> year = number(6, 4);
    if (!month || !day || !year) return std::nullopt;
    const CalendarDay out{*year, *month, *day};
    if (!isRealDay(out)) return std::nullopt;
    return out;
}

}  // namespace se
