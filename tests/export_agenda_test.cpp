/*
 * Checks the text agenda built from a list of stored events, a context that holds the current day,
 * and a number of days to look ahead. Events inside that span come out as one line each, sorted by
 * date and laid out in columns, while dates that no calendar has are reported in a separate
 * skipped list. The current day comes from the context and not from the clock, so the expected
 * texts hold whenever the tests run. Each test builds its own events and compares whole strings,
 * so a change in spacing or wording fails as surely as a wrong date.
 */
#include "export/agenda.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "export_test_support.h"

namespace se {
namespace {

using test::linesOf;
using test::runnerInMiles;
using test::storedEvent;

// Today is 2026-04-05.
std::vector<StoredEvent> agendaFile() {
    // An event that sets no distance or unit here shows as 10 Miles in the expected lines, and one
    // without a goal ends after its distance.
    StoredEvent today = storedEvent(1, "Today Run", 2026, 4, 5);
    today.event.distance = 5;
    today.event.goalMinutes = 40;
    StoredEvent tomorrow = storedEvent(2, "Tomorrow Walk", 2026, 4, 6);
    tomorrow.event.distanceUnit = 'K';
    // Only a pace is set here, with no goal time, so this is the one line that shows its goal as a
    // pace.
    tomorrow.event.goalPace = 12;
    // The name holds the single byte 0x81, which the agenda must turn into the UTF-8 letter ü.
    StoredEvent in12 = storedEvent(3, "Lauf f\x81r alle!", 2026, 4, 17);
    in12.event.distance = 6.2f;
    // June 1 is 57 days on: 25 days to the end of April, 31 in May and 1 more.
    StoredEvent in57 = storedEvent(5, "Far Off", 2026, 6, 1);
    in57.event.distance = 13.1f;
    in57.event.goalHours = 1;
    in57.event.goalMinutes = 45;
    in57.event.goalPace = 8.0152f;  // worked out from the time: the time is the goal shown
    return {
        in57,
        storedEvent(4, "Impossible", 2026, 4, 31),
        in12,
        storedEvent(6, "Yesterday", 2026, 4, 4),
        storedEvent(7, "Impossible and past", 2026, 2, 31),
        storedEvent(8, "Impossible and far", 2027, 2, 31),
        tomorrow,
        storedEvent(9, "Someone else's", 2026, 4, 5, 2),
        today,
    };
}

TEST(Agenda, LinesWithinTheDays) {
    const std::vector<std::string> four = {
        "04-05-2026  today       Today Run       5 Miles        goal 0:40:00",
        "04-06-2026  tomorrow    Tomorrow Walk   10 Kilometers  goal 12.0 Minutes Per Mile",
        "04-17-2026  in 12 days  Lauf für alle!  6.2 Miles",
        "06-01-2026  in 57 days  Far Off         13.1 Miles     goal 1:45:00",
    };
    const std::vector<std::string> three = {
        "04-05-2026  today       Today Run       5 Miles        goal 0:40:00",
        "04-06-2026  tomorrow    Tomorrow Walk   10 Kilometers  goal 12.0 Minutes Per Mile",
        "04-17-2026  in 12 days  Lauf für alle!  6.2 Miles",
    };
    // Columns are as wide as the widest entry shown, so these lines are narrower than the same
    // events in the longer lists. Each span therefore needs its own full set of expected lines.
    const std::vector<std::string> two = {
        "04-05-2026  today     Today Run      5 Miles        goal 0:40:00",
        "04-06-2026  tomorrow  Tomorrow Walk  10 Kilometers  goal 12.0 Minutes Per Mile",
    };
    const std::vector<std::string> one = {"04-05-2026  today  Today Run  5 Miles  goal 0:40:00"};
    const std::vector<std::string> none;
    // Record 7, 02-31-2026, is missing here and below because its key is already past: an
    // impossible date is reported only when it falls inside the span.
    const std::vector<std::string> impossible = {"skipped \"Impossible\" (record 4): 04-31-2026 is not a day"};
    const std::vector<std::string> bothImpossible = {
        "skipped \"Impossible\" (record 4): 04-31-2026 is not a day",
        "skipped \"Impossible and far\" (record 8): 02-31-2027 is not a day",
    };
    // The rows refer to the lists above without copying them, so those lists must outlive the
    // table.
    struct Row {
        int days;
        const std::vector<std::string>& lines;
        const std::vector<std::string>& skipped;
    };
    // 04-31's key lies after 04-17's and before 05-05's; 02-31-2027's
    // within ten years.
    const Row rows[] = {
        {0, one, none},         {1, two, none},         {11, two, none},        {12, three, none},
        {30, three, impossible}, {56, three, impossible}, {57, four, impossible}, {3650, four, bothImpossible},
    };
    // The spans come in pairs around an edge: 04-17 is 12 days away, so 11 leaves it out and 12
    // takes it in, and 56 and 57 do the same for 06-01.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.days);
        const ExportText out = upcomingAgenda(agendaFile(), runnerInMiles(), row.days);
        EXPECT_EQ(linesOf(out.text, false), row.lines);
        EXPECT_EQ(out.skipped, row.skipped);
    }
}

// The days to go count the lengths of the months and the leap days between.
TEST(Agenda, DaysToGoAcrossMonthsAndYears) {
    struct Row {
        int fromYear, fromMonth, fromDay;
        int year, month, day;
        const char* line;
    };
    // 1900 is no leap year but 2000 is, being divisible by 400. From 1970 to 2000 there are 30 *
    // 365 = 10950 days plus 7 leap days, which gives 10957.
    const Row rows[] = {
        {2026, 4, 5, 2026, 5, 5, "05-05-2026  in 30 days  E  10 Miles"},
        {2026, 2, 1, 2026, 3, 1, "03-01-2026  in 28 days  E  10 Miles"},
        {2024, 2, 1, 2024, 3, 1, "03-01-2024  in 29 days  E  10 Miles"},
        {2000, 2, 1, 2000, 3, 1, "03-01-2000  in 29 days  E  10 Miles"},
        {1900, 2, 1, 1900, 3, 1, "03-01-1900  in 28 days  E  10 Miles"},
        {2026, 12, 31, 2027, 1, 1, "01-01-2027  tomorrow  E  10 Miles"},
        {2024, 1, 1, 2025, 1, 1, "01-01-2025  in 366 days  E  10 Miles"},
        {1900, 1, 1, 1901, 1, 1, "01-01-1901  in 365 days  E  10 Miles"},
        {1970, 1, 1, 2000, 1, 1, "01-01-2000  in 10957 days  E  10 Miles"},
        {1, 1, 1, 9999, 12, 31, "12-31-9999  in 3652058 days  E  10 Miles"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.line);
        ExportContext context = runnerInMiles();
        context.today =
            test::dateOf(row.fromYear, static_cast<unsigned>(row.fromMonth), static_cast<unsigned>(row.fromDay));
        // 3652058 is the distance from 01-01-0001 to 12-31-9999, the longest one in the table, so
        // no row's event falls outside the span.
        const ExportText out = upcomingAgenda({storedEvent(1, "E", row.year, row.month, row.day)}, context, 3652058);
        EXPECT_EQ(out.text, std::string(row.line) + "\n");
    }
}

// Days that reach past 12-31-9999 take in every date that is no day from
// today on, years past 9999 too; days that end on 12-31-9999 only those
// whose key is not past its key.
TEST(Agenda, DaysPastTheLastDayOfTheCalendar) {
    const std::vector<StoredEvent> file = {
        storedEvent(1, "Last", 9999, 12, 31),        storedEvent(2, "Day 32", 9999, 12, 32),
        storedEvent(3, "Month 13", 9999, 13, 1),     storedEvent(4, "Year 10000", 10000, 1, 1),
        storedEvent(5, "Year 32767", 32767, 12, 31), storedEvent(6, "Before", 9999, 12, 29),
    };
    struct Row {
        int days;
        const char* text;
        std::vector<std::string> skipped;
    };
    const std::vector<std::string> all = {
        "skipped \"Day 32\" (record 2): 12-32-9999 is not a day",
        "skipped \"Month 13\" (record 3): 13-01-9999 is not a day",
        "skipped \"Year 10000\" (record 4): 01-01-10000 is not a day",
        "skipped \"Year 32767\" (record 5): 12-31-32767 is not a day",
    };
    // From 12-30-9999, 1 day ends exactly on the last day and 2 days go past it. 2147483647 is the
    // largest 32-bit int, so adding it to the current day must not overflow.
    const Row rows[] = {
        {0, "", {}},
        {1, "12-31-9999  tomorrow  Last  10 Miles\n", {}},
        {2, "12-31-9999  tomorrow  Last  10 Miles\n", all},
        {2147483647, "12-31-9999  tomorrow  Last  10 Miles\n", all},
    };
    ExportContext context = runnerInMiles();
    context.today = test::dateOf(9999, 12, 30);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.days);
        const ExportText out = upcomingAgenda(file, context, row.days);
        EXPECT_EQ(out.text, row.text);
        EXPECT_EQ(out.skipped, row.skipped);
    }
    // Seen from 2026, record 6 is no longer past and gains a line, while the skipped list stays
    // the same.
    context.today = test::dateOf(2026, 4, 5);
    EXPECT_EQ(upcomingAgenda(file, context, 2147483647).skipped, all);
    EXPECT_EQ(upcomingAgenda(file, context, 2147483647).text,
              "12-29-9999  in 2912346 days  Before  10 Miles\n"
              "12-31-9999  in 2912348 days  Last    10 Miles\n");
}

