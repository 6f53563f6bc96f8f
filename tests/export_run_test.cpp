// An export run as a person at a shell starts it: in a product folder, for
// the participant the hand-off file names, reading the product's files and
// writing none.
#include "shell/export_run.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "export_test_support.h"
#include "store_test_support.h"

namespace se {
namespace {

using namespace test::keys;
using test::linesOf;
using test::snapshot;
using test::TestProduct;

constexpr std::int64_t Stamp = test::StampSeconds;  // 2026-04-05 12:34:56 UTC

const ExportRequest Calendar{ExportKind::Icalendar, EventRange::FromToday, 30};
const ExportRequest WholeCalendar{ExportKind::Icalendar, EventRange::All, 30};
const ExportRequest WholeTable{ExportKind::Csv, EventRange::All, 30};

ExportRequest agenda(int days) { return ExportRequest{ExportKind::Agenda, EventRange::FromToday, days}; }

// The content lines of a calendar, unfolded, that start with a name ("UID:",
// "SUMMARY:").
std::vector<std::string> calendarLines(std::string text, std::string_view start) {
    for (std::size_t fold = text.find("\r\n "); fold != std::string::npos; fold = text.find("\r\n ", fold))
        text.erase(fold, 3);
    std::vector<std::string> found;
    for (const std::string& line : linesOf(text))
        if (line.starts_with(start)) found.push_back(line);
    return found;
}

void writeBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

std::string recordBytesOf(const EventRecord& event) {
    const EventRecordBytes bytes = encodeEventRecord(event);
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// Two participants share the events file: 1, a runner in miles, and 2, a
// walker in kilometres, who is the active one. Today is 04-05-2026.
void shareProduct(TestProduct& product) {
    product.contents.participants.push_back({'w', 'k', "Lee", "Ann"});
    product.contents.handOff[3] = "2";
    auto& events = product.contents.events;
    events.push_back(product::sampleEvent(1, "Runner's race", 5, 1, 2026, 10, 'M'));  // record 1
    events.push_back(product::sampleEvent(2, "Past walk", 3, 1, 2026, 5, 'K'));       // record 2
    EventRecord spring = product::sampleEvent(2, "Spring walk", 4, 20, 2026, 20, 'K');
    spring.goalHours = 3;
    spring.goalPace = 9.0f;
    spring.info1 = "Along the canal, then the park";
    events.push_back(spring);  // record 3
    EventRecord deleted = product::sampleEvent(2, "Deleted walk", 4, 10, 2026, 5, 'K');
    deleted.status = 'd';
    events.push_back(deleted);                                                      // record 4
    events.push_back(product::sampleEvent(2, "Today's walk", 4, 5, 2026, 8, 'K'));  // record 5
}

VirtualPlatform& makeOn(TestProduct& product, const char* today = "04-05-2026") {
    VirtualPlatform& platform = product.make();
    platform.setToday(today);
    return platform;
}

TEST(ExportRun, TheActiveParticipantsEventsWithItsTypeAndUnit) {
    TestProduct product;
    shareProduct(product);
    VirtualPlatform& platform = makeOn(product);

    const ExportOutcome table = runExport(platform, platform, WholeTable, Stamp);
    EXPECT_EQ(table.status, 0);
    EXPECT_EQ(table.err, "");
    EXPECT_EQ(linesOf(table.out),
              (std::vector<std::string>{
                  "Date,Name,Distance,Unit,Goal time,Goal pace (Minutes Per Kmtr),Actual time,"
                  "Actual pace (Minutes Per Kmtr),Percent of goal,Information 1,Information 2,Information 3,"
                  "Comment 1,Comment 2,Comment 3,Comment 4",
                  "2026-03-01,Past walk,5,Kilometers,,,,,,,,,,,,",
                  "2026-04-05,Today's walk,8,Kilometers,,,,,,,,,,,,",
                  "2026-04-20,Spring walk,20,Kilometers,3:00:00,9.0,,,,\"Along the canal, then the park\",,,,,,",
              }));

    const ExportOutcome calendar = runExport(platform, platform, Calendar, Stamp);
    EXPECT_EQ(calendar.status, 0);
    EXPECT_EQ(calendar.err, "");
    EXPECT_EQ(calendarLines(calendar.out, "UID:"),
              (std::vector<std::string>{"UID:p2-r5-e8cd3efc345552ac@special-events", "UID:p2-r3-e8cd3efc345552ac@special-events"}));
    EXPECT_EQ(calendarLines(calendar.out, "DTSTAMP:"),
              (std::vector<std::string>{"DTSTAMP:20260405T123456Z", "DTSTAMP:20260405T123456Z"}));
    EXPECT_EQ(calendarLines(calendar.out, "DESCRIPTION:"),
              (std::vector<std::string>{"DESCRIPTION:Distance: 8 Kilometers",
                                        "DESCRIPTION:Distance: 20 Kilometers\\nGoal time: 3:00:00\\nGoal pace: "
                                        "9.0 Minutes Per Kmtr\\nAlong the canal\\, then the park"}));

    const ExportOutcome soon = runExport(platform, platform, agenda(30), Stamp);
    EXPECT_EQ(soon.status, 0);
    EXPECT_EQ(soon.err, "");
    EXPECT_EQ(soon.out,
              "04-05-2026  today       Today's walk  8 Kilometers\n"
              "04-20-2026  in 15 days  Spring walk   20 Kilometers  goal 3:00:00\n");
}

// Which events are from today on follows the platform's clock, and the
// agenda's days count from it.
TEST(ExportRun, TodayIsTheClocksDate) {
    TestProduct product;
    shareProduct(product);
    VirtualPlatform& platform = makeOn(product, "04-06-2026");
    EXPECT_EQ(calendarLines(runExport(platform, platform, Calendar, Stamp).out, "UID:"),
              (std::vector<std::string>{"UID:p2-r3-e8cd3efc345552ac@special-events"}));
    EXPECT_EQ(runExport(platform, platform, agenda(13), Stamp).out, "");
    EXPECT_EQ(runExport(platform, platform, agenda(14), Stamp).out, "04-20-2026  in 14 days  Spring walk  20 Kilometers  goal 3:00:00\n");
}

// A clock whose date is no day gives no today to count from: the export
// ends as for a file it cannot read.
TEST(ExportRun, AClockDateThatIsNoDayEndsTheExport) {
    TestProduct product;
    shareProduct(product);
    VirtualPlatform& platform = makeOn(product, "02-30-2026");
    const ExportOutcome outcome = runExport(platform, platform, Calendar, Stamp);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, "The clock's date 02-30-2026 is no day of the calendar\n");
}

// Which clock dates are days to count from: those of the years 1 to 9999,
// 29 February only in a leap year. A clock text that is no date at all
// gives the double's date of zeros.
TEST(ExportRun, TheClockDatesThatAreDays) {
    struct Row {
        const char* clock;
        const char* err;  // nothing for a day
    };
    const Row rows[] = {
        {"02-29-2024", nullptr},
        {"01-01-0001", nullptr},
        {"12-31-9999", nullptr},
        {"02-29-2026", "The clock's date 02-29-2026 is no day of the calendar\n"},
        {"02-29-1900", "The clock's date 02-29-1900 is no day of the calendar\n"},
        {"13-01-2026", "The clock's date 13-01-2026 is no day of the calendar\n"},
        {"00-05-2026", "The clock's date 00-05-2026 is no day of the calendar\n"},
        {"04-00-2026", "The clock's date 04-00-2026 is no day of the calendar\n"},
        {"01-01-0000", "The clock's date 01-01-0000 is no day of the calendar\n"},
        {"4-5-2026", "The clock's date 00-00-0000 is no day of the calendar\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.clock);
        TestProduct product;
        shareProduct(product);
        VirtualPlatform& platform = makeOn(product, row.clock);
        const ExportOutcome outcome = runExport(platform, platform, agenda(0), Stamp);
        EXPECT_EQ(outcome.status, row.err ? 1 : 0);
        EXPECT_EQ(outcome.err, row.err ? row.err : "");
    }
}

// Started on drive A, the product's files are on the root of drive B, as
// for the form.
TEST(ExportRun, TheDriveRuleFindsTheFiles) {
    TestProduct product;
    shareProduct(product);
    product.make();
    product::makeProductDirectory(product.dir.path() / "b", product.contents);
    std::filesystem::remove(product.file("tlxse.db2"));
    std::filesystem::remove(product.file("tlx.ovl"));
    VirtualPlatform platform(product.dir.path());
    platform.setToday("04-05-2026");
    platform.setCurrentDirectoryName("A:\\TLX");

    const ExportOutcome calendar = runExport(platform, platform, WholeCalendar, Stamp);
    EXPECT_EQ(calendar.err, "");
    EXPECT_EQ(calendarLines(calendar.out, "UID:").size(), 3u);
}

// Nothing is written, created, replaced or locked, and the directory stays.
TEST(ExportRun, OnlyReads) {
    for (const ExportRequest& request : {Calendar, WholeCalendar, WholeTable, agenda(30)}) {
        TestProduct product;
        shareProduct(product);
        VirtualPlatform& platform = makeOn(product);
        const auto before = snapshot(product.dir.path());
        EXPECT_EQ(runExport(platform, platform, request, Stamp).status, 0);
        EXPECT_EQ(snapshot(product.dir.path()), before);
        EXPECT_EQ(platform.currentFolder(), product.dir.path());
        for (const std::string& operation : platform.fileOperationLog()) {
            EXPECT_TRUE(operation.starts_with("open ") || operation.starts_with("read ") ||
                        operation.starts_with("length "))
                << operation;
        }
    }
}

TEST(ExportRun, AMissingEventsFileHoldsNoEventsAndIsNotCreated) {
    TestProduct product;
    VirtualPlatform& platform = makeOn(product);
    ASSERT_FALSE(std::filesystem::exists(product.file("tlxse.db2")));

    const ExportOutcome calendar = runExport(platform, platform, WholeCalendar, Stamp);
    EXPECT_EQ(calendar.status, 0);
    EXPECT_EQ(calendar.err, "");
    EXPECT_EQ(calendarLines(calendar.out, "BEGIN:"),
              (std::vector<std::string>{"BEGIN:VCALENDAR", "BEGIN:VTIMEZONE", "BEGIN:STANDARD"}));
    const ExportOutcome soon = runExport(platform, platform, agenda(30), Stamp);
    EXPECT_EQ(soon.status, 0);
    EXPECT_EQ(soon.out, "");
    EXPECT_FALSE(std::filesystem::exists(product.file("tlxse.db2")));
}

// Bytes short of a whole record at the end of the file are no event, even
// when they begin like one of the participant's.
TEST(ExportRun, AFragmentAtTheEndIsNoEvent) {
    TestProduct product;
    shareProduct(product);
    VirtualPlatform& platform = makeOn(product);
    const std::string whole = test::readBytes(product.file("tlxse.db2"));
    const std::string fragment = recordBytesOf(product::sampleEvent(2, "Half written", 4, 6, 2026)).substr(0, 300);
    writeBytes(product.file("tlxse.db2"), whole + fragment);

    EXPECT_EQ(calendarLines(runExport(platform, platform, WholeCalendar, Stamp).out, "SUMMARY:"),
              (std::vector<std::string>{"SUMMARY:Past walk", "SUMMARY:Today's walk", "SUMMARY:Spring walk"}));
}

// An event whose date is no day is named on standard error; the calendar
// without it is still made, and the run succeeds.
TEST(ExportRun, AnEventLeftOutIsNamedAndTheRunSucceeds) {
    TestProduct product;
    shareProduct(product);
    product.contents.events.push_back(product::sampleEvent(2, "Leap walk", 2, 30, 2026, 5, 'K'));  // record 6
    VirtualPlatform& platform = makeOn(product);

    const ExportOutcome calendar = runExport(platform, platform, WholeCalendar, Stamp);
    EXPECT_EQ(calendar.status, 0);
    EXPECT_EQ(calendar.err, "skipped \"Leap walk\" (record 6): 02-30-2026 is not a day\n");
    EXPECT_EQ(calendarLines(calendar.out, "UID:").size(), 3u);
    EXPECT_EQ(calendar.out.substr(calendar.out.size() - 15), "END:VCALENDAR\r\n");
}

// A failure of a product file ends the export with the report of the form's
// start-up, and nothing on standard output.
TEST(ExportRun, FileProblemsEndWithTheReport) {
    struct Row {
        const char* what;
        std::function<void(TestProduct&)> damage;
        int failingOperation;  // the file operation made to fail, counted from the start; 0: none
        const char* report;
    };
    const auto remove = [](const char* name) {
        return [name](TestProduct& t) { std::filesystem::remove(t.file(name)); };
    };
    const Row rows[] = {
        {"no hand-off file", remove("tlx.ovl"), 0, "Cannot read the hand-off file tlx.ovl: No such file or directory"},
        {"no participant number",
         [](TestProduct& t) { writeBytes(t.file("tlx.ovl"), "\"TLX\",\"MAIN\",\"n\",x,\"SE\",0\r\n"); }, 0,
         "No valid participant number in tlx.ovl"},
        {"no participant file", remove("tlx.db2"), 0,
         "Cannot open the participant file tlx.db2: No such file or directory"},
        {"events file a folder",
         [](TestProduct& t) {
             std::filesystem::remove(t.file("tlxse.db2"));
             std::filesystem::create_directory(t.file("tlxse.db2"));
         },
         0, "Cannot open the events file tlxse.db2: Is a directory"},
        {"events file a FIFO",
         [](TestProduct& t) {
             std::filesystem::remove(t.file("tlxse.db2"));
             ASSERT_EQ(::mkfifo(t.file("tlxse.db2").c_str(), 0644), 0);
         },
         0, "Cannot open the events file tlxse.db2: Is a FIFO, not a regular file"},
        // The hand-off file's read, the participant file's open and read,
        // the events file's open and length, then its first read.
        {"events file unreadable", [](TestProduct&) {}, 6, "Cannot read the events file tlxse.db2: Input/output error"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        TestProduct product;
        shareProduct(product);
        VirtualPlatform& platform = makeOn(product);
        row.damage(product);
        const auto before = snapshot(product.dir.path());
        for (const ExportRequest& request : {WholeCalendar, WholeTable, agenda(30)}) {
            if (row.failingOperation != 0) platform.failFileOperation(row.failingOperation);
            const ExportOutcome outcome = runExport(platform, platform, request, Stamp);
            EXPECT_EQ(outcome.status, 1);
            EXPECT_EQ(outcome.out, "");
            EXPECT_EQ(outcome.err, std::string(row.report) + "\n");
        }
        EXPECT_EQ(snapshot(product.dir.path()), before);
    }
}

// While a run of the form holds the events file (its lock taken, its events
// loaded) an export gives what it gives without the form.
TEST(ExportRun, WhileTheFormHoldsTheFile) {
    TestProduct product;
    shareProduct(product);
    VirtualPlatform& formPlatform = makeOn(product);
    VirtualPlatform exportPlatform(product.dir.path());
    exportPlatform.setToday("04-05-2026");
    const ExportOutcome alone = runExport(exportPlatform, exportPlatform, WholeCalendar, Stamp);

    std::optional<ExportOutcome> beside;
    formPlatform.pushKey(Esc);
    const std::optional<ProgramOutcome> form = test::runScripted(
        formPlatform, [&](const EventStore&) { beside = runExport(exportPlatform, exportPlatform, WholeCalendar, Stamp); });
    ASSERT_TRUE(form.has_value());
    EXPECT_EQ(form->status, 0);
    ASSERT_TRUE(beside.has_value());
    EXPECT_EQ(beside->status, 0);
    EXPECT_EQ(beside->err, "");
    EXPECT_EQ(beside->out, alone.out);
}

// A calendar that imports the file again updates its entries: each keeps its
// UID, whatever the form changed in it, its date too.
TEST(ExportRun, TheUidStaysWhenTheEventIsEditedAndSaved) {
    TestProduct product;
    product.contents.events = {test::validEvent("Lakeside 10K", 5, 1, 2030), test::validEvent("Second", 6, 1, 2030)};
    VirtualPlatform& formPlatform = makeOn(product);
    const auto exportNow = [&] {
        VirtualPlatform platform(product.dir.path());
        platform.setToday("04-05-2026");
        return runExport(platform, platform, Calendar, Stamp).out;
    };
    const std::string before = exportNow();
    EXPECT_EQ(calendarLines(before, "UID:"),
              (std::vector<std::string>{"UID:p1-r1-417214149c1112c4@special-events", "UID:p1-r2-417214149c1112c4@special-events"}));
    EXPECT_EQ(calendarLines(before, "SUMMARY:"), (std::vector<std::string>{"SUMMARY:Lakeside 10K", "SUMMARY:Second"}));

    // The form shows the earliest event: a new name over the old one, and a
    // new date after the other event's.
    formPlatform.typeText("Harbour Run 5K");
    for (int i = 0; i < 4; ++i) formPlatform.pushKey(Tab);
    formPlatform.typeText("12252030");
    formPlatform.pushKeys({CtrlS, Esc});
    const std::optional<ProgramOutcome> form = test::runScripted(formPlatform);
    ASSERT_TRUE(form.has_value());
    ASSERT_EQ(form->status, 0) << form->report;

    const std::string after = exportNow();
    EXPECT_EQ(calendarLines(after, "UID:"),
              (std::vector<std::string>{"UID:p1-r2-417214149c1112c4@special-events", "UID:p1-r1-417214149c1112c4@special-events"}));
    EXPECT_EQ(calendarLines(after, "SUMMARY:"), (std::vector<std::string>{"SUMMARY:Second", "SUMMARY:Harbour Run 5K"}));
    EXPECT_EQ(calendarLines(after, "DTSTART"),
              (std::vector<std::string>{"DTSTART;VALUE=DATE:20300601", "DTSTART;VALUE=DATE:20301225"}));
}

// The agenda and every line for standard error are written in the
// terminal's character set, with no byte a terminal takes as a control code:
// in UTF-8 "╛" ends in 0x9B, CSI in a Latin-1 terminal. The calendar and the
// table stay UTF-8.
TEST(ExportRun, TheAgendaAndStandardErrorInTheTerminalsCharacterSet) {
    TestProduct product;
    product.contents.events = {product::sampleEvent(1, "M\x81ller \xbe Lauf \x01", 4, 20, 2026, 10, 'K'),
                               product::sampleEvent(1, "Spring \x9b Run", 2, 31, 2026, 5, 'K')};
    VirtualPlatform& platform = makeOn(product, "02-01-2026");
    struct Row {
        const char* characterSet;
        std::string agenda;
        std::string err;
    };
    const Row rows[] = {
        {"UTF-8", "04-20-2026  in 78 days  Müller ╛ Lauf ☺  10 Kilometers\n",
         "skipped \"Spring ¢ Run\" (record 2): 02-31-2026 is not a day\n"},
        {"ISO-8859-1", "04-20-2026  in 78 days  M\xfcller ? Lauf ?  10 Kilometers\n",
         "skipped \"Spring \xa2 Run\" (record 2): 02-31-2026 is not a day\n"},
        {"ANSI_X3.4-1968", "04-20-2026  in 78 days  M?ller ? Lauf ?  10 Kilometers\n",
         "skipped \"Spring ? Run\" (record 2): 02-31-2026 is not a day\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.characterSet);
        const ExportOutcome soon = runExport(platform, platform, agenda(100), Stamp, row.characterSet);
        EXPECT_EQ(soon.status, 0);
        EXPECT_EQ(soon.out, row.agenda);
        EXPECT_EQ(soon.err, row.err);
        const ExportOutcome calendar = runExport(platform, platform, Calendar, Stamp, row.characterSet);
        EXPECT_EQ(calendarLines(calendar.out, "SUMMARY:"), std::vector<std::string>{"SUMMARY:Müller ╛ Lauf ☺"});
        EXPECT_EQ(calendar.err, row.err);
        const ExportOutcome table = runExport(platform, platform, WholeTable, Stamp, row.characterSet);
        EXPECT_NE(table.out.find("\r\n2026-02-31,Spring ¢ Run,"), std::string::npos) << table.out;
    }
    // The report of a failure is terminal text too.
    writeBytes(product.file("tlx.ovl"), "\"TLX\",\"MAIN\",\"n\",x,\"SE\",0\r\n");
    EXPECT_EQ(runExport(platform, platform, Calendar, Stamp, "ISO-8859-1").err, "No valid participant number in tlx.ovl\n");
}

// The form loads the participant's first 50 active records in record order,
// and reads no record past 32767: every export says how many events it
// leaves out so, and holds the 50.
TEST(ExportRun, EventsTheFormCannotLoadAreNamed) {
    TestProduct product;
    product.contents.participants.push_back({'w', 'k', "Lee", "Ann"});
    auto& events = product.contents.events;
    for (int i = 0; i < MaxEvents + 3; ++i) events.push_back(test::validEvent("Mine", 5, 1 + i % 28, 2030 + i / 28));
    events.resize(static_cast<std::size_t>(MaxRecordNo), product::sampleEvent(2, "Ann's", 6, 1, 2030));
    events.push_back(test::validEvent("Past the last record", 7, 1, 2030));
    events.push_back(product::sampleEvent(2, "Ann's past the last record", 7, 1, 2030));
    events.push_back(test::validEvent("Past the last record too", 7, 2, 2030));
    VirtualPlatform& platform = makeOn(product);

    const std::string leftOut =
        "left out 3 events of the participant past the first 50 in the events file, which the form does not load\n"
        "left out 2 events of the participant in records past 32767, which the form cannot read\n";
    for (const ExportRequest& request : {Calendar, WholeTable, agenda(3650)}) {
        const ExportOutcome outcome = runExport(platform, platform, request, Stamp);
        EXPECT_EQ(outcome.status, 0);
        EXPECT_EQ(outcome.err, leftOut);
        EXPECT_EQ(outcome.out.find("Past the last"), std::string::npos);
    }
    EXPECT_EQ(calendarLines(runExport(platform, platform, Calendar, Stamp).out, "UID:").size(), 50u);

    // One of each, and nothing when the participant has 50 events or fewer.
    events.resize(MaxEvents + 1);
    events.push_back(product::sampleEvent(2, "Ann's", 6, 1, 2030));
    product.make();
    VirtualPlatform fewer(product.dir.path());
    fewer.setToday("04-05-2026");
    EXPECT_EQ(runExport(fewer, fewer, WholeTable, Stamp).err,
              "left out 1 event of the participant past the first 50 in the events file, which the form does not load\n");
    product.contents.handOff[3] = "2";
    product.make();
    VirtualPlatform ann(product.dir.path());
    ann.setToday("04-05-2026");
    EXPECT_EQ(runExport(ann, ann, WholeTable, Stamp).err, "");
}

// Two people, each the first participant of a product of their own, whose
// first events are record 1: imported into one family calendar, both
// entries stay. A copy of the product, or the product moved, keeps them.
TEST(ExportRun, UidsDifferBetweenProductsAndStayWithACopy) {
    const auto firstUid = [](const std::filesystem::path& folder) {
        VirtualPlatform platform(folder);
        platform.setToday("04-05-2026");
        const std::vector<std::string> uids = calendarLines(runExport(platform, platform, Calendar, Stamp).out, "UID:");
        return uids.empty() ? std::string("no entry") : uids.front();
    };
    TestProduct mine;
    mine.contents.events = {test::validEvent("City Marathon", 5, 1, 2030)};
    mine.make();
    TestProduct theirs;
    theirs.contents.participants = {{'r', 'k', "Smith", "Jane"}};
    theirs.contents.events = mine.contents.events;
    theirs.make();

    const std::string uid = firstUid(mine.dir.path());
    EXPECT_EQ(uid, "UID:p1-r1-417214149c1112c4@special-events");
    EXPECT_NE(firstUid(theirs.dir.path()), uid);

    const std::filesystem::path copy = mine.dir.path() / "copy";
    std::filesystem::create_directory(copy);
    for (const char* name : {"tlx.ovl", "tlx.db2", "tlx.cnf", "tlxse.db2"})
        std::filesystem::copy_file(mine.file(name), copy / name);
    EXPECT_EQ(firstUid(copy), uid);
}

}  // namespace
}  // namespace se
