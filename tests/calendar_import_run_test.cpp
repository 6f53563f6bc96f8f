// --import=FILE.ics in one process: a race series' published calendar into
// a product directory of real files.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "sync/calendar_file.h"
#include "sync/calendar_import.h"
#include "sync_test_support.h"

namespace se {
namespace {

using namespace std::string_literals;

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

// One product directory of real files together with the platform that works on it. Members are set
// up in the order they are declared, so bench has to stand before platform, which is bound to what
// bench.make() gives back.
struct ImportBench {
    SyncBench bench;
    VirtualPlatform& platform;
    // Without a list the participant holds one event, Spring 10K on 04-20-2026, the same race that
    // Season ends with. That is why a run of Season adds three of its four races and skips one,
    // and ends with four events in all.
    explicit ImportBench(const std::vector<EventRecord>& events = {product::sampleEvent(1, "Spring 10K", 4, 20, 2026)})
        : platform(bench.make(events)) {}
    // Writes the text into the product directory and runs the import on it. The stream is a
    // temporary that closes at the end of its statement, so the file is complete before runImport
    // reads it. Binary mode keeps CR LF and NUL bytes as given, and a second call replaces the
    // file instead of adding to it.
    CalendarRunOutcome import(const std::string& text, const std::string& name = "season.ics") {
        std::ofstream(bench.product.file(name), std::ios::binary | std::ios::trunc) << text;
        return runImport(platform, platform, ImportRequest{name});
    }
};

TEST(CalendarImport, APublishedSeasonAddsItsRacesOnceAndSaysWhatItDid) {
    ImportBench bench;
    const CalendarRunOutcome outcome = bench.import(Season);
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    // Winter series began on 2020-01-12 and its rule names the 12th of January and of December.
    // January's is past on the day the bench runs at, so December's is added. Spring 10K is
    // matched with the event the bench began with.
    EXPECT_EQ(outcome.out, "added \"Lake 10K, round two\" 05-17-2026\n"
                           "added \"Midsummer night run along the lake shore and back\" 06-20-2026\n"
                           "added \"Winter series\" 12-12-2026\n"
                           "skipped \"Spring 10K\" 04-20-2026: the participant has it already\n"
                           "3 added, 1 skipped\n");
    // The name is unfolded first, so that "an" and "d back" join to "and back", and cut
    // afterwards. Its first 50 characters end with the blank behind "back", so the name in the
    // output above shows 49.
    EXPECT_EQ(outcome.err,
              "The name \"Midsummer night run along the lake shore and back through the old town\" is cut to 50 "
              "characters\n"
              "\"Winter series\" repeats: its next occurrence, 12-12-2026, is the one imported\n");
    // The event held before keeps number 1 and the new ones follow in the order of the file: the
    // lake race is 2, the night run 3.
    const std::map<int, EventRecord> events = bench.bench.activeEvents();
    ASSERT_EQ(events.size(), 4u);
    const EventRecord& lake = events.at(2);
    EXPECT_EQ(lake.eventName.trimmed(), "Lake 10K, round two");
    EXPECT_EQ(lake.info1.trimmed(), "Strandbad, Gate 3");
    // Just the first line of the description is stored. What follows its \n escape, "Chip timing,
    // two laps", is left out, so info3 stays blank.
    EXPECT_EQ(lake.info2.trimmed(), "Start at the boat house");
    EXPECT_TRUE(lake.info3.isBlank());
    // The "10K" in the name is not taken for a distance: it stays 0, with the unit M.
    EXPECT_EQ(lake.distance, 0.0f);
    EXPECT_EQ(lake.distanceUnit, 'M');
    // A late start is on its own zone's day.
    EXPECT_EQ(events.at(3).day, 20);
    EXPECT_NE(test::readBytes(bench.bench.product.file("tlx.ovl")).find("\"s\""), std::string::npos);

    // The same file again adds nothing.
    const auto files = snapshot(bench.bench.product.dir.path());
    // This writes season.ics again with the same bytes, so a difference from the snapshot would
    // come from the import itself.
    const CalendarRunOutcome again = bench.import(Season);
    EXPECT_EQ(again.status, 0);
    // All four are recognised: the night run although its stored name is the cut one, and the
    // Winter series by the occurrence that was stored, not by its start in 2020.
    EXPECT_TRUE(again.out.ends_with("0 added, 4 skipped\n")) << again.out;
    EXPECT_EQ(snapshot(bench.bench.product.dir.path()), files);
}

// A refusal concerns the whole file: status 1, one line on err, nothing on out, and a directory
// that is the same before and after.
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
        // A file cut short or damaged says what is wrong, and where.
        {"a NUL byte", "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nSUMMARY:Lake\0 10K\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n"s,
         "Cannot import season.ics: it holds a NUL byte on line 3, which no calendar file has\n"},
        {"no line break at the end", Season.substr(0, Season.size() - 2),
         "Cannot import season.ics: its last line, line 49, has no line break at its end: the file may be cut short\n"},
        {"cut in an event", Season.substr(0, Season.find("SUMMARY:Spring")),
         "Cannot import season.ics: the VEVENT begun on line 43 has no END:VEVENT: the file ends first (on line 46), "
         "and may be cut short\n"},
        {"cut after an event", Season.substr(0, Season.find("END:VCALENDAR")),
         "Cannot import season.ics: it has no END:VCALENDAR: the file ends first (on line 48), and may be cut short\n"},
        {"an event not closed", "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nDTSTART:20260517\r\nSUMMARY:One\r\n"
                                "BEGIN:VEVENT\r\nDTSTART:20260518\r\nSUMMARY:Two\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n",
         "Cannot import season.ics: the VEVENT begun on line 2 has no END:VEVENT before line 5 (BEGIN:VEVENT)\n"},
        {"an end of nothing", "BEGIN:VCALENDAR\nBEGIN:VEVENT\nDTSTART:20260517\nEND:VEVENT\nEND:VTODO\nEND:VCALENDAR\n",
         "Cannot import season.ics: line 5 (END:VTODO) ends no VTODO begun before it\n"},
        {"text after the calendar", Season + "Content-Type: text/html\r\n",
         "Cannot import season.ics: line 50 lies outside the calendar (after its END:VCALENDAR on line 49)\n"},
        {"larger than any calendar",
         "BEGIN:VCALENDAR\r\n" + std::string(MaxCalendarFileBytes, 'x'),
         "Cannot import season.ics: Larger than 16777216 bytes\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new bench for each case, so that no case sees files that an earlier one left.
        ImportBench bench;
        // Written here and not through bench.import(), because the snapshot has to be taken
        // between the writing of season.ics and the run.
        std::ofstream(bench.bench.product.file("season.ics"), std::ios::binary) << c.text;
        const auto files = snapshot(bench.bench.product.dir.path());
        const CalendarRunOutcome outcome = runImport(bench.platform, bench.platform, ImportRequest{"season.ics"});
        EXPECT_EQ(outcome.status, 1);
        EXPECT_EQ(outcome.out, "");
        EXPECT_EQ(outcome.err, c.err);
        EXPECT_EQ(snapshot(bench.bench.product.dir.path()), files);
    }
    ImportBench missing;
    // A file that cannot be opened is told of with the system's own words for the error.
    EXPECT_EQ(runImport(missing.platform, missing.platform, ImportRequest{"nowhere.ics"}).err, "Cannot import nowhere.ics: No such file or directory\n");
}

// However a file is cut short, at any byte, it is refused: no part of a
// season is taken for the whole of it.
TEST(CalendarImport, AFileCutShortAtAnyByteIsRefused) {
    // The whole season has to pass first. If it had a fault of its own, every cut below would be
    // refused for that fault and the loop would show nothing.
    ASSERT_FALSE(calendarFileFault(Season)) << *calendarFileFault(Season);
    // Runs from the empty text to the one that lacks nothing but its last line feed. The full size
    // is left out, since that text is the good one.
    for (std::size_t size = 0; size < Season.size(); ++size) {
        const std::optional<std::string> fault = calendarFileFault(std::string_view(Season).substr(0, size));
        EXPECT_TRUE(fault) << "cut to " << size << " bytes";
    }
    // And one cut short in an event says which.
    ImportBench bench;
    const CalendarRunOutcome cut = bench.import(Season.substr(0, Season.find("END:VEVENT", Season.find("Winter"))));
    EXPECT_EQ(cut.status, 1);
    EXPECT_EQ(cut.err, "Cannot import season.ics: the VEVENT begun on line 36 has no END:VEVENT: the file ends first (on "
                       "line 41), and may be cut short\n");
    // The one event is the bench's own Spring 10K: the two complete races ahead of the cut are not
    // added either.
    EXPECT_EQ(bench.bench.activeEvents().size(), 1u);
}

TEST(CalendarImport, CancelledRacesTwoCalendarsAndEntriesThatCannotBeReadAreEachToldOfAndTheRestAdded) {
    // The empty list replaces the default event, so that each event counted at the end came from
    // this import.
    ImportBench bench(std::vector<EventRecord>{});
    // Eight VEVENTs in two calendars behind a UTF-8 byte order mark. Three can be added (a, e, g)
    // and four are skipped (b, c, d, f). The second VEVENT with the UID a counts as neither.
    const std::string text =
        "\xEF\xBB\xBF"
        "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n"
        "BEGIN:VEVENT\r\nUID:a\r\nDTSTART;VALUE=DATE:20260502\r\nSUMMARY:Harbour 10K\r\nEND:VEVENT\r\n"
        "BEGIN:VEVENT\r\nUID:b\r\nDTSTART;VALUE=DATE:20260509\r\nSUMMARY:Dune 5K\r\nSTATUS:CANCELLED\r\nEND:VEVENT\r\n"
        "BEGIN:VEVENT\r\nUID:c\r\nSUMMARY:No start\r\nEND:VEVENT\r\n"
        // A changed occurrence is part of its repeating event.
        "BEGIN:VEVENT\r\nUID:a\r\nRECURRENCE-ID;VALUE=DATE:20260502\r\nDTSTART;VALUE=DATE:20260503\r\n"
        "SUMMARY:Harbour 10K moved\r\nEND:VEVENT\r\n"
        "BEGIN:VEVENT\r\nUID:d\r\nDTSTART;VALUE=DATE:20250101\r\nRRULE:FREQ=WEEKLY;INTERVAL=0\r\n"
        "SUMMARY:Club night\r\nEND:VEVENT\r\n"
        "BEGIN:VEVENT\r\nUID:e\r\nDTSTART:20250101T063000Z\r\nRRULE:FREQ=MINUTELY\r\nSUMMARY:Relay\r\n"
        "BEGIN:VALARM\r\nACTION:DISPLAY\r\nTRIGGER:-PT15M\r\nEND:VALARM\r\nEND:VEVENT\r\n"
        "END:VCALENDAR\r\n"
        "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n"
        "BEGIN:VEVENT\r\nUID:f\r\nDTSTART:20300505T999999Z\r\nSUMMARY:Moon run\r\nEND:VEVENT\r\n"
        "BEGIN:VEVENT\r\nUID:g\r\nDTSTART;VALUE=DATE:20260530\r\nSUMMARY:Ridge trail \u202e5K\r\nEND:VEVENT\r\n"
        "END:VCALENDAR\r\n";
    const CalendarRunOutcome outcome = bench.import(text);
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    // Harbour 10K keeps its own date, 05-02, not the 05-03 of its changed occurrence. An entry
    // that cannot be read has no line here but still counts as skipped: Dune 5K and the three
    // named on err make 4.
    EXPECT_EQ(outcome.out, "added \"Harbour 10K\" 05-02-2026\n"
                           "skipped \"Dune 5K\" 05-09-2026: it is cancelled\n"
                           "added \"Relay\" 04-05-2026\n"
                           "added \"Ridge trail ?5K\" 05-30-2026\n"
                           "3 added, 4 skipped\n");
    // Events are numbered through the whole file and not anew in each calendar. The changed
    // occurrence takes number 4, so Club night is 5 and Moon run, the first of the second
    // calendar, is 7. The line is that of the event's BEGIN:VEVENT.
    EXPECT_EQ(outcome.err,
              "Cannot read event 3 (line 14) \"No start\": it has no start (DTSTART) that can be read: it is skipped\n"
              "Cannot read event 5 (line 24) \"Club night\": its repeating rule (RRULE:FREQ=WEEKLY;INTERVAL=0) cannot "
              "be read: it is skipped\n"
              "\"Relay\" repeats: its next occurrence, 04-05-2026, is the one imported\n"
              "Cannot read event 7 (line 43) \"Moon run\": it has no start (DTSTART) that can be read: it is skipped\n"
              // A direction control in a name cannot turn its line around.
              "The name \"Ridge trail ?5K\" has characters the form cannot show (?): stored as \"?\"\n");
    EXPECT_EQ(bench.bench.activeEvents().size(), 3u);
}

TEST(CalendarImport, TheNewEventsAreWrittenWithOneFlush) {
    std::string season = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n";
    // The month is n % 12 + 1 with a zero put before it up to September: n = 8 gives 0915, n = 9
    // gives 1015. Ten races fall on each date, but every name is different, so none is a
    // duplicate.
    for (int n = 1; n <= 120; ++n)
        season += "BEGIN:VEVENT\r\nUID:r" + std::to_string(n) + "\r\nDTSTART;VALUE=DATE:2026" +
                  (n % 12 < 9 ? "0" : "") + std::to_string(n % 12 + 1) + "15\r\nSUMMARY:Race " + std::to_string(n) +
                  "\r\nEND:VEVENT\r\n";
    season += "END:VCALENDAR\r\n";
    ImportBench bench;
    std::ofstream(bench.bench.product.file("season.ics"), std::ios::binary) << season;
    // The log already holds what was done to set up the bench. Its length is kept so that just the
    // import's own operations are counted.
    const std::size_t before = bench.platform.fileOperationLog().size();
    const CalendarRunOutcome outcome = runImport(bench.platform, bench.platform, ImportRequest{"season.ics"});
    // One event is held already and 50 is the limit, so 49 are added and 120 - 49 = 71 are left
    // out, counted in a single line.
    EXPECT_TRUE(outcome.out.ends_with("skipped 71 more events: the participant has 50 events (--verbose names them)\n"
                                      "49 added, 71 skipped\n"))
        << outcome.out;
    const std::vector<std::string>& log = bench.platform.fileOperationLog();
    // One write for 49 new records: they go out together, not record by record.
    const auto eventWrites = std::count(log.begin() + static_cast<std::ptrdiff_t>(before), log.end(), "write tlxse.db2");
    EXPECT_EQ(eventWrites, 1);
    const std::map<int, EventRecord> events = bench.bench.activeEvents();
    ASSERT_EQ(events.size(), 50u);
    // The places go to the races that come first in the file: Race 1 is event 2 and Race 49 is
    // event 50.
    EXPECT_EQ(events.at(2).eventName.trimmed(), "Race 1");
    EXPECT_EQ(events.at(50).eventName.trimmed(), "Race 49");
}

// A failure of any file operation of an import leaves the events file whole
// with all of the new events or none, says so, and claims no event it did
// not add; the next import then adds what is missing, once.
TEST(CalendarImport, AFailureAtAnyFileOperationLeavesAllOrNoneAndTheNextImportFinishes) {
    // A run without a failure comes first, to learn how many file operations an import of this
    // season takes.
    ImportBench counted;
    std::ofstream(counted.bench.product.file("season.ics"), std::ios::binary) << Season;
    const std::size_t before = counted.platform.fileOperationLog().size();
    ASSERT_EQ(runImport(counted.platform, counted.platform, ImportRequest{"season.ics"}).status, 0);
    const auto operations = static_cast<int>(counted.platform.fileOperationLog().size() - before);
    // Guards the loop below: with a count near zero it would pass without having tried much.
    ASSERT_GT(operations, 3);
    for (int failAt = 1; failAt <= operations; ++failAt) {
        SCOPED_TRACE("file operation " + std::to_string(failAt));
        ImportBench bench;
        // This stream does not go through the platform, so it is no operation that the platform
        // could fail.
        std::ofstream(bench.bench.product.file("season.ics"), std::ios::binary) << Season;
        bench.platform.failFileOperation(failAt);
        const CalendarRunOutcome stopped = runImport(bench.platform, bench.platform, ImportRequest{"season.ics"});
        const std::size_t held = bench.bench.activeEvents().size();
        EXPECT_EQ(std::filesystem::file_size(bench.bench.product.file("tlxse.db2")) % EventRecordSize, 0u);
        // One is the event held before, four is that one with all three new ones. Two or three
        // would mean a part of the season was written.
        EXPECT_TRUE(held == 1 || held == 4) << held;
        // With four held, the failure came after the events were in the file, and the first run's
        // status and messages are left open. With one held, the run has to say that it failed, and
        // "added" may not occur in its output, not even in a count.
        if (held == 1) {
            EXPECT_EQ(stopped.status, 1);
            EXPECT_NE(stopped.err.find("Input/output error"), std::string::npos) << stopped.err;
            EXPECT_EQ(stopped.out.find("added"), std::string::npos) << stopped.out;
        }
        const CalendarRunOutcome again = runImport(bench.platform, bench.platform, ImportRequest{"season.ics"});
        EXPECT_EQ(again.status, 0) << again.err;
        // Four again wherever the first run stopped: races it had already written are skipped, not
        // added a second time.
        EXPECT_EQ(bench.bench.activeEvents().size(), 4u);
    }
}

TEST(CalendarImport, FiftyEventsAndTheFormsLockStopItAsTheyStopTheForm) {
    std::vector<EventRecord> fortyNine;
    // Stops one short of MaxEvents, so one place is free. The day n % 28 + 1 stays between 1 and
    // 28, which January always has.
    for (int n = 1; n < MaxEvents; ++n) fortyNine.push_back(product::sampleEvent(1, "Race " + std::to_string(n), 1, n % 28 + 1, 2027));
    // Past the limit, one line counts what is left out; --verbose names it.
    ImportBench full(fortyNine);
    // The lake race takes the last place. Spring 10K is not among these 49 events, so here it is
    // left out because of the limit and not as a duplicate.
    const CalendarRunOutcome outcome = full.import(Season);
    EXPECT_EQ(outcome.out, "added \"Lake 10K, round two\" 05-17-2026\n"
                           "skipped 3 more events: the participant has 50 events (--verbose names them)\n"
                           "1 added, 3 skipped\n");
    EXPECT_EQ(full.bench.activeEvents().size(), 50u);
    ImportBench named(fortyNine);
    std::ofstream(named.bench.product.file("season.ics"), std::ios::binary) << Season;
    // The second member of the request is --verbose: the three races beyond the limit are then
    // named one by one, and the counts stay the same.
    const CalendarRunOutcome verbose = runImport(named.platform, named.platform, ImportRequest{"season.ics", true});
    EXPECT_EQ(verbose.out, "added \"Lake 10K, round two\" 05-17-2026\n"
                           "skipped \"Midsummer night run along the lake shore and back\" 06-20-2026: the "
                           "participant has 50 events\n"
                           "skipped \"Winter series\" 12-12-2026: the participant has 50 events\n"
                           "skipped \"Spring 10K\" 04-20-2026: the participant has 50 events\n"
                           "1 added, 3 skipped\n");

    ImportBench held;
    // A flock belongs to the open file and not to the process, so this separate open stands for
    // another run although the import is in the same process. Without LOCK_NB the test would wait
    // if the lock were taken, where now it fails.
    const int form = ::open(held.bench.product.file("tlxse.db2").c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(form, 0);
    ASSERT_EQ(::flock(form, LOCK_EX | LOCK_NB), 0);
    const CalendarRunOutcome refused = held.import(Season);
    ::close(form);
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "The events file tlxse.db2 is in use by another run\n");
    // The refused import added nothing: the bench's own event is still the only one.
    EXPECT_EQ(held.bench.activeEvents().size(), 1u);
}

}  // namespace
}  // namespace se
