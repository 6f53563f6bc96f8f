// Two runs on one events file at the same moment, whatever their locks for
// the run: a record's bytes stay locked from the check of a save to its
// write, so that no other run's save lands in between; and a reader (an
// export, the results box, the form showing an event) never takes a record
// that was never written, the front of one save and the back of another,
// while a run of the form saves it again and again.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "store/events_file.h"
#include "store/first_events.h"
#include "store/stored_events_reader.h"
#include "store_test_support.h"

namespace se {
namespace {

using product::sampleEvent;
using test::TempDir;

constexpr std::int64_t R = static_cast<std::int64_t>(EventRecordSize);

// Every lock for the run is granted, as where such locks are not shared;
// byte-range locks are the real file's, or, with noRangeLocks, none at all,
// as on a file system that keeps none.
class UnsharedPlatform : public VirtualPlatform {
public:
    UnsharedPlatform(std::filesystem::path root, bool noRangeLocks = false)
        : VirtualPlatform(std::move(root)), noRangeLocks_(noRangeLocks) {}
    Result<FileLock> lockFile(FileHandle) override { return FileLock::Taken; }
    RangeLock lockRange(FileHandle file, std::int64_t offset, std::int64_t length, RangeLockKind kind,
                        std::chrono::milliseconds patience) override {
        if (noRangeLocks_) return RangeLock::Unavailable;
        return VirtualPlatform::lockRange(file, offset, length, kind, std::min(patience, patienceCap));
    }
    // How long a lock is waited for at most, whatever the caller's patience.
    std::chrono::milliseconds patienceCap{std::chrono::hours(1)};
    // Runs once at the next read or length of a file, before it.
    std::function<void()> atNextAccess;
    Result<std::size_t> readAt(FileHandle file, std::int64_t offset, void* buffer, std::size_t size) override {
        if (atNextAccess) std::exchange(atNextAccess, {})();
        return VirtualPlatform::readAt(file, offset, buffer, size);
    }
    Result<std::int64_t> fileLength(FileHandle file) override {
        if (atNextAccess) std::exchange(atNextAccess, {})();
        return VirtualPlatform::fileLength(file);
    }

private:
    bool noRangeLocks_;
};

std::vector<EventRecord> tenEvents() {
    std::vector<EventRecord> events;
    for (int n = 1; n <= 10; ++n) events.push_back(sampleEvent(1, "Event " + std::to_string(n), 1, n, 1990));
    return events;
}

// While one run is between the check of a save and its write, another
// run can take no lock on the bytes: neither a writer's nor a reader's.
TEST(ConcurrentWrites, ARecordStaysLockedFromTheCheckOfASaveToItsWrite) {
    TempDir dir;
    product::writeEventsFile(dir.path() / "tlxse.db2", tenEvents());
    UnsharedPlatform first(dir.path());
    UnsharedPlatform second(dir.path());
    EventsFile saving(first, "tlxse.db2");
    saving.open();
    saving.readEventRecord(8);
    const OpenFile other(second, *second.openRecordFile("tlxse.db2", RecordAccess::ReadWrite));

    struct Tried {
        RangeLock writer = RangeLock::Taken;
        RangeLock reader = RangeLock::Taken;
    };
    const auto tryLocks = [&](std::int64_t offset, Tried& tried) {
        tried.writer = second.lockRange(other.handle(), offset, R, RangeLockKind::Exclusive, {});
        tried.reader = second.lockRange(other.handle(), offset, R, RangeLockKind::Shared, {});
    };

    Tried atRewrite;
    first.atNextAccess = [&] { tryLocks(7 * R, atRewrite); };
    ASSERT_EQ(saving.rewriteEventRecord(8, sampleEvent(1, "Saved", 1, 8, 1990)).write, RecordWrite::Written);
    EXPECT_EQ(atRewrite.writer, RangeLock::Busy);
    EXPECT_EQ(atRewrite.reader, RangeLock::Busy);

    Tried atAppend;
    first.atNextAccess = [&] { tryLocks(10 * R, atAppend); };
    ASSERT_EQ(saving.appendEventRecord(sampleEvent(1, "Added", 2, 1, 1990)).recordNo, 11);
    EXPECT_EQ(atAppend.writer, RangeLock::Busy);
    EXPECT_EQ(atAppend.reader, RangeLock::Busy);

    // Once the write is done the bytes are free again.
    Tried after;
    tryLocks(7 * R, after);
    EXPECT_EQ(after.writer, RangeLock::Taken);
}

// A writer that holds the bytes for longer than a save waits leaves the
// save undone, and the form keeps the event to be saved again.
TEST(ConcurrentWrites, ASaveThatFindsItsBytesHeldTooLongWritesNothing) {
    TempDir dir;
    product::writeEventsFile(dir.path() / "tlxse.db2", tenEvents());
    UnsharedPlatform first(dir.path());
    first.patienceCap = std::chrono::milliseconds{50};
    EventsFile saving(first, "tlxse.db2");
    saving.open();
    saving.readEventRecord(8);

    UnsharedPlatform second(dir.path());
    const OpenFile other(second, *second.openRecordFile("tlxse.db2", RecordAccess::ReadWrite));
    ASSERT_EQ(second.lockRange(other.handle(), 7 * R, R, RangeLockKind::Shared, {}), RangeLock::Taken);
    const std::string before = test::readBytes(dir.path() / "tlxse.db2");
    EXPECT_EQ(saving.rewriteEventRecord(8, sampleEvent(1, "Saved", 1, 8, 1990)).write, RecordWrite::Busy);
    EXPECT_EQ(saving.appendEventRecord(sampleEvent(1, "Added", 2, 1, 1990)).write, RecordWrite::Busy);
    EXPECT_EQ(test::readBytes(dir.path() / "tlxse.db2"), before);
}

// A writer stopped with half a record written, its bytes locked for longer
// than any reader waits: where locks work, no reader reads without its
// lock, and so none takes the half-written record; each is told the file
// is busy instead, and reads nothing.
TEST(ConcurrentWrites, AReaderThatCannotHaveItsLockReadsNothing) {
    TempDir dir;
    product::writeEventsFile(dir.path() / "tlxse.db2", tenEvents());
    UnsharedPlatform writerPlatform(dir.path());
    const OpenFile writer(writerPlatform, *writerPlatform.openRecordFile("tlxse.db2", RecordAccess::ReadWrite));
    ASSERT_EQ(writerPlatform.lockRange(writer.handle(), 7 * R, R, RangeLockKind::Exclusive, {}), RangeLock::Taken);
    const EventRecordBytes half = encodeEventRecord(sampleEvent(1, "Never written", 1, 8, 1990));
    ASSERT_TRUE(writerPlatform.writeAt(writer.handle(), 7 * R, half.data(), EventRecordSize / 2));

    UnsharedPlatform readerPlatform(dir.path());
    readerPlatform.patienceCap = std::chrono::milliseconds{50};
    EventsFile form(readerPlatform, "tlxse.db2");
    form.open();
    EXPECT_EQ(form.readEventRecord(8), std::nullopt);
    EXPECT_EQ(form.peekEventRecord(8), std::nullopt);
    EXPECT_EQ(form.readEventRecord(7), sampleEvent(1, "Event 7", 1, 7, 1990)) << "other records are free";
    EXPECT_FALSE(loadFirstEvents(form, 1).has_value());
    EXPECT_FALSE(tryReadStoredEvents(readerPlatform, "tlxse.db2", 1, std::chrono::milliseconds{50}).has_value());
    try {
        readStoredEvents(readerPlatform, "tlxse.db2", 1);
        ADD_FAILURE() << "the reader read";
    } catch (const FatalFailure& end) {
        EXPECT_EQ(end.report, "The events file tlxse.db2 is busy: try again");
    }

    // Where the file's system keeps no such locks, the reads that agree
    // are all there is.
    UnsharedPlatform noLocks(dir.path(), true);
    EventsFile unlocked(noLocks, "tlxse.db2");
    unlocked.open();
    ASSERT_NE(unlocked.readEventRecord(8), std::nullopt);
}

// Two versions of record 8, which crosses a 4 KiB page of the file: each
// differs from the other in its first and in its last bytes.
EventRecord version(char which) {
    EventRecord e = sampleEvent(1, std::string(40, which), 1, 8, 1990);
    e.comment4 = std::string(60, which);
    return e;
}

// Record 8 saved again and again by another run while this one reads it in
// every way a reader does, reads counted until the writer is done. A read
// that is neither version is a record that was never written.
struct TornReads {
    int reads = 0;
    int mixed = 0;
};

TornReads readBesideASavingRun(bool noRangeLocks, int saves, std::chrono::microseconds pauseBetweenSaves) {
    TempDir dir;
    product::writeEventsFile(dir.path() / "tlxse.db2", tenEvents());
    UnsharedPlatform writerPlatform(dir.path(), noRangeLocks);
    EventsFile writer(writerPlatform, "tlxse.db2");
    writer.open();
    writer.readEventRecord(8);
    const EventRecord x = version('x');
    const EventRecord y = version('y');
    if (writer.rewriteEventRecord(8, x).write != RecordWrite::Written) {
        ADD_FAILURE() << "the first save was not written";
        return {};
    }

    std::atomic<bool> done = false;
    std::thread writing([&] {
        for (int n = 0; n < saves; ++n) {
            if (writer.rewriteEventRecord(8, n % 2 == 0 ? y : x).write != RecordWrite::Written) break;
            if (pauseBetweenSaves.count() > 0) std::this_thread::sleep_for(pauseBetweenSaves);
        }
        done = true;
    });

    TornReads counted;
    UnsharedPlatform readerPlatform(dir.path(), noRangeLocks);
    EventsFile form(readerPlatform, "tlxse.db2");
    form.open();
    const auto count = [&](const std::optional<EventRecord>& read) {
        ++counted.reads;
        if (read != x && read != y) ++counted.mixed;
    };
    // Bounded in count as well as by the writer's end.
    for (int round = 0; round < 100000 && !done; ++round) {
        for (const StoredEvent& stored : readStoredEvents(readerPlatform, "tlxse.db2", 1).records)
            if (stored.recordNo == 8) count(stored.event);
        count(form.peekEventRecord(8));
        count(form.readEventRecord(8));
    }
    writing.join();
    return counted;
}

TEST(ConcurrentWrites, NoReaderTakesARecordThatWasNeverWritten) {
    const TornReads locked = readBesideASavingRun(false, 20000, std::chrono::microseconds{0});
    EXPECT_GT(locked.reads, 0);
    EXPECT_EQ(locked.mixed, 0) << "of " << locked.reads << " reads";

    // Where the file system keeps no byte-range locks, two reads in a row,
    // some milliseconds apart, that agree stand for the record: a save is
    // done by the second read. (A writer held up inside its one write for
    // longer could still be taken half done; a run of the form saves one
    // event at a time, with the " Saving " notice after each.)
    const TornReads unlocked = readBesideASavingRun(true, 200, std::chrono::microseconds{2000});
    EXPECT_GT(unlocked.reads, 0);
    EXPECT_EQ(unlocked.mixed, 0) << "of " << unlocked.reads << " reads";
    std::cout << "[ figures  ] " << locked.reads << " reads beside a saving run under locks, " << unlocked.reads
              << " without\n";
}

}  // namespace
}  // namespace se
