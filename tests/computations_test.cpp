#include "arith/computations.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "arith/pace_basis.h"
#include "text/number_text.h"

namespace se {
namespace {

// How a participant of the given type and preferred unit counts paces, with
// an event of the given distance; the goal counts as edited.
struct Bench {
    Bench(char type, char preferredUnit, float distance, char distanceUnit)
        : basis(paceBasisOf(participantCountingOf(type, preferredUnit))) {
        event_.distance = distance;
        event_.distanceUnit = distanceUnit;
    }
    EventRecord& event() { return event_; }
    void goalTime(std::int32_t h, std::int32_t m, std::int32_t s) {
        event().goalHours = h;
        event().goalMinutes = m;
        event().goalSeconds = s;
    }
    void actualTime(std::int32_t h, std::int32_t m, std::int32_t s) {
        event().actualHours = h;
        event().actualMinutes = m;
        event().actualSeconds = s;
    }
    std::string goalTimeText() {
        return std::to_string(event().goalHours) + ":" + twoDigitText(event().goalMinutes) + ":" +
               twoDigitText(event().goalSeconds);
    }
    void computeGoal() { event_ = se::computeGoal(event_, basis, goalEdited); }
    void computeActual() { event_ = se::computeActual(event_, basis); }
    void save() {
        computeGoal();
        computeActual();
    }
    float distanceInPreferredUnit() const { return se::distanceInPreferredUnit(event_, basis); }

