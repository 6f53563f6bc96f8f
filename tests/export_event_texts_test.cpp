/*
 * Checks the small conversions that turn an event's stored fields into text: code page 437 bytes
 * to UTF-8, times and figures that may be absent, and dates in two orders. Absent values come back
 * as nullopt, so that a caller can tell them from a written zero. The date functions do not judge
 * the calendar.
 */
#include "export/event_texts.h"

#include <gtest/gtest.h>

#include <string>

#include "export_test_support.h"

namespace se {
namespace {

// Each stored byte as the form shows it: the symbol bytes that other
// programs of the product store are their glyphs, line breaks included, and
// only a byte 0 is a blank.
TEST(ExportEventTexts, StoredTextAsUtf8) {
    struct Row {
        std::string cp437;
        std::string utf8;
    };
    // Blanks and zero bytes at the end are dropped, line breaks are not. Literals are split where
    // the next letter would be read as part of the hex escape, and texts with a zero byte need an
    // explicit length, or they would end there.
    const Row rows[] = {
        {"M\x81ller   ", "Müller"},
        {"  leading kept   ", "  leading kept"},
        {"\x9c" "5 \xf8" "C \xb0", "£5 °C ░"},
        {"one\r\ntwo\rthree\nfour", "one♪◙two♪three◙four"},
        {"tab\there\x1b\x7f" "end", "tab○here←⌂end"},
        {"\x01\x02\x03\x04\x05\x06 \x0e\x0f \x10\x11\x12\x13\x14\x15\x16\x17\x18\x19\x1a\x1c\x1d\x1e\x1f",
         "☺☻♥♦♣♠ ♫☼ ►◄↕‼¶§▬↨↑↓→∟↔▲▼"},
        {"\x07\x08\x0b\x0c", "•◘♂♀"},
        {std::string("nul\0\0", 5), "nul"},
        {std::string("a\0b", 3), "a b"},
        {"          ", ""},
        {"line\r\n   ", "line♪◙"},
        {"end\x01   ", "end☺"},
        {"\x01 \x02", "☺ ☻"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.cp437);
        EXPECT_EQ(utf8OfStoredText(row.cp437), row.utf8);
    }
}

TEST(ExportEventTexts, FiguresAndDates) {
    EXPECT_EQ(givenTimeText(3, 30, 0), "3:30:00");
    EXPECT_EQ(givenTimeText(0, 0, 5), "0:00:05");
    EXPECT_EQ(givenTimeText(1000, 5, 9), "1000:05:09");
    EXPECT_EQ(givenTimeText(0, 0, 0), std::nullopt);
    EXPECT_EQ(givenOneDecimalText(8.015267f), "8.0");
    EXPECT_EQ(givenOneDecimalText(0), std::nullopt);
    EXPECT_EQ(givenOneDecimalText(-1), std::nullopt);

    struct Row {
        int year, month, day;
        const char* stored;
        const char* iso;
    };
    // Impossible dates are written as stored, padded to two and four digits: year 26, month 13,
    // day 0 gives 0026-13-00.
    const Row rows[] = {
        {2026, 4, 5, "04-05-2026", "2026-04-05"},
        {2026, 2, 31, "02-31-2026", "2026-02-31"},
        {26, 13, 0, "13-00-0026", "0026-13-00"},
    };
    for (const Row& row : rows) {
        const StoredEvent e = test::storedEvent(1, "x", row.year, row.month, row.day);
        EXPECT_EQ(storedDateText(e.event), row.stored);
        EXPECT_EQ(isoDateText(e.event), row.iso);
    }
}

}  // namespace
}  // namespace se
