// --import=FILE.ics in one process: a race series' published calendar into
// a product directory of real files.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <fstream>

#include "sync/calendar_import.h"
#include "sync_test_support.h"

namespace se {
namespace {

using test::snapshot;
using test::SyncBench;

// A season as race series publish theirs: a time zone, timed starts, folded
// lines, escapes, a race every year, one already in the participant's
// events.
const std::string Season =
    "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Lakeside Runners//Season 2026//EN\r\nX-WR-CALNAME:Lakeside "
    "Runners\r\nBEGIN:VTIMEZONE\r\nTZID:Europe/Berlin\r\nBEGIN:STANDARD\r\nDTSTART:19701025T030000\r\n"
    "TZOFFSETFROM:+0200\r\nTZOFFSETTO:+0100\r\nRRULE:FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU\r\nEND:STANDARD\r\n"
    "BEGIN:DAYLIGHT\r\nDTSTART:19700329T020000\r\nTZOFFSETFROM:+0100\r\nTZOFFSETTO:+0200\r\n"
    "RRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=-1SU\r\nEND:DAYLIGHT\r\nEND:VTIMEZONE\r\n"
    "BEGIN:VEVENT\r\nUID:2026-lake-10k@lakeside.example\r\nDTSTAMP:20260101T000000Z\r\n"
    "DTSTART;TZID=Europe/Berlin:20260517T093000\r\nDTEND;TZID=Europe/Berlin:20260517T113000\r\n"
    "SUMMARY:Lake 10K\\, round two\r\nLOCATION:Strandbad\\, Gate 3\r\n"
    "DESCRIPTION:Start at the boat house\\nChip timing\\, two laps\r\nEND:VEVENT\r\n"
    "BEGIN:VEVENT\r\nUID:2026-night@lakeside.example\r\nDTSTAMP:20260101T000000Z\r\n"
    "DTSTART;TZID=Europe/Berlin:20260620T233000\r\nSUMMARY:Midsummer night run along the lake shore an\r\n"
    " d back through the old town\r\nEND:VEVENT\r\n"
    "BEGIN:VEVENT\r\nUID:winter-series@lakeside.example\r\nDTSTAMP:20260101T000000Z\r\n"
    "DTSTART;VALUE=DATE:20200112\r\nRRULE:FREQ=YEARLY;BYMONTH=1,12;BYMONTHDAY=12\r\nSUMMARY:Winter series\r\n"
    "END:VEVENT\r\n"
    "BEGIN:VEVENT\r\nUID:spring@lakeside.example\r\nDTSTAMP:20260101T000000Z\r\nDTSTART;VALUE=DATE:20260420\r\n"
    "SUMMARY:Spring 10K\r\nEND:VEVENT\r\n"
    "END:VCALENDAR\r\n";

struct ImportBench {
    SyncBench bench;
    VirtualPlatform& platform;
    explicit ImportBench(const std::vector<EventRecord>& events = {product::sampleEvent(1, "Spring 10K", 4, 20, 2026)})
        : platform(bench.make(events)) {}
    CalendarRunOutcome import(const std::string& text, const std::string& name = "season.ics") {
        std::ofstream(bench.product.file(name), std::ios::binary | std::ios::trunc) << text;
        return runImport(platform, platform, ImportRequest{name});
    }
};

TEST(CalendarImport, APublishedSeasonAddsItsRacesOnceAndSaysWhatItDid) {
    ImportBench bench;
    const CalendarRunOutcome outcome = bench.import(Season);
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.out, "added \"Lake 10K, round two\" 05-17-2026\n"
                           "added \"Midsummer night run along the lake shore and back\" 06-20-2026\n"
                           "added \"Winter series\" 12-12-2026\n"
                           "skipped \"Spring 10K\" 04-20-2026: the participant has it already\n"
                           "3 added, 1 skipped\n");
    EXPECT_EQ(outcome.err,
              "The name \"Midsummer night run along the lake shore and back through the old town\" is cut to 50 "
              "characters\n"
              "\"Winter series\" repeats: its next occurrence, 12-12-2026, is the one imported\n");
    const std::map<int, EventRecord> events = bench.bench.activeEvents();
    ASSERT_EQ(events.size(), 4u);
    const EventRecord& lake = events.at(2);
    EXPECT_EQ(lake.eventName.trimmed(), "Lake 10K, round two");
    EXPECT_EQ(lake.info1.trimmed(), "Strandbad, Gate 3");
    EXPECT_EQ(lake.info2.trimmed(), "Start at the boat house");
    EXPECT_TRUE(lake.info3.isBlank());
    EXPECT_EQ(lake.distance, 0.0f);
    EXPECT_EQ(lake.distanceUnit, 'M');
    // A late start is on its own zone's day.
    EXPECT_EQ(events.at(3).day, 20);
    EXPECT_NE(test::readBytes(bench.bench.product.file("tlx.ovl")).find("\"s\""), std::string::npos);

