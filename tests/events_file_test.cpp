// The special-events file: whole records by number, one read or write call
// each, the append position, and the fatal end of every failure.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "store/events_file.h"
#include "store_test_support.h"

namespace se {
namespace {

using product::sampleEvent;

constexpr std::int64_t R = static_cast<std::int64_t>(EventRecordSize);

// The product's events file on the bench's folder, not yet opened.
struct EventsFileTest : ::testing::Test, test::FormBench {
    EventsFile file{platform, "tlxse.db2"};

    void writeThree() {
        writeEvents({sampleEvent(1, "One", 1, 5, 1990), sampleEvent(2, "Two", 2, 6, 1991),
                     sampleEvent(1, "Three", 3, 7, 1992)});
    }
};

// Runs an operation that must end the program, and hands back the report.
template <typename F>
FatalFailure expectProgramEnd(F operation) {
    try {
        operation();
    } catch (const FatalFailure& end) {
        return end;
    }
    ADD_FAILURE() << "the program did not end";
    return {};
}

TEST_F(EventsFileTest, AMissingFileIsCreatedEmpty) {
    ASSERT_FALSE(std::filesystem::exists(eventsPath()));
    file.open();
    EXPECT_TRUE(std::filesystem::exists(eventsPath()));
    EXPECT_EQ(std::filesystem::file_size(eventsPath()), 0u);
    EXPECT_EQ(file.length(), 0);
    EXPECT_EQ(file.appendPosition(), 1);
}

TEST_F(EventsFileTest, FollowsTheDriveRuleName) {
    std::filesystem::create_directories(dir.path() / "b");
    EventsFile onDrive(platform, "b:\\tlxse.db2");
    onDrive.open();
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "b" / "tlxse.db2"));
}

TEST_F(EventsFileTest, ReadsOneRecordWithOneReadCall) {
    writeThree();
    file.open();
    const int before = platform.fileOperations();
    const EventRecord three = file.readEventRecord(3).value();
    EXPECT_EQ(platform.fileOperations() - before, 1);
    EXPECT_EQ(three, sampleEvent(1, "Three", 3, 7, 1992));
}

// A rewrite reads the record back first, to see that no other run changed
// it since it was read (a lock that is not shared would not stop one).
TEST_F(EventsFileTest, RewritesOnlyItsOwnRecordWithOneReadBackAndOneWriteCall) {
    writeThree();
    const std::string before = fileBytes();
    file.open();
    file.readEventRecord(3);
    const EventRecord again = sampleEvent(1, "Three again", 4, 8, 1993);
    const std::size_t operations = platform.fileOperationLog().size();
    EXPECT_EQ(file.rewriteEventRecord(3, again).write, RecordWrite::Written);
    const std::vector<std::string> made(platform.fileOperationLog().begin() + static_cast<std::ptrdiff_t>(operations),
                                        platform.fileOperationLog().end());
    EXPECT_EQ(made, (std::vector<std::string>{"read tlxse.db2", "write tlxse.db2"}));

    const std::string after = fileBytes();
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(after.substr(0, 2 * EventRecordSize), before.substr(0, 2 * EventRecordSize));
    EXPECT_EQ(recordInFile(3), again);
}

TEST_F(EventsFileTest, WritingAtTheAppendPositionGrowsTheFileByOneRecord) {
    writeThree();
    const std::string before = fileBytes();
    file.open();
    ASSERT_EQ(file.appendPosition(), 4);
    const EventRecord four = sampleEvent(1, "Four", 5, 9, 1994);
    const AppendResult appended = file.appendEventRecord(four);
    EXPECT_EQ(appended.write, RecordWrite::Written);
    EXPECT_EQ(appended.recordNo, 4);
    const std::string after = fileBytes();
    ASSERT_EQ(after.size(), 4 * EventRecordSize);
    EXPECT_EQ(after.substr(0, before.size()), before);
    EXPECT_EQ(recordInFile(4), four);
    EXPECT_EQ(file.appendPosition(), 5);
}

// A damaged file's partial last record is no whole event.
TEST_F(EventsFileTest, APartialLastRecordReadsAsDeleted) {
    writeThree();
    std::filesystem::resize_file(eventsPath(), 2 * R + 300);  // record 3 cut to 300 bytes
    file.open();
    const EventRecord cut = file.readEventRecord(3).value();
    EXPECT_EQ(cut.status, 'd');
    EXPECT_EQ(cut.eventName.trimmed(), "Three");
    EXPECT_EQ(file.readEventRecord(2).value().status, 'a');
}

