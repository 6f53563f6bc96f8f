/*
 * Gathers pointers to the participant's records, sorts them by date key and copies out only those
 * in the range, so the result does not depend on the records' lifetime.
 */
#include "export/export_selection.h"

#include <algorithm>

namespace se {

std::vector<StoredEvent> selectExportEvents(const std::vector<StoredEvent>& records, std::int16_t participantNo,
                                            const std::chrono::year_month_day& today, EventRange range) {
    struct Keyed {
        std::int32_t dateKey;
        const StoredEvent* stored;
    };
    std::vector<Keyed> known;
    known.reserve(MaxEvents);
    for (const StoredEvent& stored : records) {
        // The cap applies before the range does: if the first 50 active records are all past,
        // FromToday yields nothing, even when a 51st is dated tomorrow.
        if (known.size() == MaxEvents) break;
        const EventRecord& event = stored.event;
        if (!isActiveEventOf(event, participantNo)) continue;
        // The key the index sorts by, so the order is the form's, damaged
        // dates included.
        known.push_back({dateKeyOf(event.year, event.month, event.day), &stored});
    }
    // Stable, since records with equal keys must keep their record order.
    std::stable_sort(known.begin(), known.end(), [](const Keyed& a, const Keyed& b) { return a.dateKey < b.dateKey; });

    const std::int32_t todayKey = dateKeyOf(today);
    std::vector<StoredEvent> selected;
    selected.reserve(known.size());
    for (const Keyed& k : known) {
        if (range == EventRange::FromToday && k.dateKey < todayKey) continue;
        selected.push_back(*k.stored);
    }
    return selected;
}

}  // namespace se
