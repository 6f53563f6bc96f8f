#include "store/schedule_table.h"

#include <algorithm>
#include <charconv>
#include <string>


namespace se {

namespace {

// Characters from..from + count - 1 of the text, as many as it has.
std::string_view part(std::string_view text, std::size_t from, std::size_t count) {
    if (from >= text.size()) return {};
    return text.substr(from, count);
}

}  // namespace

std::int32_t dateKeyOfClockText(std::string_view mmddyyyy) {
    if (mmddyyyy.size() != 10) return 0;
    std::string digits;
    digits += mmddyyyy.substr(6, 4);
    digits += mmddyyyy.substr(0, 2);
    digits += mmddyyyy.substr(3, 2);
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) return 0;
    std::int32_t key = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), key);
    return key;
}

ScheduleRow scheduleRowOf(const IndexRow& row) {
    // The key's digits are yyyymmdd for every year of four digits.
    const std::string key = std::to_string(row.dateKey);
    ScheduleRow out;
    out.year = part(key, 0, 4);
    out.month = part(key, 4, 2);
    out.day = part(key, key.size() >= 2 ? key.size() - 2 : 0, 2);
    out.eventName = row.eventName.view();
    out.recordNo = row.recordNo;
    return out;
}

ScheduleTable buildScheduleTable(const EventIndex& index, bool allEvents, std::int32_t todayKey) {
    ScheduleTable table;
    for (const IndexRow& row : index.rows) {
        if (!row.isEvent()) break;
        if (!allEvents && row.dateKey < todayKey) continue;
        table.push_back(scheduleRowOf(row));
    }
    return table;
}

}  // namespace se
