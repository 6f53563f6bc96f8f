/*
 * Checks the iCalendar export, from whole calendars down to the folding of one line.
 * exportIcalendar takes the participant's undeleted events of the range in date order, writes an
 * all-day entry for each, and returns beside the text a message for each event whose date a
 * calendar cannot hold. The context supplies the participant and the moment of the stamp. Most
 * tests look for single lines in the output; the golden ones compare every line, folds included,
 * so a change in any text before a fold moves the break.
 */
#include "export/icalendar_export.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "export_test_support.h"

namespace se {
namespace {

using test::linesOf;
using test::runnerInMiles;
using test::storedEvent;

// Records 1 to 6 of a file shared with participant 2; today is 2026-04-05.
std::vector<StoredEvent> calendarFile() {
    // The name holds each character that needs a backslash: semicolon, comma and backslash itself.
    // Its CR LF is not escaped as a line break but becomes the two glyphs ♪◙, as the LF in
    // comment1 becomes ◙. Info and comment fields left empty must add no empty line to the
    // description.
    StoredEvent marathon = storedEvent(2, "Run; fast,\r\n\\ far", 2026, 4, 20);
    marathon.event.distance = 26.2f;
    marathon.event.goalHours = 3;
    marathon.event.goalMinutes = 30;
    marathon.event.goalPace = 8.015267f;
    marathon.event.info1 = "Hopkinton to Boston";
    marathon.event.comment1 = "Line one\nline two";
    marathon.event.comment3 = "Bring gels, a cap; water";

    // The distance is in kilometres but the pace stays in the runner's unit: 45 minutes over 10
    // km, about 6.21 miles, is 7.24 minutes per mile, written as 7.2. The percentage is goal time
    // over actual time, 45 / 45.5 = 98.9.
    StoredEvent lauf = storedEvent(5, "M\x81ller-Lauf", 2026, 12, 31);
    lauf.event.distance = 10;
    lauf.event.distanceUnit = 'K';
    lauf.event.goalMinutes = 45;
    lauf.event.goalPace = 7.24f;
    lauf.event.actualMinutes = 45;
    lauf.event.actualSeconds = 30;
    lauf.event.actualPace = 7.32f;
    lauf.event.percentOfGoal = 98.9f;

    // The earliest event stands last, so the tests notice if entries come out in record order
    // instead of date order.
    return {
        storedEvent(1, "Deleted", 2026, 6, 1, 1, 'd'),
        marathon,
        storedEvent(3, "Spring Run", 2027, 2, 31),
        storedEvent(4, "Someone else's", 2026, 6, 1, 2),
        lauf,
        storedEvent(6, "New Year Run", 2026, 1, 1),
    };
}

TEST(IcalendarExport, GoldenCalendar) {
    const ExportText out = exportIcalendar(calendarFile(), runnerInMiles(), EventRange::FromToday);
    // A fold comes after 75 octets, and the blank that opens the next line counts towards its own
    // 75. The first description line ends inside "Minutes" for that reason. "  water" has two
    // blanks: one from the fold, one from the text. The \\n in these literals is a backslash and
    // an n, the calendar's own sign for a line break inside a value.
    const std::vector<std::string> expected = {
        "BEGIN:VCALENDAR",
        "VERSION:2.0",
        "PRODID:-//special-events//Special Event manager//EN",
        "CALSCALE:GREGORIAN",
        "BEGIN:VEVENT",
        "UID:p1-r2-d6223ad803299f15@special-events",
        "DTSTAMP:20260405T123456Z",
        "DTSTART;VALUE=DATE:20260420",
        "DTEND;VALUE=DATE:20260421",
        "SUMMARY:Run\\; fast\\,♪◙\\\\ far",
        "DESCRIPTION:Distance: 26.2 Miles\\nGoal time: 3:30:00\\nGoal pace: 8.0 Minute",
        " s Per Mile\\nHopkinton to Boston\\nLine one◙line two\\nBring gels\\, a cap\\;",
        "  water",
        "TRANSP:TRANSPARENT",
        "END:VEVENT",
        "BEGIN:VEVENT",
        "UID:p1-r5-d6223ad803299f15@special-events",
        "DTSTAMP:20260405T123456Z",
        "DTSTART;VALUE=DATE:20261231",
        "DTEND;VALUE=DATE:20270101",
        "SUMMARY:Müller-Lauf",
        "DESCRIPTION:Distance: 10 Kilometers\\nGoal time: 0:45:00\\nGoal pace: 7.2 Min",
        " utes Per Mile\\nActual time: 0:45:30\\nActual pace: 7.3 Minutes Per Mile\\nPe",
        " rcent of goal achieved: 98.9",
        "TRANSP:TRANSPARENT",
        "END:VEVENT",
        "END:VCALENDAR",
    };
    EXPECT_EQ(linesOf(out.text), expected);
    // Only the event with an impossible date is named; the deleted, past and other participant's
    // events are left out without a message.
    EXPECT_EQ(out.skipped, std::vector<std::string>{"skipped \"Spring Run\" (record 3): 02-31-2027 is not a day"});
}

TEST(IcalendarExport, EntriesOfTheRangeOnly) {
    struct Row {
        const char* what;
        EventRange range;
        std::vector<std::string> uids;
    };
    const Row rows[] = {
        {"from today", EventRange::FromToday, {"UID:p1-r2-d6223ad803299f15@special-events", "UID:p1-r5-d6223ad803299f15@special-events"}},
        {"all", EventRange::All,
         {"UID:p1-r6-d6223ad803299f15@special-events", "UID:p1-r2-d6223ad803299f15@special-events", "UID:p1-r5-d6223ad803299f15@special-events"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        std::vector<std::string> uids;
        // A UID line here has 41 octets, so it is never folded and can be compared without
        // unfolding.
        for (const std::string& line : linesOf(exportIcalendar(calendarFile(), runnerInMiles(), row.range).text))
            if (line.rfind("UID:", 0) == 0) uids.push_back(line);
        EXPECT_EQ(uids, row.uids);
    }
}

TEST(IcalendarExport, AnEntryWithNothingButItsNameAndDate) {
    // An event on the last day a calendar takes, a distance without a
    // unit, and nothing else; a name of 50 "ü" folds before the character
    // that would cross octet 75.
    StoredEvent bare = storedEvent(7, std::string(50, '\x81'), 9999, 12, 30);
    bare.event.distanceUnit = ' ';
    const std::vector<std::string> lines = linesOf(exportIcalendar({bare}, runnerInMiles(), EventRange::FromToday).text);
    // "ü" takes two octets in UTF-8, so std::string's repeat constructor, which takes a single
    // char, cannot build this text.
    auto ue = [](int count) {
        std::string text;
        for (int i = 0; i < count; ++i) text += "ü";
        return text;
    };
    // A 34th "ü" would need octets 75 and 76, so the first line stops at 74 and the other 17
    // follow. The blank unit leaves just the number 10 in the description.
    const std::vector<std::string> expected = {
        "BEGIN:VCALENDAR", "VERSION:2.0", "PRODID:-//special-events//Special Event manager//EN",
        "CALSCALE:GREGORIAN", "BEGIN:VEVENT", "UID:p1-r7-d6223ad803299f15@special-events", "DTSTAMP:20260405T123456Z",
        "DTSTART;VALUE=DATE:99991230", "DTEND;VALUE=DATE:99991231",
        "SUMMARY:" + ue(33),  // 8 + 33 x 2 = 74 octets
        " " + ue(17), "DESCRIPTION:Distance: 10", "TRANSP:TRANSPARENT", "END:VEVENT", "END:VCALENDAR",
    };
    EXPECT_EQ(lines, expected);
}

// The first and last days of the calendar have no day before or after them
// that a calendar program could work out the entry with: they are left out
// and named, as a date that is no day is.
TEST(IcalendarExport, DaysAtTheEdgesOfTheCalendarAreLeftOut) {
    struct Row {
        int year, month, day;
        const char* start;  // the entry's DTSTART, or nothing when it is left out
        const char* skipped;
    };
    // 30 February 9999 lies inside the permitted years but is reported as no day, not as out of
    // range. 30 December 9999 is still taken, because its end, the 31st, can be written.
    const Row rows[] = {
        {1, 1, 1, nullptr, "skipped \"Edge\" (record 1): 01-01-0001 is outside the days a calendar takes (01-02-0001 to 12-30-9999)"},
        {1, 1, 2, "DTSTART;VALUE=DATE:00010102", nullptr},
        {9999, 12, 30, "DTSTART;VALUE=DATE:99991230", nullptr},
        {9999, 12, 31, nullptr, "skipped \"Edge\" (record 1): 12-31-9999 is outside the days a calendar takes (01-02-0001 to 12-30-9999)"},
        {9999, 2, 30, nullptr, "skipped \"Edge\" (record 1): 02-30-9999 is not a day"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.year * 10000 + row.month * 100 + row.day);
        const ExportText out =
            exportIcalendar({storedEvent(1, "Edge", row.year, row.month, row.day)}, runnerInMiles(), EventRange::All);
        const std::vector<std::string> lines = linesOf(out.text);
        const bool entered = std::find(lines.begin(), lines.end(), "BEGIN:VEVENT") != lines.end();
        EXPECT_EQ(entered, row.start != nullptr);
        if (row.start) {
            EXPECT_NE(std::find(lines.begin(), lines.end(), row.start), lines.end());
        }
        // Exactly one message for an event left out and none for one entered, so an event cannot
        // vanish unannounced.
        EXPECT_EQ(out.skipped, row.skipped ? std::vector<std::string>{row.skipped} : std::vector<std::string>{});
    }
}

// An all-day entry ends at the start of the next day: across the ends of
// months and years, and after a leap day, of a year that has one.
TEST(IcalendarExport, AnEntryEndsOnTheNextDay) {
    struct Row {
        int year, month, day;
        const char* end;
    };
    // The year is padded to four digits: the day after 31 December 999 is 10000101, the first day
    // of year 1000.
    const Row rows[] = {
        {2026, 1, 31, "20260201"}, {2026, 2, 28, "20260301"}, {2024, 2, 28, "20240229"},  {2024, 2, 29, "20240301"},
        {2000, 2, 29, "20000301"}, {1900, 2, 28, "19000301"}, {2026, 4, 30, "20260501"},  {2026, 12, 31, "20270101"},
        {1, 1, 2, "00010103"},     {999, 12, 31, "10000101"}, {9999, 12, 30, "99991231"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.end);
        const std::vector<std::string> lines = linesOf(
            exportIcalendar({storedEvent(1, "Day", row.year, row.month, row.day)}, runnerInMiles(), EventRange::All)
                .text);
        EXPECT_NE(std::find(lines.begin(), lines.end(), std::string("DTEND;VALUE=DATE:") + row.end), lines.end());
    }
}

// The stamp is the moment of the export in UTC, before 1970 too.
TEST(IcalendarExport, TheStampIsTheMomentInUtc) {
    // Moments before 1970 need division that rounds down. Second -1 belongs to day -1 at second
    // 86399, which is 23:59:59; rounding towards zero would put it on day 0 with a negative time.
    // The first and last rows do not fit in 32 bits.
    const std::pair<std::int64_t, const char*> rows[] = {
        {0, "19700101T000000Z"},
        {-1, "19691231T235959Z"},
        {-43200, "19691231T120000Z"},
        {86399, "19700101T235959Z"},
        {86400, "19700102T000000Z"},
        {951868799, "20000229T235959Z"},
        {test::StampSeconds, "20260405T123456Z"},
        {-62135596800, "00010101T000000Z"},
        {253402300799, "99991231T235959Z"},
    };
    for (const auto& [seconds, stamp] : rows) {
        SCOPED_TRACE(stamp);
        ExportContext context = runnerInMiles();
        context.stampSeconds = seconds;
        const std::vector<std::string> lines =
            linesOf(exportIcalendar({storedEvent(1, "Day", 2026, 5, 1)}, context, EventRange::All).text);
        EXPECT_NE(std::find(lines.begin(), lines.end(), std::string("DTSTAMP:") + stamp), lines.end());
    }
}

TEST(IcalendarExport, FoldingKeepsCharactersWhole) {
    const std::string a74(74, 'a');
    struct Row {
        std::string line;
        std::string folded;
    };
    // The limit counts octets without the closing CR LF, which the function adds itself, even to
    // an empty line. The 150 letters split into 75, 74 and 1, since each continuation spends one
    // octet on its blank. With 73 letters before it, ░ moves whole to the next line.
    const Row rows[] = {
        {a74 + "b", a74 + "b\r\n"},                                // 75 octets: one line
        {a74 + "bc", a74 + "b\r\n c\r\n"},                         // 76: the 76th goes on
        {a74 + "ü", a74 + "\r\n ü\r\n"},                           // ü would take octets 75 and 76
        {a74.substr(1) + "░x", a74.substr(1) + "\r\n ░x\r\n"},     // ░ would take octets 74 to 76
        {std::string(75 + 74 + 1, 'c'), std::string(75, 'c') + "\r\n " + std::string(74, 'c') + "\r\n c\r\n"},
        {"", "\r\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.line);
        EXPECT_EQ(foldedCalendarLine(row.line), row.folded);
    }
}

// A calendar holds at least one component: without an event, the time zone
// UTC, which importers take and show nothing for.
TEST(IcalendarExport, NoEventsMakeACalendarOfTheTimeZoneUtc) {
    // Three ways to end up without an entry: no records, an event before today, and an event to
    // come whose date is no day.
    const std::vector<std::vector<StoredEvent>> files = {
        {},
        {storedEvent(1, "Past", 2020, 1, 1)},
        {storedEvent(1, "Spring Run", 2027, 2, 31)},
    };
    for (const std::vector<StoredEvent>& file : files) {
        const ExportText out = exportIcalendar(file, runnerInMiles(), EventRange::FromToday);
        // The parentheses around the vector keep the macro from taking the commas between its
        // braces as separate arguments.
        EXPECT_EQ(linesOf(out.text), (std::vector<std::string>{
                                         "BEGIN:VCALENDAR",
                                         "VERSION:2.0",
                                         "PRODID:-//special-events//Special Event manager//EN",
                                         "CALSCALE:GREGORIAN",
                                         "BEGIN:VTIMEZONE",
                                         "TZID:UTC",
                                         "BEGIN:STANDARD",
                                         "DTSTART:19700101T000000",
                                         "TZOFFSETFROM:+0000",
                                         "TZOFFSETTO:+0000",
                                         "END:STANDARD",
                                         "END:VTIMEZONE",
                                         "END:VCALENDAR",
                                     }));
    }
}

}  // namespace
}  // namespace se
