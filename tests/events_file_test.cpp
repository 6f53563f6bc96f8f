// The special-events file: whole records by number, one read or write call
// each, the append position, and the fatal end of every failure.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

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

TEST_F(EventsFileTest, RewritesOnlyItsOwnRecordWithOneWriteCall) {
    writeThree();
    const std::string before = fileBytes();
    file.open();
    const EventRecord again = sampleEvent(1, "Three again", 4, 8, 1993);
    const int operations = platform.fileOperations();
    file.writeEventRecord(3, again);
    EXPECT_EQ(platform.fileOperations() - operations, 1);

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
        file.open();
        ASSERT_EQ(file.appendPosition(), 3);
        const EventRecord added = sampleEvent(1, "New", 5, 9, 1994);
        file.writeEventRecord(file.appendPosition(), added);
        EXPECT_EQ(std::filesystem::file_size(eventsPath()), 3 * EventRecordSize);
        EXPECT_EQ(fileBytes().substr(0, 2 * EventRecordSize), whole);
        EXPECT_EQ(recordInFile(3), added);
        file.close();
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
    EXPECT_EQ(end.report, "Cannot lock the events file tlxse.db2");
}

TEST_F(EventsFileTest, AFailedOpenEndsTheProgram) {
    platform.failFileOperation(1);
    FatalFailure end = expectProgramEnd([&] { file.open(); });
    EXPECT_EQ(end.report, "Cannot open the events file tlxse.db2");
}

TEST_F(EventsFileTest, AFailedReadOrLengthEndsTheProgram) {
    writeThree();
    file.open();
    platform.failFileOperation(1);
    EXPECT_EQ(expectProgramEnd([&] { file.readEventRecord(1); }).report, "Cannot read the events file tlxse.db2");
    platform.failFileOperation(1);
    EXPECT_EQ(expectProgramEnd([&] { file.length(); }).report,
              "Cannot read the length of the events file tlxse.db2");
}

TEST_F(EventsFileTest, AFailedWriteEndsTheProgramAndLeavesTheFileAsItWas) {
    writeThree();
    const std::string before = fileBytes();
    file.open();
    const EventRecord lost = sampleEvent(1, "Lost", 1, 1, 1999);
    for (int recordNo : {1, 4}) {
        platform.failFileOperation(1);
        FatalFailure end = expectProgramEnd([&] { file.writeEventRecord(recordNo, lost); });
        EXPECT_EQ(end.report, "Cannot write the events file tlxse.db2") << "record " << recordNo;
        EXPECT_EQ(fileBytes(), before) << "record " << recordNo;
    }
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
