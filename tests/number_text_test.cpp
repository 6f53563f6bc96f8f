/*
 * Checks how numbers become text, how keyed field text becomes a number, and how halves round to
 * whole numbers. The text tests run tables of rows, with SCOPED_TRACE naming the failing one. Many
 * values are float literals widened to double, so the expected texts also pin that digits beyond
 * single precision do not show: 26.2f gives 26.2.
 */
#include "text/number_text.h"

#include <gtest/gtest.h>

namespace se {
namespace {

TEST(NumberText, DisplayFormats) {
    struct Row {
        double value;
        const char* twoDigits;
        const char* plain;
        const char* oneDecimal;
    };
    // The one-decimal text is padded to five cells; a longer one keeps its digits behind a percent
    // sign, as 999.95f does once it rounds up to 1000.0.
    const Row rows[] = {
        {0, "00", "0", "  0.0"},
        {5, "05", "5", "  5.0"},
        {12, "12", "12", " 12.0"},
        {26.2f, "26", "26.2", " 26.2"},
        {7.25f, "07", "7.25", "  7.3"},
        {123.44f, "123", "123.44", "123.4"},
        {8.0152672f, "08", "8.015267", "  8.0"},
        {999.94f, "999", "999.94", "999.9"},
        {999.95f, "999", "999.95", "%1000.0"},
        {1234.5f, "1234", "1234.5", "%1234.5"},
        {1234567.8f, "1234567", "1234568", "%1234568.0"},
        {0.15f, "00", "0.15", "  0.2"},
        {0.04f, "00", "0.04", "  0.0"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.value);
        EXPECT_EQ(twoDigitText(static_cast<long>(row.value)), row.twoDigits);
        EXPECT_EQ(plainNumberText(row.value), row.plain);
        EXPECT_EQ(oneDecimalField(row.value), row.oneDecimal);
    }
}

TEST(NumberText, ShortNumberTextDropsTheZeroBeforeThePoint) {
    struct Row {
        double value;
        const char* text;
    };
    const Row rows[] = {
        {26.2f, "26.2"}, {10, "10"}, {0.5f, ".5"}, {0.25f, ".25"}, {0, "0"},
        {13.1f, "13.1"}, {100.05f, "100.05"}, {1234567.8f, "1234568"}, {-0.5f, "-.5"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.value);
        EXPECT_EQ(shortNumberText(row.value), row.text);
    }
}

TEST(NumberText, UpToHundredthsShowsTheHundredthsANumberNeeds) {
    struct Row {
        double value;
        const char* text;
    };
    // 42.195f is stored just below 42.195 yet must round to 42.20, whose last zero is then
    // dropped. A small negative that rounds to zero loses its sign.
    const Row rows[] = {
        {10.04f, "10.04"}, {10.0f, "10.0"},  {26.2f, "26.2"},    {13.1f, "13.1"},  {42.195f, "42.2"},
        {0.05f, "0.05"},   {9.996f, "10.0"}, {99.995f, "100.0"}, {0, "0.0"},       {5, "5.0"},
        {1.125, "1.13"},   {6.21f, "6.21"},  {-2.5f, "-2.5"},    {-0.001, "0.0"},  {1234567.8f, "1234568.0"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.value);
        EXPECT_EQ(upToHundredthsText(row.value), row.text);
    }
}

TEST(NumberText, ReadFieldNumber) {
    struct Row {
        const char* text;
        double value;
    };
    // Blanks are skipped even between digits, a second point ends the number, and blank or empty
    // text reads as 0.
    const Row rows[] = {
        {"1 5", 15}, {" 7.5 ", 7.5}, {"1.2.3", 1.2}, {"   ", 0}, {"", 0},
        {"12", 12}, {".5", 0.5}, {"3.", 3}, {"0042", 42}, {"9 9 9 9", 9999},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_DOUBLE_EQ(readFieldNumber(row.text), row.value);
    }
}

// A half goes to the even neighbour, unlike 1.125 above, which gives 1.13. A value too large for
// 16 bits stops at the maximum.
TEST(NumberText, WholeNumbersRoundHalfToEven) {
    EXPECT_EQ(roundToInt16(2.5), 2);
    EXPECT_EQ(roundToInt16(3.5), 4);
    EXPECT_EQ(roundToInt16(2.4), 2);
    EXPECT_EQ(roundToInt32(59.5), 60);
    EXPECT_EQ(roundToInt32(0.5), 0);
    EXPECT_EQ(roundToInt16(99999), 32767);
}

}  // namespace
}  // namespace se
