// Race times predicted from a past result: the formula over miles and
// kilometres, rounding to the second, and where a prediction is only a rough
// estimate.
#include "arith/race_prediction.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

namespace se {
namespace {

constexpr double HalfMarathonKm = 21.0975;
constexpr double MarathonKm = 42.195;

// Each expected time is the result time multiplied by the ratio of target to result distance
// raised to 1.06. For the half marathon, 3000 s x 2.10975^1.06 is about 6619.2 s, which rounds to
// 6619 s, or 1:50:19.
TEST(RacePrediction, PredictsByRiegelsFormulaToTheNearestSecond) {
    struct Row {
        const char* what;
        std::int64_t resultSeconds;
        double resultKm;
        double targetKm;
        std::int64_t predicted;
    };
    const Row rows[] = {
        {"10 km in 50:00 for a half marathon", secondsOf(0, 50, 0), 10, HalfMarathonKm, secondsOf(1, 50, 19)},
        {"10 km in 50:00 for a marathon", secondsOf(0, 50, 0), 10, MarathonKm, secondsOf(3, 50, 1)},
        {"5 km in 25:00 for 10 km", secondsOf(0, 25, 0), 5, 10, secondsOf(0, 52, 7)},
        {"10 km in 50:00 for 10 miles", secondsOf(0, 50, 0), 10, 10 * KilometresPerMile, secondsOf(1, 22, 48)},
        {"the same distance gives the same time", secondsOf(1, 2, 3), 15, 15, secondsOf(1, 2, 3)},
        {"a shorter distance gives a shorter time", secondsOf(0, 52, 7), 10, 5, secondsOf(0, 25, 0)},
        // 1500 x 0.88^1.06 = 1309.91...: up, not cut; 1500 x 0.9^1.06 = 1341.49...: down.
        {"rounded up from a half second", secondsOf(0, 25, 0), 5, 4.4, 1310},
        {"rounded down below a half second", secondsOf(0, 25, 0), 5, 4.5, 1341},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const std::optional<RacePrediction> p = predictRaceTime(row.resultSeconds, row.resultKm, row.targetKm);
        // The assertion ends the test on an empty prediction, because reading p->seconds from an
        // empty optional would be undefined behaviour. Rows after a failing one are then not
        // tried.
        ASSERT_TRUE(p.has_value());
        EXPECT_EQ(p->seconds, row.predicted);
    }
}

// Both limits are inclusive: 210 s and 13800 s are not yet rough, nor is a ratio of exactly four
// in either direction. The time limits apply to the result, not the prediction: 230 minutes over
// 40 km predicts about 243 minutes for 42.195 km and still counts as not rough.
TEST(RacePrediction, RoughOutsideThreeAndAHalfTo230MinutesAndBeyondFourTimesTheDistance) {
    struct Row {
        const char* what;
        std::int64_t resultSeconds;
        double resultKm;
        double targetKm;
        bool rough;
    };
    // Rows come in pairs on either side of a limit. The row in miles checks that converting both
    // distances to kilometres does not push a ratio of exactly four over the edge.
    const Row rows[] = {
        {"3:29, a second short of 3.5 minutes", secondsOf(0, 3, 29), 1, 1.5, true},
        {"3:30 exactly", secondsOf(0, 3, 30), 1, 1.5, false},
        {"230 minutes exactly", secondsOf(3, 50, 0), 40, 42.195, false},
        {"a second past 230 minutes", secondsOf(3, 50, 1), 40, 42.195, true},
        {"four times longer", secondsOf(0, 50, 0), 10, 40, false},
        {"more than four times longer", secondsOf(0, 50, 0), 10, 40.1, true},
        {"four times shorter", secondsOf(0, 50, 0), 10, 2.5, false},
        {"more than four times shorter", secondsOf(0, 50, 0), 10, 2.4, true},
        {"four times longer from a result in miles", secondsOf(0, 50, 0), 5 * KilometresPerMile, 20 * KilometresPerMile,
         false},
        {"a short result across a long ratio", secondsOf(0, 3, 0), 1, 10, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const std::optional<RacePrediction> p = predictRaceTime(row.resultSeconds, row.resultKm, row.targetKm);
        ASSERT_TRUE(p.has_value());
        EXPECT_EQ(p->rough, row.rough);
    }
}

// Times and distances must be above zero. In the last row the ratio 1e300 / 1e-300 is 1e600, far
// beyond the largest double of about 1.8e308, so no whole number of seconds can hold the time.
TEST(RacePrediction, NothingWithoutATimeOrADistanceOrForATimeTooLargeToCount) {
    struct Row {
        const char* what;
        std::int64_t resultSeconds;
        double resultKm;
        double targetKm;
    };
    const Row rows[] = {
        {"no time", 0, 10, 20},
        {"a time below zero", -5, 10, 20},
        {"no result distance", 3000, 0, 20},
        {"no target distance", 3000, 10, 0},
        {"a target below zero", 3000, 10, -1},
        {"a time beyond counting", 3000, 1e-300, 1e300},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(predictRaceTime(row.resultSeconds, row.resultKm, row.targetKm), std::nullopt);
    }
}

TEST(RacePrediction, MilesAndKilometresOfEitherCase) {
    struct Row {
        double distance;
        char unit;
        // Empty when the letter names no unit.
        std::optional<double> km;
    };
    const Row rows[] = {
        {10, 'M', 16.09344}, {10, 'm', 16.09344}, {10, 'K', 10.0}, {10, 'k', 10.0},
        {10, ' ', std::nullopt}, {10, 'x', std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string("unit '") + row.unit + "'");
        const std::optional<DistanceUnit> unit = distanceUnitOf(row.unit);
        const std::optional<double> km =
            unit ? std::optional<double>(kilometresOf(row.distance, *unit)) : std::nullopt;
        // Both sides must agree on having a value before either is read, so *row.km below is never
        // taken from an empty optional.
        ASSERT_EQ(km.has_value(), row.km.has_value());
        if (km) {
            EXPECT_DOUBLE_EQ(*km, *row.km);
        }
    }
}

// Splitting seconds into hours, minutes and seconds: 6619 = 1 x 3600 + 50 x 60 + 19. The rows
// include both sides of a carry into hours, and the largest goal time, 999:59:59, which is 3599999
// s.
TEST(RacePrediction, SecondsAsTheGoalFieldsHoldThem) {
    struct Row {
        std::int64_t seconds;
        GoalTime time;
    };
    const Row rows[] = {
        {0, {0, 0, 0}},
        {secondsOf(1, 50, 19), {1, 50, 19}},
        {secondsOf(0, 59, 59), {0, 59, 59}},
        {secondsOf(2, 0, 0), {2, 0, 0}},
        {LongestGoalSeconds, {999, 59, 59}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.seconds);
        EXPECT_EQ(goalTimeOfSeconds(row.seconds), row.time);
    }
}

}  // namespace
}  // namespace se