    // The same file again adds nothing.
    const auto files = snapshot(bench.bench.product.dir.path());
    const CalendarRunOutcome again = bench.import(Season);
    EXPECT_EQ(again.status, 0);
    EXPECT_TRUE(again.out.ends_with("0 added, 4 skipped\n")) << again.out;
    EXPECT_EQ(snapshot(bench.bench.product.dir.path()), files);
}

TEST(CalendarImport, AFileThatIsNoCalendarIsRefusedAndNothingIsWritten) {
    struct Case {
        const char* name;
        std::string text;
        const char* err;
    };
    const Case cases[] = {
        {"a table", "Date,Race\n2026-05-17,Lake 10K\n",
         "Cannot import season.ics: it is no iCalendar file (it does not begin with BEGIN:VCALENDAR)\n"},
        {"a web page", "<html><body>Season</body></html>",
         "Cannot import season.ics: it is no iCalendar file (it does not begin with BEGIN:VCALENDAR)\n"},
        {"larger than any calendar",
         "BEGIN:VCALENDAR\r\n" + std::string(MaxCalendarFileBytes, 'x'),
         "Cannot import season.ics: Larger than 16777216 bytes\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImportBench bench;
        std::ofstream(bench.bench.product.file("season.ics"), std::ios::binary) << c.text;
        const auto files = snapshot(bench.bench.product.dir.path());
        const CalendarRunOutcome outcome = runImport(bench.platform, bench.platform, ImportRequest{"season.ics"});
        EXPECT_EQ(outcome.status, 1);
        EXPECT_EQ(outcome.out, "");
        EXPECT_EQ(outcome.err, c.err);
        EXPECT_EQ(snapshot(bench.bench.product.dir.path()), files);
    }
    ImportBench missing;
    EXPECT_EQ(runImport(missing.platform, missing.platform, ImportRequest{"nowhere.ics"}).err, "Cannot import nowhere.ics: No such file or directory\n");
}

TEST(CalendarImport, FiftyEventsAndTheFormsLockStopItAsTheyStopTheForm) {
    std::vector<EventRecord> fortyNine;
    for (int n = 1; n < MaxEvents; ++n) fortyNine.push_back(product::sampleEvent(1, "Race " + std::to_string(n), 1, n % 28 + 1, 2027));
    // Past the limit, one line counts what is left out; --verbose names it.
    ImportBench full(fortyNine);
    const CalendarRunOutcome outcome = full.import(Season);
    EXPECT_EQ(outcome.out, "added \"Lake 10K, round two\" 05-17-2026\n"
                           "skipped 3 more events: the participant has 50 events (--verbose names them)\n"
                           "1 added, 3 skipped\n");
    EXPECT_EQ(full.bench.activeEvents().size(), 50u);
    ImportBench named(fortyNine);
    std::ofstream(named.bench.product.file("season.ics"), std::ios::binary) << Season;
    const CalendarRunOutcome verbose = runImport(named.platform, named.platform, ImportRequest{"season.ics", true});
    EXPECT_EQ(verbose.out, "added \"Lake 10K, round two\" 05-17-2026\n"
                           "skipped \"Midsummer night run along the lake shore and back\" 06-20-2026: the "
                           "participant has 50 events\n"
                           "skipped \"Winter series\" 12-12-2026: the participant has 50 events\n"
                           "skipped \"Spring 10K\" 04-20-2026: the participant has 50 events\n"
                           "1 added, 3 skipped\n");

    ImportBench held;
    const int form = ::open(held.bench.product.file("tlxse.db2").c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(form, 0);
    ASSERT_EQ(::flock(form, LOCK_EX | LOCK_NB), 0);
    const CalendarRunOutcome refused = held.import(Season);
    ::close(form);
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "The events file tlxse.db2 is in use by another run\n");
    EXPECT_EQ(held.bench.activeEvents().size(), 1u);
}

}  // namespace
}  // namespace se
