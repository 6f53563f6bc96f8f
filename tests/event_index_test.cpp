// Loading the participant's events from the file and keeping the index in
// date order.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <numeric>

#include "store/event_index.h"
#include "store/first_events.h"
#include "store_test_support.h"

namespace se {
namespace {

using product::sampleEvent;

struct EventIndexTest : ::testing::Test, test::FormBench {};

EventRecord blankEventOf(std::int16_t participantNo) {
    EventRecord blank;
    blank.status = 'a';
    blank.participantNo = participantNo;
    return blank;
}

TEST(DateKey, IsYearMonthDayAsOneNumber) {
    EXPECT_EQ(dateKeyOf(1990, 1, 5), 19900105);
    EXPECT_EQ(dateKeyOf(1989, 7, 4), 19890704);
    EXPECT_EQ(dateKeyOf(1989, 12, 31), 19891231);
}

// Only damaged records have such dates; their events stay before the empty
// rows.
TEST(DateKey, ADatePastTheLastKeyIsTheLatestKey) {
    EXPECT_EQ(dateKeyOf(9999, 12, 31), 99991231);
    EXPECT_EQ(dateKeyOf(9999, 99, 98), 99999998);
    EXPECT_EQ(dateKeyOf(9999, 99, 99), LatestDateKey);
    EXPECT_EQ(dateKeyOf(32767, 12, 31), LatestDateKey);
    EXPECT_EQ(dateKeyOf(32767, 32767, 32767), LatestDateKey);
}

// A year past 9999 once sorted its event behind the empty rows, where F8
// never reached it and the first empty row was no longer row n + 1.
TEST_F(EventIndexTest, AnEventWithAYearPastTheLastKeyIsTheLatestEvent) {
    writeEvents({sampleEvent(1, "Year 32767", 1, 1, 32767), sampleEvent(1, "Ordinary", 5, 1, 1990),
                 sampleEvent(1, "Year 9999, month 99", 99, 99, 9999)});
    load();
    EXPECT_EQ(eventRecordNos(), (std::vector<int>{2, 1, 3}));
    EXPECT_EQ(newEventRecordNo(), 4);
}

TEST(EventIndex, ResetEmptiesEveryRow) {
    EventIndex index;
    index.row(7) = indexRowOf(sampleEvent(1, "Seven", 1, 1, 1990), 7);
    resetEventIndex(index);
    for (int r = 1; r <= MaxEvents; ++r) {
        const IndexRow& row = index.row(r);
        EXPECT_EQ(row.status, 'd') << "row " << r;
        EXPECT_EQ(row.dateKey, EmptyDateKey) << "row " << r;
        EXPECT_EQ(row.recordNo, 0) << "row " << r;
        EXPECT_TRUE(row.eventName.isBlank()) << "row " << r;
    }
}

TEST_F(EventIndexTest, AnAbsentFileIsCreatedAndLeavesABlankNewEvent) {
    load();
    EXPECT_TRUE(std::filesystem::exists(eventsPath()));
    EXPECT_TRUE(eventRecordNos().empty());
    EXPECT_EQ(newEventRecordNo(), 1);  // the first saved event becomes record 1
    EXPECT_EQ(store.blankEvent(), blankEventOf(1));
}

TEST_F(EventIndexTest, RowsAreInDateOrderAndEqualDatesKeepTheFileOrder) {
    writeEvents({sampleEvent(1, "First of January", 1, 5, 1990), sampleEvent(1, "New Year's Eve", 12, 31, 1989),
                 sampleEvent(1, "Second of January", 1, 5, 1990)});
    load();
    EXPECT_EQ(eventRecordNos(), (std::vector<int>{2, 1, 3}));
    const IndexRow& first = store.index().row(1);
    EXPECT_EQ(first.status, 'a');
    EXPECT_EQ(first.dateKey, 19891231);
    EXPECT_EQ(first.eventName.trimmed(), "New Year's Eve");
    EXPECT_EQ(store.index().row(2).dateKey, 19900105);
    EXPECT_EQ(newEventRecordNo(), 4);
}

TEST_F(EventIndexTest, OnlyTheParticipantsActiveRecordsAreLoadedAndNothingIsWritten) {
    EventRecord deleted = sampleEvent(1, "Deleted", 3, 1, 1990);
    deleted.status = 'd';
    EventRecord damaged = sampleEvent(1, "Status x", 3, 2, 1990);
    damaged.status = 'x';
    writeEvents({sampleEvent(2, "Other", 1, 1, 1990), sampleEvent(1, "Mine late", 9, 9, 1990), deleted,
                 sampleEvent(3, "Third person", 1, 2, 1990), damaged, sampleEvent(1, "Mine early", 2, 2, 1990),
                 sampleEvent(2, "Other again", 1, 3, 1990)});
    const std::string before = fileBytes();
    load();
    EXPECT_EQ(eventRecordNos(), (std::vector<int>{6, 2}));
    EXPECT_EQ(newEventRecordNo(), 8);  // appended behind every participant's records
    EXPECT_EQ(fileBytes(), before);
}

TEST_F(EventIndexTest, FiftyEventsFillTheIndex) {
    std::vector<EventRecord> events;
    for (int i = 0; i < MaxEvents; ++i) events.push_back(sampleEvent(1, "E", 1 + i % 12, 1 + i, 1990));
    writeEvents(events);
    load();
    EXPECT_EQ(eventRecordNos().size(), 50u);
    EXPECT_EQ(newEventRecordNo(), std::nullopt);
    EXPECT_FALSE(store.indexTakesNewEvent());
}

TEST_F(EventIndexTest, BeyondFiftyEventsTheFirstFiftyInRecordOrderAreLoaded) {
    // Later records carry earlier dates, so a load that went on past 50
    // would show them first.
    std::vector<EventRecord> events;
    for (int i = 0; i < 60; ++i) events.push_back(sampleEvent(1, "E", 1, 1, 2050 - i));
    writeEvents(events);
    load();
    std::vector<int> loaded = eventRecordNos();
    std::sort(loaded.begin(), loaded.end());
    std::vector<int> firstFifty(50);
    std::iota(firstFifty.begin(), firstFifty.end(), 1);
    EXPECT_EQ(loaded, firstFifty);
    EXPECT_EQ(store.index().row(1).recordNo, 50);  // the earliest date among them
}

TEST_F(EventIndexTest, TheFileIsReadInLargeBlocks) {
    std::vector<EventRecord> events(1000, sampleEvent(2, "Someone else's", 1, 1, 1990));
    events.push_back(sampleEvent(1, "Mine", 1, 1, 1990));
    writeEvents(events);
    const int before = platform.fileOperations();
    load();
    // Open, lock, four reads of at most 256 records, the read at the end, the
    // length.
    EXPECT_LE(platform.fileOperations() - before, 8);
    EXPECT_EQ(eventRecordNos(), (std::vector<int>{1001}));
}

TEST_F(EventIndexTest, APartialLastRecordIsNotLoaded) {
    writeEvents({sampleEvent(1, "Whole", 1, 1, 1990), sampleEvent(1, "Cut short", 2, 2, 1990)});
    std::filesystem::resize_file(eventsPath(), EventRecordSize + 400);
    load();
    EXPECT_EQ(eventRecordNos(), (std::vector<int>{1}));
    // The next new record goes over the fragment of record 2.
    EXPECT_EQ(newEventRecordNo(), 2);
}

TEST_F(EventIndexTest, AFailedReadEndsTheProgram) {
    writeEvents({sampleEvent(1, "One", 1, 1, 1990)});
    platform.failFileOperation(3);  // the open and the lock succeed, the first read fails
    try {
        load();
        ADD_FAILURE() << "the program did not end";
    } catch (const FatalFailure& end) {
        EXPECT_EQ(end.report, "Cannot read the events file tlxse.db2: Input/output error");
    }
}

// A file of 32767 records (sparse: all zero bytes, so none is anyone's
// active event), then the participant's event as record 32768.
TEST_F(EventIndexTest, RecordsBeyondTheLastRecordNumberAreNeitherLoadedNorAppended) {
    writeEvents({});
    std::filesystem::resize_file(eventsPath(), static_cast<std::uintmax_t>(MaxRecordNo) * EventRecordSize);
    load();
    EXPECT_EQ(newEventRecordNo(), 0);  // no record number is left for a new event
    EXPECT_FALSE(store.fileTakesNewRecord());

    const EventRecordBytes bytes = encodeEventRecord(sampleEvent(1, "Out of reach", 1, 1, 1990));
    {
        std::ofstream out(eventsPath(), std::ios::binary | std::ios::app);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    load();
    EXPECT_TRUE(eventRecordNos().empty());
    EXPECT_EQ(store.index().row(1).recordNo, 0);
}

// The record numbers of the rows that hold events, in row order.
std::vector<int> recordNosOf(const EventIndex& index) {
    std::vector<int> numbers;
    for (const IndexRow& row : index.rows) {
        if (row.isEvent()) numbers.push_back(row.recordNo);
    }
    return numbers;
}

TEST_F(EventIndexTest, ReorderMovesARowToItsDateAndFindsTheNextFreeRow) {
    writeEvents({sampleEvent(1, "A", 1, 1, 1990), sampleEvent(1, "B", 2, 1, 1990), sampleEvent(1, "C", 3, 1, 1990)});
    load();
    EventIndex index = store.index();
    index.row(1).dateKey = 19900215;  // A now lies between B and C
    index.row(2) = IndexRow{};        // B emptied
    EXPECT_EQ(reorderEventIndex(index), 3);
    EXPECT_EQ(recordNosOf(index), (std::vector<int>{1, 3}));
    EXPECT_EQ(index.row(1).eventName.trimmed(), "A");
    EXPECT_EQ(index.row(2).eventName.trimmed(), "C");
}

TEST(EventIndex, ReorderOfAFullIndexFindsNoFreeRow) {
    EventIndex index;
    for (int r = 1; r <= MaxEvents; ++r) {
        index.row(r) = indexRowOf(sampleEvent(1, "E", 1, MaxEvents + 1 - r, 1990), static_cast<std::int16_t>(r));
    }
    EXPECT_EQ(reorderEventIndex(index), std::nullopt);
    EXPECT_EQ(index.row(1).recordNo, MaxEvents);
    EXPECT_EQ(index.row(MaxEvents).recordNo, 1);
}

// Loading takes the rows in the file's order; the order by date is the
// reorder's.
TEST_F(EventIndexTest, LoadingFillsTheRowsInRecordOrder) {
    writeEvents({sampleEvent(1, "Late", 9, 9, 1990), sampleEvent(2, "Not mine", 1, 1, 1990),
                 sampleEvent(1, "Early", 1, 1, 1990)});
    EventsFile file(platform, "tlxse.db2");
    file.open();
    EventIndex index;
    resetEventIndex(index);
    const std::optional<LoadedEvents> loaded = loadFirstEvents(file, 1);
    ASSERT_TRUE(loaded.has_value());
    loadEventIndex(index, loaded->events);
    EXPECT_EQ(recordNosOf(index), (std::vector<int>{1, 3}));
    EXPECT_FALSE(index.row(3).isEvent());
}

}  // namespace
}  // namespace se