    PaceBasis basis;
    bool goalEdited = true;

private:
    EventRecord event_;
};

// The goal time worked out from a goal pace for an event in miles of a
// participant who counts in miles.
std::string goalTimeFromPace(char participantType, float distance, float pace) {
    Bench bench(participantType, 'm', distance, 'M');
    bench.event().goalPace = pace;
    bench.computeGoal();
    return bench.goalTimeText();
}

// --- The worked examples ------------------------------------------------------

TEST(Computations, RunnerInMilesGoalPaceFromGoalTime) {
    Bench bench('r', 'm', 26.2f, 'M');
    bench.goalTime(3, 30, 0);
    bench.save();
    EXPECT_EQ(bench.event().goalPace, 8.01526737f);  // 210 / 26.2
    EXPECT_EQ(oneDecimalField(bench.event().goalPace), "  8.0");
    EXPECT_EQ(bench.goalTimeText(), "3:30:00");
}

TEST(Computations, RunnerInKilometresConvertsAMilesDistance) {
    Bench bench('r', 'k', 26.2f, 'M');
    // 26.2 x 1.6093 = 42.16..., plus 0.05, cut to 42.2.
    EXPECT_EQ(bench.distanceInPreferredUnit(), 42.2f);
    bench.goalTime(3, 30, 0);
    bench.save();
    EXPECT_EQ(bench.event().goalPace, 4.9763031f);  // 210 / 42.2
}

TEST(Computations, CyclerInMilesGoalPaceFromGoalTime) {
    Bench bench('c', 'm', 100.0f, 'K');
    EXPECT_EQ(bench.distanceInPreferredUnit(), 62.1f);
    bench.goalTime(3, 0, 0);
    bench.save();
    EXPECT_EQ(bench.event().goalPace, 20.6999989f);  // 62.1 / 180 x 60
    EXPECT_EQ(oneDecimalField(bench.event().goalPace), " 20.7");
}

TEST(Computations, RunnerGoalTimeFromPaceKeepsTheKeyedPace) {
    Bench bench('r', 'm', 10.0f, 'M');
    bench.event().goalPace = 8.25f;
    bench.save();
    // Worked out from 8.3 minutes per mile.
    EXPECT_EQ(bench.goalTimeText(), "1:23:00");
    EXPECT_EQ(bench.event().goalPace, 8.25f);
}

TEST(Computations, CyclerGoalTimeFromPaceStoresTheRoundedPace) {
    Bench bench('c', 'm', 10.0f, 'M');
    bench.event().goalPace = 15.0f;
    bench.save();
    EXPECT_EQ(bench.goalTimeText(), "0:40:00");

    bench.goalTime(1, 2, 3);
    bench.event().goalPace = 0.04f;
    bench.save();
    EXPECT_EQ(bench.event().goalPace, 0.0f);
    EXPECT_EQ(bench.goalTimeText(), "0:00:00");
}

TEST(Computations, RunnerPaceRoundedToZeroGivesAZeroTime) {
    Bench bench('r', 'm', 10.0f, 'M');
    bench.goalTime(1, 2, 3);
    bench.event().goalPace = 0.04f;
    bench.save();
    EXPECT_EQ(bench.goalTimeText(), "0:00:00");
    EXPECT_EQ(bench.event().goalPace, 0.04f);
}

TEST(Computations, PercentOfGoalIsGoalTimeOverActualTime) {
    for (char type : {'r', 'w', 'c'}) {
        SCOPED_TRACE(type);
        Bench bench(type, 'm', 10.0f, 'M');
        bench.goalTime(1, 0, 0);
        bench.actualTime(0, 50, 0);
        bench.save();
        EXPECT_EQ(bench.event().percentOfGoal, 120.0f);
    }
}

// --- Goal -----------------------------------------------------------------------

TEST(Computations, GoalIsLeftAloneUnlessEdited) {
    Bench bench('r', 'm', 10.0f, 'M');
    bench.goalEdited = false;
    bench.goalTime(1, 30, 0);
    bench.event().goalPace = 7.0f;
    bench.computeGoal();
    EXPECT_EQ(bench.goalTimeText(), "1:30:00");
    EXPECT_EQ(bench.event().goalPace, 7.0f);
}

TEST(Computations, AStatedPaceWinsOverAStatedTime) {
    Bench bench('r', 'm', 10.0f, 'M');
    bench.goalTime(1, 30, 0);
    bench.event().goalPace = 7.0f;
    bench.computeGoal();
    EXPECT_EQ(bench.goalTimeText(), "1:10:00");
    EXPECT_EQ(bench.event().goalPace, 7.0f);
}

TEST(Computations, NoGoalChangesNothing) {
    Bench bench('c', 'm', 10.0f, 'M');
    bench.computeGoal();
    EXPECT_EQ(bench.goalTimeText(), "0:00:00");
    EXPECT_EQ(bench.event().goalPace, 0.0f);
}

TEST(Computations, PacesAreInThePreferredUnitWhateverTheEventUnit) {
    struct Row {
        char preferredUnit;
        float distance;
        char distanceUnit;
        float preferredDistance;
    };
    const Row rows[] = {
        {'m', 26.2f, 'M', 26.2f},   {'m', 42.2f, 'K', 26.2f},  // 26.27308 is cut
        {'k', 42.2f, 'K', 42.2f},   {'k', 26.2f, 'M', 42.2f},
        {' ', 10.0f, 'K', 10.0f},   {'M', 10.0f, 'M', 16.1f},  // only "m" is miles
        {'m', 0.1f, 'K', 0.1f},     {'k', 0.1f, 'M', 0.2f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(1, row.preferredUnit) + " " + std::to_string(row.distance) + row.distanceUnit);
        Bench bench('r', row.preferredUnit, row.distance, row.distanceUnit);
        EXPECT_EQ(bench.distanceInPreferredUnit(), row.preferredDistance);
    }
}

TEST(Computations, OnlyRunnersAndWalkersCountMinutesPerDistance) {
    struct Row {
        char type;
        float goalPace;
    };
    // 10 miles in 1:20:00: 8 minutes per mile, or 7.5 miles per hour.
    const Row rows[] = {{'r', 8.0f}, {'w', 8.0f}, {'c', 7.5f}, {' ', 7.5f}, {'R', 7.5f}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.type);
        Bench bench(row.type, 'm', 10.0f, 'M');
        bench.goalTime(1, 20, 0);
        bench.computeGoal();
        EXPECT_EQ(bench.event().goalPace, row.goalPace);
    }
}

// A runner's goal seconds that round up to a whole minute are carried, so the
// stored time is one the minutes and seconds checks accept on the next save:
// 7.5 x 8.4 is kept as 62.9999962 minutes, whose 59.9998 seconds round to 60.
TEST(Computations, RunnerSecondsRoundingToSixtyAreCarried) {
    struct Row {
        float distance;
        float pace;
        const char* goalTime;
    };
    const Row rows[] = {
        {7.5f, 8.4f, "1:03:00"},
        {2.1f, 30.0f, "1:03:00"},
        {50.0f, 8.4f, "7:00:00"},  // 419.99997 minutes: 6:59:60 carries into the hour
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.goalTime);
        EXPECT_EQ(goalTimeFromPace('r', row.distance, row.pace), row.goalTime);
    }
}

