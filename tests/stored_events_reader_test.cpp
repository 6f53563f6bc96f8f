// The events file read as it lies, for a run that only looks at it.
#include "store/stored_events_reader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "store/first_events.h"
#include "store_test_support.h"

namespace se {
namespace {

using test::TempDir;

// Notes how each record file is opened, and hands out at most
// readLimit bytes a read, as a read may end anywhere.
class NotingPlatform : public VirtualPlatform {
public:
    using VirtualPlatform::VirtualPlatform;
    Result<FileHandle> openRecordFile(const std::string& name, RecordAccess access) override {
        accesses.push_back(access);
        return VirtualPlatform::openRecordFile(name, access);
    }
    Result<std::size_t> readAt(FileHandle file, std::int64_t offset, void* buffer, std::size_t size) override {
        return VirtualPlatform::readAt(file, offset, buffer, std::min(size, readLimit));
    }
    std::vector<RecordAccess> accesses;
    std::size_t readLimit = 1 << 20;
};

struct Numbered {
    std::int16_t recordNo;
    std::string name;
    char status;
    std::int16_t participantNo;
    bool operator==(const Numbered&) const = default;
};

std::vector<Numbered> numbered(const std::vector<StoredEvent>& records) {
    std::vector<Numbered> out;
    for (const StoredEvent& r : records)
        out.push_back({r.recordNo, std::string(r.event.eventName.trimmed()), r.event.status, r.event.participantNo});
    return out;
}

std::vector<EventRecord> mixedEvents() {
    EventRecord deleted = product::sampleEvent(1, "Deleted", 1, 2, 2026);
    deleted.status = 'd';
    return {product::sampleEvent(1, "First", 5, 1, 2026), deleted, product::sampleEvent(2, "Other's", 3, 1, 2026),
            product::sampleEvent(1, "Fourth", 1, 1, 2026)};
}

const std::vector<Numbered> MixedNumbered = {
    {1, "First", 'a', 1}, {2, "Deleted", 'd', 1}, {3, "Other's", 'a', 2}, {4, "Fourth", 'a', 1}};

TEST(StoredEventsReader, EveryWholeRecordInRecordOrder) {
    TempDir dir;
    NotingPlatform platform(dir.path());
    product::writeEventsFile(platform.pathOf("tlxse.db2"), mixedEvents());
    const std::vector<StoredEvent> records = readStoredEvents(platform, "tlxse.db2").records;
    EXPECT_EQ(numbered(records), MixedNumbered);
    EXPECT_EQ(records[0].event, mixedEvents()[0]);
}

// Asked for one participant's active records, the reader hands back only
// those, with their own record numbers; the records around them, which are
// not decoded, leave them whole.
TEST(StoredEventsReader, TheActiveRecordsOfOneParticipant) {
    TempDir dir;
    NotingPlatform platform(dir.path());
    product::writeEventsFile(platform.pathOf("tlxse.db2"), mixedEvents());
    const std::vector<StoredEvent> mine = readStoredEvents(platform, "tlxse.db2", std::int16_t{1}).records;
    EXPECT_EQ(numbered(mine), (std::vector<Numbered>{{1, "First", 'a', 1}, {4, "Fourth", 'a', 1}}));
    ASSERT_EQ(mine.size(), 2u);
    EXPECT_EQ(mine[1].event, mixedEvents()[3]);
    EXPECT_EQ(numbered(readStoredEvents(platform, "tlxse.db2", std::int16_t{2}).records),
              (std::vector<Numbered>{{3, "Other's", 'a', 2}}));
    EXPECT_TRUE(readStoredEvents(platform, "tlxse.db2", std::int16_t{3}).records.empty());
}

// Asked for one participant, the reader gives the events the form loads,
// the first 50 active ones in record order, and counts the active ones after
// them: the same events the form's loading and the sync's find.
TEST(StoredEventsReader, TheParticipantsFirst50AsTheFormLoadsThem) {
    TempDir dir;
    NotingPlatform platform(dir.path());
    std::vector<EventRecord> events;
    for (int n = 1; n <= 53; ++n) {
        EventRecord event = product::sampleEvent(n % 4 == 0 ? 2 : 1, "Event " + std::to_string(n), 1, 1, 2026);
        if (n == 7) event.status = 'd';
        events.push_back(event);
    }
    product::writeEventsFile(platform.pathOf("tlxse.db2"), events);

    // 53 records: 13 of participant 2, one deleted, 39 active of participant
    // 1, all of them among the first 50.
    const StoredEvents few = readStoredEvents(platform, "tlxse.db2", std::int16_t{1});
    EXPECT_EQ(few.records.size(), 39u);
    EXPECT_EQ(few.pastTheFirst50, 0u);

    // 17 more of participant 1: the 50th is the 11th of them.
    for (int n = 54; n <= 70; ++n) events.push_back(product::sampleEvent(1, "Event " + std::to_string(n), 1, 1, 2026));
    product::writeEventsFile(platform.pathOf("tlxse.db2"), events);
    const StoredEvents mine = readStoredEvents(platform, "tlxse.db2", std::int16_t{1});
    ASSERT_EQ(mine.records.size(), 50u);
    EXPECT_EQ(mine.records.back().event.eventName.trimmed(), "Event 64");
    EXPECT_EQ(mine.pastTheFirst50, 6u);

    EventsFile file(platform, "tlxse.db2");
    file.open();
    const std::optional<LoadedEvents> loaded = loadFirstEvents(file, 1);
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(numbered(mine.records), numbered(loaded->events));
    EXPECT_EQ(mine.pastTheFirst50, loaded->pastTheFirst50);
}

// Reads that end inside a record still give every record whole.
TEST(StoredEventsReader, ShortReadsGiveTheSameRecords) {
    for (std::size_t limit : {std::size_t{1}, std::size_t{519}, std::size_t{521}, std::size_t{1000}}) {
        SCOPED_TRACE(limit);
        TempDir dir;
        NotingPlatform platform(dir.path());
        platform.readLimit = limit;
        product::writeEventsFile(platform.pathOf("tlxse.db2"), mixedEvents());
        EXPECT_EQ(numbered(readStoredEvents(platform, "tlxse.db2").records), MixedNumbered);
    }
}

TEST(StoredEventsReader, AFragmentAtTheEndIsNoRecord) {
    TempDir dir;
    NotingPlatform platform(dir.path());
    product::writeEventsFile(platform.pathOf("tlxse.db2"), mixedEvents());
    std::ofstream(platform.pathOf("tlxse.db2"), std::ios::binary | std::ios::app) << std::string("a\x01\x00Half", 7);
    EXPECT_EQ(numbered(readStoredEvents(platform, "tlxse.db2").records), MixedNumbered);
}

// Opened for reading only, never locked; a missing file holds no records
// and is not created.
TEST(StoredEventsReader, OnlyReadsAndNeverCreates) {
    TempDir dir;
    NotingPlatform platform(dir.path());
    EXPECT_TRUE(readStoredEvents(platform, "tlxse.db2").records.empty());
    EXPECT_FALSE(std::filesystem::exists(platform.pathOf("tlxse.db2")));

    product::writeEventsFile(platform.pathOf("tlxse.db2"), mixedEvents());
    EXPECT_EQ(readStoredEvents(platform, "tlxse.db2").records.size(), 4u);
    EXPECT_EQ(platform.accesses, (std::vector<RecordAccess>{RecordAccess::ReadWhenPresent, RecordAccess::ReadWhenPresent}));
    for (const std::string& operation : platform.fileOperationLog()) {
        EXPECT_FALSE(operation.starts_with("lock ")) << operation;
        EXPECT_FALSE(operation.starts_with("write ")) << operation;
    }
}

// No record number names a record past MaxRecordNo: such records are not
// read, only counted, all of them or the participant's active ones.
TEST(StoredEventsReader, RecordsPastTheLastRecordNumberAreCountedNotRead) {
    TempDir dir;
    NotingPlatform platform(dir.path());
    const std::filesystem::path file = platform.pathOf("tlxse.db2");
    std::vector<EventRecord> events(static_cast<std::size_t>(MaxRecordNo) - 1, product::sampleEvent(2, "Other's", 1, 1, 2026));
    events.push_back(product::sampleEvent(1, "Last readable", 1, 1, 2026));
    EventRecord deleted = product::sampleEvent(1, "Deleted", 1, 1, 2026);
    deleted.status = 'd';
    for (const EventRecord& past : {product::sampleEvent(1, "Past 1", 1, 1, 2026), deleted,
                                    product::sampleEvent(2, "Other's past", 1, 1, 2026),
                                    product::sampleEvent(1, "Past 2", 1, 1, 2026)})
        events.push_back(past);
    product::writeEventsFile(file, events);
    std::ofstream(file, std::ios::binary | std::ios::app) << std::string("a\x01\x00Half", 7);

    const StoredEvents all = readStoredEvents(platform, "tlxse.db2");
    ASSERT_EQ(all.records.size(), static_cast<std::size_t>(MaxRecordNo));
    EXPECT_EQ(all.records.back().recordNo, MaxRecordNo);
    EXPECT_EQ(all.pastTheLastRecord, 4);
    const StoredEvents mine = readStoredEvents(platform, "tlxse.db2", std::int16_t{1});
    EXPECT_EQ(numbered(mine.records), (std::vector<Numbered>{{MaxRecordNo, "Last readable", 'a', 1}}));
    EXPECT_EQ(mine.pastTheLastRecord, 2);
    EXPECT_EQ(readStoredEvents(platform, "tlxse.db2", std::int16_t{2}).pastTheLastRecord, 1);

    // A file of more than twice as many records (the fragment gone, the
    // records added blank), in reads that end anywhere.
    platform.readLimit = 1000;
    std::filesystem::resize_file(file, static_cast<std::uintmax_t>(MaxRecordNo + 4) * EventRecordSize);
    std::filesystem::resize_file(file, static_cast<std::uintmax_t>(2 * MaxRecordNo + 3) * EventRecordSize + 7);
    EXPECT_EQ(readStoredEvents(platform, "tlxse.db2").pastTheLastRecord, MaxRecordNo + 3);
    EXPECT_EQ(readStoredEvents(platform, "tlxse.db2", std::int16_t{1}).pastTheLastRecord, 2);
}

TEST(StoredEventsReader, AFailedReadEndsTheRunWithTheReason) {
    TempDir dir;
    NotingPlatform platform(dir.path());
    product::writeEventsFile(platform.pathOf("tlxse.db2"), mixedEvents());
    platform.failFileOperation(3);  // the open and the length succeed, the first read fails
    try {
        readStoredEvents(platform, "tlxse.db2");
        FAIL() << "the failed read went unnoticed";
    } catch (const FatalFailure& failure) {
        EXPECT_EQ(failure.report, "Cannot read the events file tlxse.db2: Input/output error");
    }
}

}  // namespace
}  // namespace se
