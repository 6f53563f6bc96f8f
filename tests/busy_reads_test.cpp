// The form beside a writer that holds a record's lock for longer than a
// reader waits, with half a new version written: no command reads that
// record without its lock, so none shows the half-written version. F8 and
// the results box say the file is busy and leave the form as it was; a
// pick in the schedule shows the event as this run last read it, with the
// same message.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "store_test_support.h"

namespace se {
namespace {

using namespace test::keys;
using product::sampleEvent;

constexpr std::int64_t R = static_cast<std::int64_t>(EventRecordSize);

// A reader's wait is cut to a few milliseconds, so that a test does not
// wait the seconds a run waits.
class ShortPatiencePlatform : public test::RecordingPlatform {
public:
    using RecordingPlatform::RecordingPlatform;
    RangeLock lockRange(FileHandle file, std::int64_t offset, std::int64_t length, RangeLockKind kind,
                        std::chrono::milliseconds patience) override {
        return VirtualPlatform::lockRange(file, offset, length, kind, std::min(patience, std::chrono::milliseconds{20}));
    }
};

TEST(BusyReads, TheFormNeverShowsAHalfWrittenRecord) {
    const std::string busy = "The events file is busy: try again";
    struct Row {
        const char* what;
        std::vector<Key> keys;
        const char* shownName;  // on the form afterwards
        bool busyShown;
    };
    const Row rows[] = {
        {"F8 to the held event", {F8}, "Event 1", true},
        {"the results box", {F6}, "Event 1", true},
        {"a pick of the held event", {CtrlF4, Tab, Down, Enter}, "Event 2", true},
        {"F8 twice, as far as the held event", {F8, F8}, "Event 1", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        test::FormBenchOn<ShortPatiencePlatform> f;
        f.writeEvents({sampleEvent(1, "Event 1", 1, 1, 1990), sampleEvent(1, "Event 2", 1, 2, 1990),
                       sampleEvent(1, "Event 3", 1, 3, 1990)});
        f.load();

        // The writer: another open of the file, record 2's bytes locked,
        // the first half of a new version written.
        VirtualPlatform writerPlatform(f.dir.path());
        const OpenFile writer(writerPlatform, *writerPlatform.openRecordFile("tlxse.db2", RecordAccess::ReadWrite));
        ASSERT_EQ(writerPlatform.lockRange(writer.handle(), R, R, RangeLockKind::Exclusive, {}), RangeLock::Taken);
        const EventRecordBytes half = encodeEventRecord(sampleEvent(1, "Never written", 1, 2, 1990));
        ASSERT_TRUE(writerPlatform.writeAt(writer.handle(), R, half.data(), EventRecordSize / 2));

        EXPECT_FALSE(f.runKeys(row.keys));
        EXPECT_EQ(test::cellsUtf8(f.platform, 6, 16, 65), fitText(row.shownName, 50));
        const std::string messageRow = test::cellsUtf8(f.platform, 4, 1, 80);
        EXPECT_EQ(messageRow.find(busy) != std::string::npos, row.busyShown) << messageRow;
        for (int r = 1; r <= 25; ++r)
            EXPECT_EQ(test::cellsUtf8(f.platform, r, 1, 80).find("Never written"), std::string::npos) << "row " << r;
    }
}

}  // namespace
}  // namespace se
