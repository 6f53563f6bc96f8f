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
    const EventRecord three = file.readEventRecord(3);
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
    file.writeEventRecord(3, again);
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
    file.writeEventRecord(4, four);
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
    const EventRecord cut = file.readEventRecord(3);
    EXPECT_EQ(cut.status, 'd');
    EXPECT_EQ(cut.eventName.trimmed(), "Three");
    EXPECT_EQ(file.readEventRecord(2).status, 'a');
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
        run.writeEventRecord(run.appendPosition(), added);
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
        int recordNo;
        int failing;  // the operation of the write that fails
        const char* report;
    };
    const Case cases[] = {
        {1, 1, "Cannot read the events file tlxse.db2: Input/output error"},
        {1, 2, "Cannot write the events file tlxse.db2: Input/output error"},
        {4, 1, "Cannot read the length of the events file tlxse.db2: Input/output error"},
        {4, 2, "Cannot write the events file tlxse.db2: Input/output error"},
    };
    writeThree();
    const std::string before = fileBytes();
    file.open();
    file.readEventRecord(1);
    ASSERT_EQ(file.appendPosition(), 4);
    const EventRecord lost = sampleEvent(1, "Lost", 1, 1, 1999);
    for (const Case& c : cases) {
        SCOPED_TRACE("record " + std::to_string(c.recordNo) + ", operation " + std::to_string(c.failing));
        platform.failFileOperation(c.failing);
        FatalFailure end = expectProgramEnd([&] { file.writeEventRecord(c.recordNo, lost); });
        EXPECT_EQ(end.report, c.report);
        EXPECT_EQ(fileBytes(), before);
    }
}

// Without a shared lock another run may write the file between this run's
// read and its write. A write never lands on a record this run did not
// expect: a record changed since this run read it, or an append where the
// file no longer ends, is not written, and the run ends with a report.
TEST_F(EventsFileTest, AWriteOverWhatAnotherRunWroteIsRefused) {
    struct Case {
        const char* what;
        int recordNo;                                   // the write of this run
        std::function<void(EventsFileTest&)> otherRun;  // between the read and the write
    };
    auto rewrite = [](EventsFileTest& t, int n, EventRecord e) {
        std::fstream out(t.eventsPath(), std::ios::binary | std::ios::in | std::ios::out);
        out.seekp((n - 1) * R);
        const EventRecordBytes bytes = encodeEventRecord(e);
        out.write(reinterpret_cast<const char*>(bytes.data()), R);
    };
    const Case cases[] = {
        {"record 3 changed", 3, [&](EventsFileTest& t) { rewrite(t, 3, sampleEvent(1, "Changed", 3, 7, 1992)); }},
        {"record 3 deleted", 3,
         [&](EventsFileTest& t) {
             EventRecord deleted = sampleEvent(1, "Three", 3, 7, 1992);
             deleted.status = 'd';
             rewrite(t, 3, deleted);
         }},
        {"record 3 cut off", 3, [](EventsFileTest& t) { std::filesystem::resize_file(t.eventsPath(), 2 * R); }},
        {"a record added", 4,
         [&](EventsFileTest& t) { rewrite(t, 4, sampleEvent(1, "From host A", 4, 1, 1993)); }},
        {"a fragment added", 4,
         [](EventsFileTest& t) { std::filesystem::resize_file(t.eventsPath(), 3 * R + 100); }},
        {"the file cut short", 4, [](EventsFileTest& t) { std::filesystem::resize_file(t.eventsPath(), 2 * R); }},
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
        FatalFailure end =
            expectProgramEnd([&] { run.writeEventRecord(c.recordNo, sampleEvent(1, "From host B", 5, 5, 1995)); });
        EXPECT_EQ(end.report, "The events file tlxse.db2 was changed by another run");
        EXPECT_EQ(fileBytes(), before);
    }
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
    for (int recordNo : {3, 2}) {
        SCOPED_TRACE("record " + std::to_string(recordNo));
        FatalFailure end =
            expectProgramEnd([&] { file.writeEventRecord(recordNo, sampleEvent(1, "From host B", 5, 5, 1995)); });
        EXPECT_EQ(end.report, "The events file tlxse.db2 was changed by another run");
        EXPECT_EQ(fileBytes(), bytes);
    }
    // Cut short, as a read finds it: deleted.
    std::filesystem::resize_file(eventsPath(), 2 * R + 300);
    EXPECT_EQ(file.peekEventRecord(3).status, 'd');
}

// The name in the report follows the drive rule.
TEST_F(EventsFileTest, TheChangedFileIsNamedByTheDriveRule) {
    std::filesystem::create_directories(dir.path() / "b");
    EventsFile onDrive(platform, "b:\\tlxse.db2");
    onDrive.open();
    ASSERT_EQ(onDrive.appendPosition(), 1);
    std::filesystem::resize_file(platform.pathOf("b:\\tlxse.db2"), R);
    FatalFailure end = expectProgramEnd([&] { onDrive.writeEventRecord(1, sampleEvent(1, "From host B", 5, 5, 1995)); });
    EXPECT_EQ(end.report, "The events file b:\\tlxse.db2 was changed by another run");
}

// What this run wrote itself is what it expects next: saving one record
// again and again, and appending one after another, needs no new read.
TEST_F(EventsFileTest, ItsOwnWritesAreExpected) {
    writeThree();
    file.open();
    file.readEventRecord(3);
    ASSERT_EQ(file.appendPosition(), 4);
    for (int round = 0; round < 3; ++round) {
        file.writeEventRecord(3, sampleEvent(1, "Again " + std::to_string(round), 3, 7, 1992));
        file.writeEventRecord(4 + round, sampleEvent(1, "Added " + std::to_string(round), 1, 1, 1999));
    }
    EXPECT_EQ(std::filesystem::file_size(eventsPath()), 6 * EventRecordSize);
    EXPECT_EQ(recordInFile(3).eventName.trimmed(), "Again 2");
    EXPECT_EQ(recordInFile(6).eventName.trimmed(), "Added 2");
}

// Record numbers are 16-bit: no record is written where none could name it.
TEST_F(EventsFileTest, NoRecordIsWrittenBeyondTheLastRecordNumber) {
    writeEvents({});
    file.open();
    const EventRecord lost = sampleEvent(1, "Lost", 1, 1, 1999);
    for (int recordNo : {0, MaxRecordNo + 1}) {
        FatalFailure end = expectProgramEnd([&] { file.writeEventRecord(recordNo, lost); });
        EXPECT_EQ(end.report, "No record " + std::to_string(recordNo) + " in the events file tlxse.db2");
        EXPECT_EQ(std::filesystem::file_size(eventsPath()), 0u) << "record " << recordNo;
    }
}

}  // namespace
}  // namespace se