// A fragment of a last record is a write that never completed: the next new
// record goes over it, whatever its length.
TEST_F(EventsFileTest, TheAppendPositionIsTheWholeRecordsPlusOne) {
    struct Case {
        std::int64_t length;
        std::int32_t position;
    };
    const Case cases[] = {
        {0, 1},          {1, 1},          {3 * R, 4},      {3 * R + 1, 4},
        {3 * R + 259, 4}, {3 * R + 260, 4}, {4 * R + 260, 5}, {3 * R + 261, 4},
        {3 * R + 519, 4}, {MaxRecordNo * R, MaxRecordNo + 1}, {MaxRecordNo * R - 1, MaxRecordNo},
    };
    writeEvents({});
    file.open();
    for (const Case& c : cases) {
        std::filesystem::resize_file(eventsPath(), static_cast<std::uintmax_t>(c.length));
        EXPECT_EQ(file.appendPosition(), c.position) << "file length " << c.length;
    }
}

// A fragment longer than half a record once got the next new record behind
// it, and the zeros between them later read back as an event.
TEST_F(EventsFileTest, ANewRecordOverAFragmentLeavesTheFileWhole) {
    for (std::int64_t fragment : {1, 259, 260, 261, 519}) {
        SCOPED_TRACE("fragment of " + std::to_string(fragment) + " bytes");
        writeThree();
        std::filesystem::resize_file(eventsPath(), static_cast<std::uintmax_t>(2 * R + fragment));
        const std::string whole = fileBytes().substr(0, 2 * EventRecordSize);
        EventsFile run(platform, "tlxse.db2");  // every round is a run of its own
        run.open();
        ASSERT_EQ(run.appendPosition(), 3);
        const EventRecord added = sampleEvent(1, "New", 5, 9, 1994);
        EXPECT_EQ(run.appendEventRecord(added).recordNo, 3);
        EXPECT_EQ(std::filesystem::file_size(eventsPath()), 3 * EventRecordSize);
        EXPECT_EQ(fileBytes().substr(0, 2 * EventRecordSize), whole);
        EXPECT_EQ(recordInFile(3), added);
    }
}

// One run at a time: a second open of the product's events file, in this
// process as in another, is refused its lock.
TEST_F(EventsFileTest, ASecondRunOnTheFileEndsWithAReportAndChangesNothing) {
    writeThree();
    file.open();  // the first run
    const std::string before = fileBytes();

    VirtualPlatform second(dir.path());
    EventsFile other(second, "tlxse.db2");
    FatalFailure end = expectProgramEnd([&] { other.open(); });
    EXPECT_EQ(end.report, "The events file tlxse.db2 is in use by another run");
    EXPECT_EQ(fileBytes(), before);

    // Once the first run has closed the file the next one may start.
    file.close();
    other.close();
    EventsFile third(second, "tlxse.db2");
    third.open();
    EXPECT_TRUE(third.isOpen());
}

TEST_F(EventsFileTest, ALockThatCannotBeTakenEndsTheProgram) {
    writeThree();
    platform.failFileOperation(2);  // the open succeeds, the lock fails
    FatalFailure end = expectProgramEnd([&] { file.open(); });
    EXPECT_EQ(end.report, "Cannot lock the events file tlxse.db2: Input/output error");
}

TEST_F(EventsFileTest, AFailedOpenEndsTheProgram) {
    platform.failFileOperation(1);
    FatalFailure end = expectProgramEnd([&] { file.open(); });
    EXPECT_EQ(end.report, "Cannot open the events file tlxse.db2: Input/output error");
}

TEST_F(EventsFileTest, AFailedReadOrLengthEndsTheProgram) {
    writeThree();
    file.open();
    platform.failFileOperation(1);
    EXPECT_EQ(expectProgramEnd([&] { file.readEventRecord(1); }).report,
              "Cannot read the events file tlxse.db2: Input/output error");
    platform.failFileOperation(1);
    EXPECT_EQ(expectProgramEnd([&] { file.length(); }).report,
              "Cannot read the length of the events file tlxse.db2: Input/output error");
}

// A rewrite reads its record back and then writes it; an append asks the
// length and then writes. Either failing ends the program with the reason,
// and nothing is written.
TEST_F(EventsFileTest, AFailedWriteOrCheckEndsTheProgramAndLeavesTheFileAsItWas) {
    struct Case {
        bool append;  // else a rewrite of record 1
        int failing;  // the operation of the write that fails
        const char* report;
    };
    const Case cases[] = {
        {false, 1, "Cannot read the events file tlxse.db2: Input/output error"},
        {false, 2, "Cannot write the events file tlxse.db2: Input/output error"},
        {true, 1, "Cannot read the length of the events file tlxse.db2: Input/output error"},
        {true, 2, "Cannot write the events file tlxse.db2: Input/output error"},
    };
    writeThree();
    const std::string before = fileBytes();
    file.open();
    file.readEventRecord(1);
    ASSERT_EQ(file.appendPosition(), 4);
    const EventRecord lost = sampleEvent(1, "Lost", 1, 1, 1999);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.append ? "append" : "rewrite") + ", operation " + std::to_string(c.failing));
        platform.failFileOperation(c.failing);
        FatalFailure end = expectProgramEnd([&] {
            if (c.append) file.appendEventRecord(lost);
            else file.rewriteEventRecord(1, lost);
        });
        EXPECT_EQ(end.report, c.report);
        EXPECT_EQ(fileBytes(), before);
    }
}

