/*
 * Builds list rows from the index, which it only reads.
 */
#include "store/schedule_table.h"

#include "text/date_text.h"
#include "text/fixed_text.h"

namespace se {

ScheduleRow scheduleRowOf(const IndexRow& row) {
    ScheduleRow out;
    // A normal date fills 10 of the 13 characters.
    out.date = cutText(dateText(row.year, row.month, row.day), ScheduleDateWidth);
    out.eventName = row.eventName.view();
    out.recordNo = row.recordNo;
    return out;
}

ScheduleTable buildScheduleTable(const EventIndex& index, bool allEvents, std::int32_t todayKey) {
    ScheduleTable table;
    for (const IndexRow& row : index.rows) {
        if (!row.isEvent()) break;
        // Earlier dates come first, so they are skipped; stopping here would lose the later
        // events.
        if (!allEvents && row.dateKey < todayKey) continue;
        table.push_back(scheduleRowOf(row));
    }
    return table;
}

}  // namespace se
