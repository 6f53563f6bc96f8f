#include "store/schedule_table.h"

#include <string>
#include <string_view>

namespace se {

namespace {

// Characters from..from + count - 1 of the text, as many as it has.
std::string_view part(std::string_view text, std::size_t from, std::size_t count) {
    if (from >= text.size()) return {};
    return text.substr(from, count);
}

}  // namespace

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
