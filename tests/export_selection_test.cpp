#include "export/export_selection.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "export_test_support.h"

namespace se {
namespace {

using test::storedEvent;

const std::chrono::year_month_day Today = test::dateOf(2026, 4, 5);

std::vector<int> recordNos(const std::vector<StoredEvent>& events) {
    std::vector<int> numbers;
    for (const StoredEvent& e : events) numbers.push_back(e.recordNo);
    return numbers;
}

// Records 1 to 8 of a file shared with participant 2; today is 2026-04-05.
std::vector<StoredEvent> mixedFile() {
    return {
        storedEvent(1, "Deleted", 2026, 6, 1, 1, 'd'),
        storedEvent(2, "Later", 2026, 9, 1),
        storedEvent(3, "Someone else's", 2026, 5, 1, 2),
        storedEvent(4, "Yesterday", 2026, 4, 4),
        storedEvent(5, "Today", 2026, 4, 5),
        storedEvent(6, "Damaged status", 2026, 5, 1, 1, 'x'),
        storedEvent(7, "Later, same day", 2026, 9, 1),
        storedEvent(8, "Impossible day", 2026, 4, 31),
    };
}

TEST(ExportSelection, TheParticipantsActiveEventsInDateOrder) {
    struct Row {
        const char* what;
        EventRange range;
        std::vector<int> recordNos;
    };
    const Row rows[] = {
        // Equal dates keep record order; 04-31 sorts by its key, after 04-05.
        {"from today", EventRange::FromToday, {5, 8, 2, 7}},
        {"all", EventRange::All, {4, 5, 8, 2, 7}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(recordNos(selectExportEvents(mixedFile(), 1, Today, row.range)), row.recordNos);
    }
    EXPECT_EQ(recordNos(selectExportEvents(mixedFile(), 2, Today, EventRange::All)), std::vector<int>{3});
}

TEST(ExportSelection, OnlyTheFirstFiftyActiveRecordsAsTheFormLoadsThem) {
    // 51 events, each dated earlier than the one before, with a deleted
    // record and another participant's between them: the 51st, the earliest
    // of all, is not one the form knows.
    std::vector<StoredEvent> file;
    std::int16_t recordNo = 0;
    file.push_back(storedEvent(++recordNo, "Deleted", 2026, 5, 1, 1, 'd'));
    file.push_back(storedEvent(++recordNo, "Other", 2026, 5, 1, 2));
    for (int i = 0; i < 51; ++i) file.push_back(storedEvent(++recordNo, "Event", 2100 - i, 1, 1));

    const std::vector<StoredEvent> selected = selectExportEvents(file, 1, Today, EventRange::All);
    ASSERT_EQ(selected.size(), 50u);
    EXPECT_EQ(selected.front().recordNo, 52);  // the 50th event, year 2051
    EXPECT_EQ(selected.back().recordNo, 3);    // the first, year 2100
}

TEST(ExportSelection, EventsOfOneDayKeepTheirRecordOrder) {
    std::vector<StoredEvent> file;
    for (std::int16_t recordNo = 1; recordNo <= 50; ++recordNo)
        file.push_back(storedEvent(recordNo, "Event", 2026, recordNo % 3 == 0 ? 5 : 6, 1));
    std::vector<int> expected;
    for (int recordNo = 3; recordNo <= 50; recordNo += 3) expected.push_back(recordNo);
    for (int recordNo = 1; recordNo <= 50; ++recordNo)
        if (recordNo % 3 != 0) expected.push_back(recordNo);
    EXPECT_EQ(recordNos(selectExportEvents(file, 1, Today, EventRange::FromToday)), expected);
}

}  // namespace
}  // namespace se
