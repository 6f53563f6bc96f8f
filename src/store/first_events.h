#pragma once
// The participant's first 50 events: what the form lists and what the
// calendar sync and the import work on. One scan of the events file finds
// them for all of them, so that the form and the runs without it always
// agree on which events those are.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "store/events_file.h"
#include "store/stored_event.h"

namespace se {

struct LoadedEvents {
    // The participant's active records, the first 50 in record order, each
    // noted as seen: a rewrite of one expects what was loaded (or what this
    // run last wrote there).
    std::vector<StoredEvent> events;
    // The participant's active records after those: the form does not load
    // them.
    std::size_t pastTheFirst50 = 0;
};

// The one rule of which events those are: handed every whole record in
// record order, it keeps the participant's active records until 50 are
// kept, and counts the active ones after them.
class FirstEvents {
public:
    explicit FirstEvents(std::int16_t participantNo) : participantNo_(participantNo) {}
    // Whether the record was kept, as one of the first 50. It is asked of
    // every record of the file, and most are passed over on their first
    // three bytes: that compare is here, inline in the loop over the
    // records, and the rest out of line.
    bool take(RecordNo recordNo, const std::uint8_t* bytes) {
        if (!isActiveEventOf(bytes, participantNo_)) return false;
        return takeActive(recordNo, bytes);
    }
    LoadedEvents release() { return std::move(loaded_); }

private:
    // An active record of the participant: kept while fewer than 50 are,
    // else counted.
    bool takeActive(RecordNo recordNo, const std::uint8_t* bytes);

    std::int16_t participantNo_;
    LoadedEvents loaded_;
};

// The file read front to back under the readers' lock (see record_reads.h),
// each record kept noted as seen; nothing when the file is busy.
std::optional<LoadedEvents> loadFirstEvents(EventsFile& file, std::int16_t participantNo);

}  // namespace se
