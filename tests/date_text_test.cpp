// The one date text, "mm-dd-yyyy", of a date from the clock and of a date as
// an event stores it, and its year.
#include "text/date_text.h"

#include <gtest/gtest.h>

#include <chrono>
#include <utility>

namespace se {
namespace {

TEST(DateText, YearWithFourDigitsAtLeast) {
    const std::pair<int, const char*> rows[] = {
        {2026, "2026"}, {999, "0999"}, {26, "0026"}, {0, "0000"}, {9999, "9999"}, {12345, "12345"}, {-5, "-5"},
    };
    for (const auto& [year, text] : rows) EXPECT_EQ(yearText(year), text) << year;
}

// The numbers as they stand, whether or not they name a day: a damaged
// record's too.
TEST(DateText, TheNumbersOfAStoredDate) {
    struct Row {
        int year, month, day;
        const char* text;
    };
    const Row rows[] = {
        {2026, 4, 5, "04-05-2026"},  {1989, 12, 31, "12-31-1989"}, {999, 1, 1, "01-01-0999"},
        {2026, 2, 31, "02-31-2026"}, {26, 13, 0, "13-00-0026"},    {32767, 300, 99, "300-99-32767"},
        {-5, -1, 7, "-1-07--5"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(dateText(row.year, row.month, row.day), row.text);
    }
}

// The clock's date, a day or not (a clock set to 02-31).
TEST(DateText, TheClocksDate) {
    using namespace std::chrono;
    const std::pair<year_month_day, const char*> rows[] = {
        {2026y / April / 5, "04-05-2026"}, {999y / January / 1, "01-01-0999"},    {2026y / February / 31, "02-31-2026"},
        {year_month_day{}, "00-00-0000"},  {year{12345} / 12 / 1, "12-01-12345"},
    };
    for (const auto& [date, text] : rows) EXPECT_EQ(dateText(date), text);
}

}  // namespace
}  // namespace se
