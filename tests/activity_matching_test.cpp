// Which event each activity fills: a table of days with their activities and
// events, and what the matching decides for each.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "activity/activity_matching.h"

namespace se {
namespace {

using std::chrono::year;

// Builds an activity on the given day of September 2026, the month event() uses too, so the day
// number alone decides whether the two fall on one date. An empty metres stands for an activity
// that recorded no distance.
Activity activity(int day, double seconds, std::optional<double> metres, Sport sport, std::string source) {
    Activity a;
    // The chrono division checks no range: a day past 30 would still build, as a date whose ok()
    // is false, so cases must keep to real September days.
    a.day = year{2026} / 9 / day;
    a.elapsedSeconds = seconds;
    a.distanceMetres = metres;
    a.sport = sport;
    // The source doubles as the activity's label: the test writes it into every result string, so
    // activities of one case need different sources to be told apart.
    a.source = std::move(source);
    return a;
}

// Builds a stored event for the matcher. A distance of 0 stands for an event without one, and the
// unit, 'K' or 'M', belongs to this event alone, so one case can mix kilometres and miles.
StoredEvent event(RecordNo recordNo, int day, float distance, char unit, int actualMinutes = 0) {
    StoredEvent stored;
    stored.recordNo = recordNo;
    stored.event.year = 2026;
    stored.event.month = 9;
    stored.event.day = static_cast<std::int16_t>(day);
    stored.event.distance = distance;
    stored.event.distanceUnit = unit;
    // The minutes are the only part of the actual time set here. The default 0 leaves the event
    // untimed, while 52 in the table makes its match read "=timed".
    stored.event.actualMinutes = actualMinutes;
    return stored;
}

// One row of the table. Rows are filled by position, so a member added or moved here shifts the
// meaning of every row below.
struct MatchCase {
    const char* what;
    ParticipantKind kind;
    std::vector<Activity> activities;
    std::vector<StoredEvent> events;
    // "source>record" for each match (with "+distance" when the event takes
    // the distance, "=timed" when it has an actual time), in date order.
    std::vector<std::string> matches;
    // "source: why" for each activity that matched nothing.
    std::vector<std::string> unmatched;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// MatchCase; without it a failing row would be shown as raw bytes instead of its description.
void PrintTo(const MatchCase& c, std::ostream* out) { *out << c.what; }

class ActivityMatchingTable : public ::testing::TestWithParam<MatchCase> {};

// Runs the matcher on one row and turns both result lists into strings, so a failure shows labels
// and record numbers rather than indexes.
TEST_P(ActivityMatchingTable, DecidesEachActivity) {
    const MatchCase& c = GetParam();
    // The participant counts in kilometres, which is why the reasons expected below give distances
    // such as "2.05 km".
    const ActivityMatching matching =
        matchActivities(c.activities, c.events, ParticipantCounting{c.kind, DistanceUnit::Kilometres});
    std::vector<std::string> matches;
    // A match names its activity by position in the vector passed in, so the label must be looked
    // up in that same vector.
    for (const ActivityMatch& m : matching.matches)
        matches.push_back(c.activities[m.activity].source + ">" + std::to_string(m.recordNo) +
                          (m.takesDistance ? "+distance" : "") + (m.alreadyTimed ? "=timed" : ""));
    std::vector<std::string> unmatched;
    for (const UnmatchedActivity& u : matching.unmatched)
        unmatched.push_back(c.activities[u.activity].source + ": " + u.why);
    // Whole lists are compared, so a missing, extra or reordered entry fails too. EXPECT rather
    // than ASSERT lets a wrong match list still show the unmatched one.
    EXPECT_EQ(matches, c.matches);
    EXPECT_EQ(unmatched, c.unmatched);
}

const Sport Running = Sport::Running;

// The tolerance is a tenth of the activity's distance: 9.1 km allows 0.91 and is 0.9 from the 10
// km event, so it matches; 8.9 km allows 0.89 and is 1.1 away, so it doesn't. When two activities
// qualify, the smaller gap wins: 10.05 km beats 10.3 km. With two races on a day the 5k is
// expected first though the 10k is given first, so matches don't follow the activities' order. An
// event left unfilled, like record 2 beside the timed race, appears in neither list.
INSTANTIATE_TEST_SUITE_P(
    Days, ActivityMatchingTable,
    ::testing::Values(
        MatchCase{"the race beside its warm-up and a cool-down",
                  ParticipantKind::Runner,
                  {activity(12, 720, 2050, Running, "warm-up"), activity(12, 3200, 10010, Running, "race"),
                   activity(12, 600, 1500, Running, "cool-down")},
                  {event(1, 12, 10, 'K')},
                  {"race>1"},
                  {"warm-up: no event of 09-12-2026 is within 10% of its 2.05 km",
                   "cool-down: no event of 09-12-2026 is within 10% of its 1.50 km"}},
        MatchCase{"within 10% of the activity's distance (9.1 km and 11 km for 10 km), in the event's unit (6.2 miles is 9.98 km)",
                  ParticipantKind::Runner,
                  {activity(12, 3200, 9100, Running, "short"), activity(13, 3200, 11000, Running, "long"),
                   activity(14, 3200, 10010, Running, "miles")},
                  {event(1, 12, 10, 'K'), event(2, 13, 10, 'K'), event(3, 14, 6.2f, 'M')},
                  {"short>1", "long>2", "miles>3"},
                  {}},
        MatchCase{"just past 10%",
                  ParticipantKind::Runner,
                  {activity(12, 3200, 8900, Running, "short")},
                  {event(1, 12, 10, 'K')},
                  {},
                  {"short: no event of 09-12-2026 is within 10% of its 8.90 km"}},
        MatchCase{"two races on one day, each to its nearest",
                  ParticipantKind::Runner,
                  {activity(12, 3000, 10000, Running, "10k"), activity(12, 1500, 5000, Running, "5k")},
                  {event(1, 12, 5, 'K'), event(2, 12, 10, 'K')},
                  {"5k>1", "10k>2"},
                  {}},
        MatchCase{"two activities near one event: the nearer fills it",
                  ParticipantKind::Runner,
                  {activity(12, 3000, 10300, Running, "far"), activity(12, 3000, 10050, Running, "near")},
                  {event(1, 12, 10, 'K')},
                  {"near>1"},
                  {"far: the events of 09-12-2026 took activities nearer to their distances"}},
        MatchCase{"sports: a runner's running and an activity without a sport",
                  ParticipantKind::Runner,
                  {activity(12, 3000, 10000, Sport::Cycling, "ride"), activity(13, 3000, 10000, Sport::Unknown, "plain"),
                   activity(14, 3000, 10000, Sport::Walking, "walk"), activity(15, 3000, 10000, Sport::Other, "swim")},
                  {event(1, 12, 10, 'K'), event(2, 13, 10, 'K'), event(3, 14, 10, 'K'), event(4, 15, 10, 'K')},
                  {"plain>2"},
                  {"ride: a runner's events take no cycling", "walk: a runner's events take no walking",
                   "swim: a runner's events take no other sport"}},
        MatchCase{"a walker's hiking, a cycler's cycling",
                  ParticipantKind::Walker,
                  {activity(12, 9000, 15000, Sport::Hiking, "hike"), activity(13, 3600, 30000, Sport::Cycling, "ride")},
                  {event(1, 12, 15, 'K'), event(2, 13, 30, 'K')},
                  {"hike>1"},
                  {"ride: a walker's events take no cycling"}},
        MatchCase{"an event without a distance takes the longest, and its distance",
                  ParticipantKind::Runner,
                  {activity(12, 700, 2000, Running, "warm-up"), activity(12, 5000, 15000, Running, "trail"),
                   activity(12, 100, std::nullopt, Running, "no distance")},
                  {event(1, 12, 0, 'K')},
                  {"trail>1+distance"},
                  {"warm-up: the events of 09-12-2026 took activities nearer to their distances",
                   "no distance: it has no distance to compare with the events of 09-12-2026"}},
        MatchCase{"an event with an actual time takes its activity, which fills no other",
                  ParticipantKind::Runner,
                  {activity(12, 3200, 10010, Running, "race")},
                  {event(1, 12, 10, 'K', 52), event(2, 12, 0, 'K')},
                  {"race>1=timed"},
                  {}},
        MatchCase{"another day, and no elapsed time",
                  ParticipantKind::Runner,
                  {activity(11, 3200, 10010, Running, "day before"), activity(12, 0.4, 10010, Running, "no time")},
                  {event(1, 12, 10, 'K')},
                  {},
                  {"day before: no event of the participant on 09-11-2026", "no time: it has no elapsed time"}}));

// The halfway value 3200.5 is exact in binary, so it really tests the tie: it must go up to 3201,
// where rounding half to even would give 3200.
TEST(ActivityMatching, RoundsTheElapsedTimeToTheSecond) {
    EXPECT_EQ(elapsedWholeSeconds(activity(1, 3200.4, 1, Running, "")), 3200);
    EXPECT_EQ(elapsedWholeSeconds(activity(1, 3200.5, 1, Running, "")), 3201);
    // A negative time counts as zero and is not carried through as -5.
    EXPECT_EQ(elapsedWholeSeconds(activity(1, -5, 1, Running, "")), 0);
}

}  // namespace
}  // namespace se