// --- Actual ---------------------------------------------------------------------

TEST(Computations, ActualPaceAndPercent) {
    Bench runner('r', 'm', 26.2f, 'M');
    runner.goalTime(3, 30, 0);
    runner.actualTime(3, 41, 12);
    runner.save();
    EXPECT_EQ(runner.event().actualPace, 0x1.0e2afep+3f);     // 221.2 / 26.2 = 8.442748
    EXPECT_EQ(runner.event().percentOfGoal, 0x1.7bbf3p+6f);  // 210 / 221.2 x 100 = 94.93671

    Bench cycler('c', 'm', 100.0f, 'K');
    cycler.actualTime(2, 50, 30);
    cycler.save();
    EXPECT_EQ(cycler.event().actualPace, 0x1.5da76ap+4f);  // 62.1 / 170.5 x 60 = 21.85337
    EXPECT_EQ(cycler.event().percentOfGoal, 0.0f);
}

TEST(Computations, NoActualTimeClearsPaceAndPercent) {
    Bench bench('r', 'm', 10.0f, 'M');
    bench.goalTime(1, 0, 0);
    bench.event().actualPace = 7.0f;
    bench.event().percentOfGoal = 99.0f;
    bench.save();
    EXPECT_EQ(bench.event().actualPace, 0.0f);
    EXPECT_EQ(bench.event().percentOfGoal, 0.0f);
    EXPECT_EQ(bench.event().goalPace, 6.0f);
}

TEST(Computations, NoGoalGivesNoPercent) {
    for (char type : {'r', 'c'}) {
        SCOPED_TRACE(type);
        Bench bench(type, 'm', 10.0f, 'M');
        bench.actualTime(1, 0, 0);
        bench.save();
        EXPECT_EQ(bench.event().actualPace, type == 'r' ? 6.0f : 10.0f);
        EXPECT_EQ(bench.event().percentOfGoal, 0.0f);
    }
}

// A stored goal time without a goal pace: the runner's percent needs the pace,
// the cycler's only some goal.
TEST(Computations, PercentWithAGoalTimeButNoGoalPace) {
    struct Row {
        char type;
        float percent;
    };
    const Row rows[] = {{'r', 0.0f}, {'w', 0.0f}, {'c', 120.0f}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.type);
        Bench bench(row.type, 'm', 10.0f, 'M');
        bench.goalEdited = false;
        bench.goalTime(1, 0, 0);
        bench.actualTime(0, 50, 0);
        bench.computeActual();
        EXPECT_EQ(bench.event().percentOfGoal, row.percent);
    }
}

// --- Single precision -----------------------------------------------------------
// In each case below, keeping a different value in single precision, or
// carrying a kept value in double, gives another stored result (in the
// comment).

TEST(Computations, TotalMinutesCarriesTheSecondsInDouble) {
    // 1 min 11 s: 1.18333328 (in single precision throughout: 0x1.2eeefp+0).
    EXPECT_EQ(totalMinutes(0, 1, 11), 0x1.2eeeeep+0f);
    EXPECT_EQ(totalMinutes(3, 30, 0), 210.0f);
    EXPECT_EQ(totalMinutes(0, 0, 30), 0.5f);
    EXPECT_EQ(totalMinutes(999, 59, 59), 59999.9833f);
}

