#include "arith/round_to_tenth.h"

#include <gtest/gtest.h>

namespace se {
namespace {

TEST(RoundToTenth, RoundsToOneDecimalWithHalvesUp) {
    struct Row {
        float x;
        float rounded;
    };
    const Row rows[] = {
        {26.25f, 26.3f},
        {26.24f, 26.2f},
        {9.95f, 10.0f},
        {19.95f, 20.0f},
        {0.05f, 0.1f},
        {0.04f, 0.0f},
        {0.0f, 0.0f},
        {42.2136612f, 42.2f},
        {7.0f, 7.0f},
        // Seven significant digits with a point: cut after the first decimal.
        {12345.67f, 12345.7f},
        // A whole number at seven significant digits stays whole: 1234567.875
        // plus 0.05 is written "1234568".
        {1234567.9f, 1234568.0f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.x);
        EXPECT_EQ(roundToTenth(row.x), row.rounded);
    }
}

// The sum is rounded to single precision before it is written: in each row
// the sum carried in double would be written with the other first decimal
// (the value in the comment).
TEST(RoundToTenth, TheSumIsKeptInSinglePrecision) {
    struct Row {
        float x;
        float rounded;
    };
    const Row rows[] = {
        // Just below 0.05: the sum 0.099999994 is written "0.09999999" (0.1).
        {0x1.999998p-5f, 0.0f},
        {0x1.fffff8p-3f, 0.3f},  // 0.24999994 (0.2)
        {0x1.26665ep+0f, 1.1f},  // 1.1499995 (1.2)
        {0x1.166664p+2f, 4.4f},  // 4.3499994 (4.3)
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.x);
        EXPECT_EQ(roundToTenth(row.x), row.rounded);
    }
}

TEST(RoundToTenth, CutAfterFirstDecimalTakesTheSumAsGiven) {
    EXPECT_EQ(cutAfterFirstDecimal(42.2136612f), 42.2f);
    EXPECT_EQ(cutAfterFirstDecimal(62.1899986f), 62.1f);
    EXPECT_EQ(cutAfterFirstDecimal(0.05f), 0.0f);
    EXPECT_EQ(cutAfterFirstDecimal(10.0f), 10.0f);
}

}  // namespace
}  // namespace se
