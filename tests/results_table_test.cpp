// The rows of the results box: which events are results, their order, the
// best time at each distance, and the row the pointer starts on.
#include "results/results_table.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "results_test_support.h"

namespace se {
namespace {

using test::Clock;
using test::pastResult;
using test::ResultsToday;

// Keeps the table's order, so comparing the names checks the sorting as well as which events were
// kept.
std::vector<std::string> namesOf(const std::vector<ResultRow>& rows) {
    std::vector<std::string> names;
    for (const ResultRow& row : rows) names.push_back(row.eventName);
    return names;
}

TEST(ResultsTable, PastEventsWithAnActualTimeAreResults) {
    struct Row {
        const char* what;
        StoredEvent event;
        bool isResult;
    };
    // The clock stands at 06-15-1990, and today still counts as past. The date in December 1989
    // fails if month and day are compared before the year. One part of the time above zero is
    // enough, while minus five minutes gives a total below zero and is refused.
    const Row rows[] = {
        {"yesterday", pastResult(1, "Run", 6, 14, 1990, 10, 'K', {0, 50, 0}), true},
        {"today", pastResult(1, "Run", 6, 15, 1990, 10, 'K', {0, 50, 0}), true},
        {"tomorrow", pastResult(1, "Run", 6, 16, 1990, 10, 'K', {0, 50, 0}), false},
        {"last year, later in the year", pastResult(1, "Run", 12, 31, 1989, 10, 'K', {0, 50, 0}), true},
        {"no actual time", pastResult(1, "Run", 6, 1, 1990, 10, 'K', {0, 0, 0}), false},
        {"only seconds", pastResult(1, "Run", 6, 1, 1990, 0.1f, 'K', {0, 0, 40}), true},
        {"only hours", pastResult(1, "Run", 6, 1, 1990, 50, 'M', {9, 0, 0}), true},
        {"miles", pastResult(1, "Run", 6, 1, 1990, 10, 'M', {1, 20, 0}), true},
        {"a unit in lower case", pastResult(1, "Run", 6, 1, 1990, 10, 'k', {0, 50, 0}), true},
        {"no unit", pastResult(1, "Run", 6, 1, 1990, 10, ' ', {0, 50, 0}), false},
        {"no distance", pastResult(1, "Run", 6, 1, 1990, 0, 'K', {0, 50, 0}), false},
        {"a time below zero (a damaged record)", pastResult(1, "Run", 6, 1, 1990, 10, 'K', {0, -5, 0}), false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Each event is alone in its table, so the size tells whether it was taken.
        EXPECT_EQ(buildResultsTable({row.event}, ResultsToday).size(), row.isResult ? 1u : 0u);
    }
}

TEST(ResultsTable, NewestFirstAndOnOneDateTheHigherRecordFirst) {
    // Given in neither date nor record order, so a table that kept the input order would fail.
    // Three events share 05-06-1990 and must come out as records 7, 3, 2, whatever their distances
    // and times.
    const std::vector<StoredEvent> events = {
        pastResult(4, "March", 3, 11, 1990, 10, 'K', {0, 52, 30}),
        pastResult(2, "May, record 2", 5, 6, 1990, 10, 'K', {0, 50, 0}),
        pastResult(9, "Last October", 10, 15, 1989, 42.2f, 'K', {4, 5, 10}),
        pastResult(7, "May, record 7", 5, 6, 1990, 5, 'K', {0, 24, 10}),
        pastResult(1, "June", 6, 2, 1990, 10, 'M', {1, 25, 0}),
        pastResult(3, "May, record 3", 5, 6, 1990, 5, 'K', {0, 25, 0}),
    };
    EXPECT_EQ(namesOf(buildResultsTable(events, ResultsToday)),
              (std::vector<std::string>{"June", "May, record 7", "May, record 3", "May, record 2", "March",
                                        "Last October"}));
}

TEST(ResultsTable, TheShortestTimeAtEachDistanceIsMarkedBest) {
    struct Row {
        const char* what;
        std::vector<StoredEvent> events;  // each a day older than the one before
        std::vector<bool> best;           // in the same order
    };
    // The day number serves twice: as the record number and as the days before the clock's date,
    // so on(2, ...) is record 2 on 06-13-1990. Higher numbers are older, which keeps the table in
    // the order of the list. Numbers from 1 to 14 stay within June.
    auto on = [](int day, float distance, char unit, Clock time) {
        return pastResult(static_cast<std::int16_t>(day), "Run", 6, 15 - day, 1990, distance, unit, time);
    };
    // Distances are grouped by unit and by the tenth they round to: 10.04 km joins 10.0 km, 10.1
    // km does not, and 10 miles in 40 minutes leaves the mark on 10 km in 50. Equal best times are
    // all marked. The hours case compares 3600 s with 3599 s; looking at minutes alone would
    // prefer the one-hour result.
    const Row rows[] = {
        {"one result", {on(1, 10, 'K', {0, 50, 0})}, {true}},
        {"the faster of two", {on(1, 10, 'K', {0, 50, 0}), on(2, 10, 'K', {0, 48, 0})}, {false, true}},
        {"distances apart", {on(1, 10, 'K', {0, 50, 0}), on(2, 5, 'K', {0, 24, 0})}, {true, true}},
        {"the same number in another unit", {on(1, 10, 'K', {0, 50, 0}), on(2, 10, 'M', {0, 40, 0})}, {true, true}},
        {"the same distance to a tenth", {on(1, 10.0f, 'K', {0, 50, 0}), on(2, 10.04f, 'K', {0, 49, 0})},
         {false, true}},
        {"a tenth apart", {on(1, 10.0f, 'K', {0, 50, 0}), on(2, 10.1f, 'K', {0, 49, 0})}, {true, true}},
        {"an equal best", {on(1, 10, 'K', {0, 50, 0}), on(2, 10, 'K', {0, 51, 0}), on(3, 10, 'K', {0, 50, 0})},
         {true, false, true}},
        {"hours count", {on(1, 10, 'M', {1, 0, 0}), on(2, 10, 'M', {0, 59, 59})}, {false, true}},
        {"the unit in either case", {on(1, 10, 'k', {0, 50, 0}), on(2, 10, 'K', {0, 49, 0})}, {false, true}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const std::vector<ResultRow> table = buildResultsTable(row.events, ResultsToday);
        std::vector<bool> best;
        for (const ResultRow& r : table) best.push_back(r.best);
        // Compares the lengths too, so a result missing from the table also fails here.
        EXPECT_EQ(best, row.best);
    }
}

// The ratio is the longer distance over the shorter, whichever of them is the target. This differs
// from the gap in kilometres: 7.1 km is 2.1 km from 5 and 2.9 km from 10, yet 10 km is nearer by
// ratio.
TEST(ResultsTable, ThePointerStartsOnTheDistanceNearestByRatioTheNewerOnATie) {
    // Newest first: 5 km, 10 mi (16.09 km), 10 km, 42.2 km, 10 km again.
    const std::vector<StoredEvent> events = {
        pastResult(1, "5 km", 6, 10, 1990, 5, 'K', {0, 25, 0}),
        pastResult(2, "10 mi", 6, 9, 1990, 10, 'M', {1, 25, 0}),
        pastResult(3, "10 km", 6, 8, 1990, 10, 'K', {0, 50, 0}),
        pastResult(4, "42.2 km", 6, 7, 1990, 42.2f, 'K', {4, 0, 0}),
        pastResult(5, "10 km, older", 6, 6, 1990, 10, 'K', {0, 49, 0}),
    };
    const std::vector<ResultRow> table = buildResultsTable(events, ResultsToday);
    // The expected starts below are indexes into this order, so the test stops if it is not met.
    ASSERT_EQ(namesOf(table), (std::vector<std::string>{"5 km", "10 mi", "10 km", "42.2 km", "10 km, older"}));
    struct Row {
        const char* what;
        // In kilometres whatever unit the results have; empty when the form gives no distance to
        // compare with.
        std::optional<double> targetKm;
        std::optional<std::size_t> start;
    };
    // Targets outside the range of the results take the nearest end: a mile goes to 5 km, 100 km
    // to 42.2 km. For exactly 10 km rows 2 and 4 both have ratio 1, and the lower index is the
    // newer.
    const Row rows[] = {
        {"exactly 10 km: the newer of the two", 10.0, 2},
        {"7 km: 7/5 = 1.4 beats 10/7 = 1.43", 7.0, 0},
        {"7.1 km: 10/7.1 = 1.41 beats 7.1/5 = 1.42", 7.1, 2},
        {"a half marathon: 21.1/16.09 = 1.31 beats 42.2/21.1 = 2", 21.1, 1},
        {"30 km: 42.2/30 = 1.41 beats 30/16.09 = 1.86", 30.0, 3},
        {"a mile: 5 km", 1.609344, 0},
        {"100 km: 42.2 km", 100.0, 3},
        {"no target", std::nullopt, std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(startRowFor(table, row.targetKm), row.start);
    }
    // An empty table has no start row even when there is a target.
    EXPECT_EQ(startRowFor({}, 10.0), std::nullopt);
}

// Predicting the event on the form from its own result only gives back its
// own time: the pointer starts on the best of the others.
TEST(ResultsTable, ThePointerStartsOnAnotherResultThanTheEventOnTheForm) {
    const std::vector<StoredEvent> events = {
        pastResult(1, "5 km", 6, 10, 1990, 5, 'K', {0, 25, 0}),
        pastResult(2, "10 km", 6, 8, 1990, 10, 'K', {0, 50, 0}),
        pastResult(3, "42.2 km", 6, 7, 1990, 42.2f, 'K', {4, 0, 0}),
        pastResult(4, "10 km, older", 6, 6, 1990, 10, 'K', {0, 49, 0}),
    };
    const std::vector<ResultRow> table = buildResultsTable(events, ResultsToday);
    struct Row {
        const char* what;
        double targetKm;
        // The record number of the event on the form, to be passed over; empty for an event not
        // yet in the file.
        std::optional<std::int16_t> formRecordNo;
        // A row index, counted from 0, while the record numbers count from 1: in this table record
        // 2 is row 1.
        std::optional<std::size_t> start;
    };
    // With the marathon passed over, 42.2/10 = 4.22 beats 42.2/5 = 8.44, and the newer 10 km wins
    // over the older. Record 9 is not in the table, so nothing is passed over and the marathon in
    // row 2 matches exactly.
    const Row rows[] = {
        {"the 10 km race on the form: the older 10 km", 10.0, 2, 3},
        {"the older 10 km on the form: the newer one", 10.0, 4, 1},
        {"the marathon on the form: the nearest other by ratio", 42.2, 3, 1},
        {"the 5 km race on the form: the 10 km, newer of two", 5.0, 1, 1},
        {"a new event on the form: its own distance's result", 10.0, std::nullopt, 1},
        {"a record that is no result: as for a new event", 42.2, 9, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(startRowFor(table, row.targetKm, row.formRecordNo), row.start);
    }
    // The event on the form is the only result: the pointer starts on it.
    const std::vector<ResultRow> alone = buildResultsTable({events[2]}, ResultsToday);
    // Passing over the form's own event gives way when no other row is left; the answer is row 0,
    // not an empty option.
    EXPECT_EQ(startRowFor(alone, 42.2, 3), std::optional<std::size_t>{0});
}

TEST(ResultsTable, TwoDistancesEquallyFarByRatioStartOnTheNewer) {
    // 10 km lies twice 5 km and half 20 km: a tie, whichever is longer.
    const StoredEvent fiveKm = pastResult(1, "5 km", 6, 1, 1990, 5, 'K', {0, 25, 0});
    // Dated between the two 5 km races, so that the 20 km race is the newer in one pair and the
    // older in the other.
    const StoredEvent twentyKm = pastResult(2, "20 km", 6, 2, 1990, 20, 'K', {1, 40, 0});
    const StoredEvent fiveKmLater = pastResult(3, "5 km", 6, 3, 1990, 5, 'K', {0, 25, 0});
    // Returns the record number because the row index would be 0 in both cases and would not show
    // which race was chosen. value() and at() throw if there is no start row or it lies outside
    // the table, which fails the test.
    auto startRecord = [](const std::vector<StoredEvent>& events) {
        const std::vector<ResultRow> table = buildResultsTable(events, ResultsToday);
        return table.at(startRowFor(table, 10.0).value()).recordNo;
    };
    // Both lists are given oldest first, so the choice has to come from the dates and not from the
    // place in the input. The 20 km race wins here and a 5 km race below, so neither the longer
    // nor the shorter distance is favoured.
    EXPECT_EQ(startRecord({fiveKm, twentyKm}), 2);
    EXPECT_EQ(startRecord({twentyKm, fiveKmLater}), 3);
}

}  // namespace
}  // namespace se