TEST(Computations, ConvertedDistanceKeepsOnlyTheSumInSinglePrecision) {
    struct Row {
        char preferredUnit;
        float distance;
        char distanceUnit;
        float preferredDistance;
    };
    const Row rows[] = {
        // 715 x 1.6093 = 1150.6495..., plus 0.05 kept as 1150.69946 (written
        // 1150.699): cut to 1150.6 (the product kept first: 1150.7; the sum
        // not kept: 1150.7).
        {'k', 715.0f, 'M', 1150.6f},
        // The product kept first: 503.5.
        {'k', 312.9f, 'M', 503.6f},
        // The sum not kept: 202.4.
        {'k', 125.8f, 'M', 202.5f},
        // The product kept first or the sum not kept: 1081.1.
        {'m', 1739.7f, 'K', 1081.0f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.distance);
        Bench bench('r', row.preferredUnit, row.distance, row.distanceUnit);
        EXPECT_EQ(bench.distanceInPreferredUnit(), row.preferredDistance);
    }
}

TEST(Computations, PaceToATenthIsTakenInDoubleFromTheKeptPace) {
    // 8.15 is kept as 8.14999962: 81.4999962 + 0.5 has the whole part 81, so
    // the time is worked out from 8.1 (in single precision: 8.2, 1:22:00).
    Bench runner('r', 'm', 10.0f, 'M');
    runner.event().goalPace = 8.15f;
    runner.computeGoal();
    EXPECT_EQ(runner.goalTimeText(), "1:21:00");
    EXPECT_EQ(runner.event().goalPace, 8.15f);

    // 1.15 is kept as 1.14999998 and becomes 1.1 (in single precision: 1.2,
    // 8:20:00).
    Bench cycler('c', 'm', 10.0f, 'M');
    cycler.event().goalPace = 1.15f;
    cycler.computeGoal();
    EXPECT_EQ(cycler.event().goalPace, 1.1f);
    EXPECT_EQ(cycler.goalTimeText(), "9:05:27");
}

TEST(Computations, CyclerTimeFromPaceKeepsEachStepInSinglePrecision) {
    struct Row {
        float distance;
        float pace;
        const char* goalTime;
    };
    const Row rows[] = {
        // The last product in single precision would be 39.0000 s: 0:01:39.
        {1.1f, 40.0f, "0:01:38"},
        // M kept as 6.25; carried in double 6.2499998: 0:06:14.
        {1.0f, 9.6f, "0:06:15"},
        // H kept as 0.109999999; carried in double 0.11: 0:06:36.
        {1.1f, 10.0f, "0:06:35"},
        // M kept as 50; carried in double 49.9999988: 0:49:59.
        {0.5f, 0.6f, "0:50:00"},
        // Seconds are truncated: 10 / 15.5 h is 0:38:42.58.
        {10.0f, 15.5f, "0:38:42"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.goalTime);
        EXPECT_EQ(goalTimeFromPace('c', row.distance, row.pace), row.goalTime);
    }
}

TEST(Computations, QuotientsAreRoundedOnceWhenKept) {
    // 10 miles in 1:10:00 (in single precision: 0x1.124926p+3).
    Bench cycler('c', 'm', 10.0f, 'M');
    cycler.goalTime(1, 10, 0);
    cycler.computeGoal();
    EXPECT_EQ(cycler.event().goalPace, 0x1.124924p+3f);

    // 2:00:00 over 2:35:00 (in single precision: 0x1.35ad6ap+6).
    Bench runner('r', 'm', 10.0f, 'M');
    runner.goalTime(2, 0, 0);
    runner.actualTime(2, 35, 0);
    runner.save();
    EXPECT_EQ(runner.event().percentOfGoal, 0x1.35ad6cp+6f);
}

// Stored records may hold numbers the form cannot key; the whole numbers
// worked out from them stay within their members.
TEST(Computations, HugeStoredNumbersStayInRange) {
    // 100000000 hours is more minutes than a 32-bit product holds.
    EXPECT_EQ(totalMinutes(100000000, 0, 0), 6.0e9f);

    Bench runner('r', 'm', 10.0f, 'M');
    runner.event().goalPace = 1.0e30f;
    runner.computeGoal();
    EXPECT_EQ(runner.event().goalHours, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(runner.event().goalSeconds, 0);
}

}  // namespace
}  // namespace se
