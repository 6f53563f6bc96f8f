#include "export/calendar_day.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace se {
namespace {

std::string text(const std::optional<CalendarDay>& day) {
    if (!day) return "none";
    return std::to_string(day->year) + "-" + std::to_string(day->month) + "-" + std::to_string(day->day);
}

TEST(CalendarDay, RealDaysAndTheirNextDays) {
    struct Row {
        CalendarDay day;
        const char* next;  // "none" when the day is not real or has no next day
    };
    const Row rows[] = {
        {{2026, 1, 31}, "2026-2-1"},   {{2026, 2, 28}, "2026-3-1"},   {{2026, 2, 29}, "none"},
        {{2026, 2, 31}, "none"},       {{2024, 2, 28}, "2024-2-29"},  {{2024, 2, 29}, "2024-3-1"},
        {{2000, 2, 29}, "2000-3-1"},   {{1900, 2, 28}, "1900-3-1"},   {{1900, 2, 29}, "none"},
        {{2100, 2, 29}, "none"},       {{2026, 4, 30}, "2026-5-1"},   {{2026, 4, 31}, "none"},
        {{2026, 6, 30}, "2026-7-1"},   {{2026, 9, 30}, "2026-10-1"},  {{2026, 11, 30}, "2026-12-1"},
        {{2026, 7, 31}, "2026-8-1"},   {{2026, 12, 31}, "2027-1-1"},  {{2026, 13, 1}, "none"},
        {{2026, 0, 1}, "none"},        {{2026, 1, 0}, "none"},        {{2026, -1, 5}, "none"},
        {{2026, 5, 32}, "none"},       {{1, 1, 1}, "1-1-2"},          {{0, 12, 31}, "none"},
        {{-5, 1, 1}, "none"},          {{9999, 12, 30}, "9999-12-31"}, {{9999, 12, 31}, "none"},
        {{10000, 1, 1}, "none"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(text(row.day));
        EXPECT_EQ(text(nextDay(row.day)), row.next);
        const bool real = std::string(row.next) != "none" || row.day == CalendarDay{9999, 12, 31};
        EXPECT_EQ(isRealDay(row.day), real);
    }
}

TEST(CalendarDay, DaysBetween) {
    struct Row {
        CalendarDay from;
        CalendarDay to;
        long days;
    };
    const Row rows[] = {
        {{2026, 4, 5}, {2026, 4, 5}, 0},     {{2026, 4, 5}, {2026, 4, 6}, 1},     {{2026, 4, 6}, {2026, 4, 5}, -1},
        {{2026, 4, 5}, {2026, 5, 5}, 30},    {{2026, 2, 1}, {2026, 3, 1}, 28},    {{2024, 2, 1}, {2024, 3, 1}, 29},
        {{2000, 2, 1}, {2000, 3, 1}, 29},    {{1900, 2, 1}, {1900, 3, 1}, 28},    {{2026, 12, 31}, {2027, 1, 1}, 1},
        {{2024, 1, 1}, {2025, 1, 1}, 366},   {{1900, 1, 1}, {1901, 1, 1}, 365},   {{1970, 1, 1}, {2000, 1, 1}, 10957},
        {{1, 1, 1}, {9999, 12, 31}, 3652058},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(text(row.from) + " to " + text(row.to));
        EXPECT_EQ(daysBetween(row.from, row.to), row.days);
    }
}

TEST(CalendarDay, DayNumbersCountFrom1970AndGoBothWays) {
    struct Row {
        CalendarDay day;
        long number;
    };
    const Row rows[] = {
        {{1970, 1, 1}, 0}, {{1969, 12, 31}, -1}, {{2000, 3, 1}, 11017}, {{2026, 4, 5}, 20548}, {{1, 1, 1}, -719162},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(text(row.day));
        EXPECT_EQ(dayNumberOf(row.day), row.number);
        EXPECT_EQ(dayOfDayNumber(row.number), row.day);
    }
    // Every day of four centuries, leap days included, comes back as itself
    // and follows the one before.
    for (long n = dayNumberOf({1899, 12, 31}); n <= dayNumberOf({2300, 1, 1}); ++n) {
        const CalendarDay day = dayOfDayNumber(n);
        ASSERT_TRUE(isRealDay(day)) << n;
        ASSERT_EQ(dayNumberOf(day), n);
        ASSERT_EQ(nextDay(day), dayOfDayNumber(n + 1)) << text(day);
    }
}

TEST(CalendarDay, DayOfClockText) {
    struct Row {
        const char* clock;
        const char* day;
    };
    const Row rows[] = {
        {"04-05-2026", "2026-4-5"}, {"02-29-2024", "2024-2-29"}, {"02-29-2026", "none"}, {"13-01-2026", "none"},
        {"4-5-2026", "none"},       {"04/05/2026", "none"},      {"04-05-20x6", "none"}, {"", "none"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.clock);
        EXPECT_EQ(text(dayOfClockText(row.clock)), row.day);
    }
}

}  // namespace
}  // namespace se
