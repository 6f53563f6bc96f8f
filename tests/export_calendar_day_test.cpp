#include "export/calendar_day.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "export/event_texts.h"
#include "export_test_support.h"

namespace se {
namespace {

std::string text(const std::optional<std::chrono::year_month_day>& day) {
    if (!day) return "none";
    return std::to_string(static_cast<int>(day->year())) + "-" + std::to_string(static_cast<unsigned>(day->month())) +
           "-" + std::to_string(static_cast<unsigned>(day->day()));
}

// The stored numbers name a day of the calendar, or none: the lengths of the
// months, the leap years, the years 1 to 9999, and numbers that a date's
// byte-wide month and day would take for another (month 257 for January,
// day 257 for the 1st, month -255 for January).
TEST(CalendarDay, TheDayAnEventsNumbersName) {
    struct Row {
        int year, month, day;
        bool real;
    };
    const Row rows[] = {
        {2026, 1, 31, true},    {2026, 2, 28, true},    {2026, 2, 29, false},  {2026, 2, 31, false},
        {2024, 2, 28, true},    {2024, 2, 29, true},    {2000, 2, 29, true},   {1900, 2, 28, true},
        {1900, 2, 29, false},   {2100, 2, 29, false},   {2026, 4, 30, true},   {2026, 4, 31, false},
        {2026, 6, 30, true},    {2026, 6, 31, false},   {2026, 9, 30, true},   {2026, 9, 31, false},
        {2026, 11, 30, true},   {2026, 11, 31, false},  {2026, 7, 31, true},   {2026, 12, 31, true},
        {2026, 13, 1, false},   {2026, 0, 1, false},    {2026, 1, 0, false},   {2026, -1, 5, false},
        {2026, 5, 32, false},   {2026, 257, 1, false},  {2026, 1, 257, false}, {2026, 268, 31, false},
        {2026, -255, 1, false}, {2026, 1, -255, false}, {1, 1, 1, true},       {0, 12, 31, false},
        {-5, 1, 1, false},      {-32768, 1, 1, false},  {9999, 12, 30, true},  {9999, 12, 31, true},
        {10000, 1, 1, false},   {32767, 1, 1, false},
    };
    for (const Row& row : rows) {
        const StoredEvent stored = test::storedEvent(1, "x", row.year, row.month, row.day);
        SCOPED_TRACE(storedDateText(stored.event));
        const std::optional<std::chrono::year_month_day> day = dayOfEvent(stored.event);
        const std::string numbers =
            std::to_string(row.year) + "-" + std::to_string(row.month) + "-" + std::to_string(row.day);
        EXPECT_EQ(text(day), row.real ? numbers : "none");
    }
}

}  // namespace
}  // namespace se