TEST(Agenda, NothingAtAllWithoutEvents) {
    ExportContext later = runnerInMiles();
    // The day after the latest real date in the list. 04-31-2026 is past and 02-31-2027 is beyond
    // 30 days, so nothing is skipped either.
    later.today = test::dateOf(2026, 6, 2);
    const ExportText out = upcomingAgenda(agendaFile(), later, 30);
    EXPECT_EQ(out.text, "");
    EXPECT_TRUE(out.skipped.empty());
    // A negative span ends before the current day, so even that day's event is left out.
    EXPECT_EQ(upcomingAgenda(agendaFile(), runnerInMiles(), -1).text, "");
}

// Symbol bytes in a name are the glyphs the form shows, a stored CR LF too,
// so the line stays one line; the columns count them as one character each.
TEST(Agenda, SymbolBytesAreTheFormsGlyphs) {
    StoredEvent symbols = storedEvent(1, "Run\r\nfast \x03", 2026, 4, 5);
    // A blank unit leaves the bare number, with no space after it.
    symbols.event.distanceUnit = ' ';
    const ExportText out = upcomingAgenda({symbols, storedEvent(2, "Longer name here", 2026, 4, 5)}, runnerInMiles(), 0);
    // The first name is 11 characters but 17 bytes in UTF-8, the second 16 of both. Padding by
    // bytes would make the first the wider one and shift the distances out of line.
    EXPECT_EQ(out.text,
              "04-05-2026  today  Run♪◙fast ♥       10\n"
              "04-05-2026  today  Longer name here  10 Miles\n");
}

}  // namespace
}  // namespace se