// Without a shared lock another run may write the file between this run's
// read and its write. A rewrite never lands on a record this run did not
// expect: a record changed, deleted or cut off since this run read it is not
// written, and the record as it is now comes back. A new record goes at the
// end as the file is at that moment, behind whatever another run added.
TEST_F(EventsFileTest, AWriteNeverLandsOnWhatAnotherRunWrote) {
    const auto rewrite = [](EventsFileTest& t, int n, EventRecord e) {
        std::fstream out(t.eventsPath(), std::ios::binary | std::ios::in | std::ios::out);
        out.seekp((n - 1) * R);
        const EventRecordBytes bytes = encodeEventRecord(e);
        out.write(reinterpret_cast<const char*>(bytes.data()), R);
    };
    EventRecord deletedThree = sampleEvent(1, "Three", 3, 7, 1992);
    deletedThree.status = 'd';
    struct Case {
        const char* what;
        bool append;  // else a rewrite of record 3
        std::function<void(EventsFileTest&)> otherRun;  // between the read and the write
        RecordWrite write;
        std::int32_t appendedAt;  // the record an append went to
        EventRecord found;        // what a refused rewrite found
    };
    const EventRecord changed = sampleEvent(1, "Changed", 3, 7, 1992);
    const Case cases[] = {
        {"record 3 changed", false, [&](EventsFileTest& t) { rewrite(t, 3, changed); },
         RecordWrite::ChangedByAnotherRun, 0, changed},
        {"record 3 deleted", false, [&](EventsFileTest& t) { rewrite(t, 3, deletedThree); },
         RecordWrite::ChangedByAnotherRun, 0, deletedThree},
        {"record 3 cut off", false,
         [](EventsFileTest& t) { std::filesystem::resize_file(t.eventsPath(), 2 * R + 100); },
         RecordWrite::ChangedByAnotherRun, 0, {}},
        {"a record added", true, [&](EventsFileTest& t) { rewrite(t, 4, sampleEvent(1, "From host A", 4, 1, 1993)); },
         RecordWrite::Written, 5, {}},
        {"a fragment added", true,
         [](EventsFileTest& t) { std::filesystem::resize_file(t.eventsPath(), 3 * R + 100); }, RecordWrite::Written,
         4, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeThree();
        EventsFile run(platform, "tlxse.db2");  // every case is a run of its own
        run.open();
        run.readEventRecord(3);
        ASSERT_EQ(run.appendPosition(), 4);
        c.otherRun(*this);
        const std::string before = fileBytes();
        const EventRecord mine = sampleEvent(1, "From host B", 5, 5, 1995);
        if (c.append) {
            const AppendResult appended = run.appendEventRecord(mine);
            EXPECT_EQ(appended.write, c.write);
            EXPECT_EQ(appended.recordNo, c.appendedAt);
            EXPECT_EQ(fileBytes().substr(0, static_cast<std::size_t>(c.appendedAt - 1) * EventRecordSize),
                      before.substr(0, static_cast<std::size_t>(c.appendedAt - 1) * EventRecordSize));
            EXPECT_EQ(recordInFile(c.appendedAt), mine);
        } else {
            const RewriteResult rewritten = run.rewriteEventRecord(3, mine);
            EXPECT_EQ(rewritten.write, c.write);
            if (c.found.participantNo != 0) EXPECT_EQ(rewritten.found, c.found);
            else EXPECT_EQ(rewritten.found.status, 'd') << "a record cut short reads as deleted";
            EXPECT_EQ(fileBytes(), before);
        }
    }
}

// Runs of the program only ever add to the file: one cut shorter than this
// run found it lost records this run holds, and the run ends rather than
// write anything.
TEST_F(EventsFileTest, AFileCutShortEndsTheRunAtTheNextAppend) {
    std::filesystem::create_directories(dir.path() / "b");
    product::writeEventsFile(platform.pathOf("b:\\tlxse.db2"),
                             {sampleEvent(1, "One", 1, 5, 1990), sampleEvent(1, "Two", 2, 6, 1991)});
    EventsFile onDrive(platform, "b:\\tlxse.db2");
    onDrive.open();
    ASSERT_EQ(onDrive.appendPosition(), 3);
    std::filesystem::resize_file(platform.pathOf("b:\\tlxse.db2"), R);
    FatalFailure end = expectProgramEnd([&] { onDrive.appendEventRecord(sampleEvent(1, "From host B", 5, 5, 1995)); });
    // The name in the report follows the drive rule.
    EXPECT_EQ(end.report, "The events file b:\\tlxse.db2 was changed by another run");
    EXPECT_EQ(std::filesystem::file_size(platform.pathOf("b:\\tlxse.db2")), static_cast<std::uintmax_t>(R));
}

// A peek shows the record as the file holds it now and leaves what a write
// expects as it was: a record another run changed after this run read it
// is still refused, and a record this run never read is no place to write.
TEST_F(EventsFileTest, APeekIsNotNotedAsSeen) {
    writeThree();
    file.open();
    file.readEventRecord(3);
    ASSERT_EQ(file.appendPosition(), 4);
    const EventRecord changed = sampleEvent(1, "Changed", 3, 7, 1992);
    {
        std::fstream out(eventsPath(), std::ios::binary | std::ios::in | std::ios::out);
        out.seekp(2 * R);
        const EventRecordBytes bytes = encodeEventRecord(changed);
        out.write(reinterpret_cast<const char*>(bytes.data()), R);
    }
    const int before = platform.fileOperations();
    EXPECT_EQ(file.peekEventRecord(3), changed);
    EXPECT_EQ(file.peekEventRecord(2), sampleEvent(2, "Two", 2, 6, 1991));
    EXPECT_EQ(platform.fileOperations() - before, 2);
    const std::string bytes = fileBytes();
    for (RecordNo recordNo : {RecordNo{3}, RecordNo{2}}) {
        SCOPED_TRACE("record " + std::to_string(recordNo));
        EXPECT_EQ(file.rewriteEventRecord(recordNo, sampleEvent(1, "From host B", 5, 5, 1995)).write,
                  RecordWrite::ChangedByAnotherRun);
        EXPECT_EQ(fileBytes(), bytes);
    }
    // Cut short, as a read finds it: deleted.
    std::filesystem::resize_file(eventsPath(), 2 * R + 300);
    EXPECT_EQ(file.peekEventRecord(3).value().status, 'd');
}

// What this run wrote itself is what it expects next: saving one record
// again and again, and appending one after another, needs no new read.
TEST_F(EventsFileTest, ItsOwnWritesAreExpected) {
    writeThree();
    file.open();
    file.readEventRecord(3);
    ASSERT_EQ(file.appendPosition(), 4);
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(file.rewriteEventRecord(3, sampleEvent(1, "Again " + std::to_string(round), 3, 7, 1992)).write,
                  RecordWrite::Written);
        EXPECT_EQ(file.appendEventRecord(sampleEvent(1, "Added " + std::to_string(round), 1, 1, 1999)).recordNo,
                  4 + round);
        EXPECT_EQ(file.rewriteEventRecord(static_cast<RecordNo>(4 + round), sampleEvent(1, "Again " + std::to_string(round), 1, 1, 1999))
                      .write,
                  RecordWrite::Written);
    }
    EXPECT_EQ(std::filesystem::file_size(eventsPath()), 6 * EventRecordSize);
    EXPECT_EQ(recordInFile(3).eventName.trimmed(), "Again 2");
    EXPECT_EQ(recordInFile(6).eventName.trimmed(), "Again 2");
}

// Record numbers are 16-bit: no record is written where none could name it.
TEST_F(EventsFileTest, NoRecordIsWrittenBeyondTheLastRecordNumber) {
    writeEvents({});
    file.open();
    const EventRecord lost = sampleEvent(1, "Lost", 1, 1, 1999);
    // A number below 1 names no record (one past MaxRecordNo is no RecordNo).
    for (RecordNo recordNo : {RecordNo{0}, RecordNo{-1}}) {
        FatalFailure end = expectProgramEnd([&] { file.rewriteEventRecord(recordNo, lost); });
        EXPECT_EQ(end.report, "No record " + std::to_string(recordNo) + " in the events file tlxse.db2");
        EXPECT_EQ(std::filesystem::file_size(eventsPath()), 0u) << "record " << recordNo;
    }
    std::filesystem::resize_file(eventsPath(), static_cast<std::uintmax_t>(MaxRecordNo * R));
    EXPECT_EQ(file.appendEventRecord(lost).write, RecordWrite::NoRecordNumberLeft);
    EXPECT_EQ(std::filesystem::file_size(eventsPath()), static_cast<std::uintmax_t>(MaxRecordNo * R));
}

}  // namespace
}  // namespace se
