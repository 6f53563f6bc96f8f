#pragma once
// The participant's first 50 events: what the form lists and what the
// calendar sync and the import work on. One scan of the events file finds
// them for all of them, so that the form and the runs without it always
// agree on which events those are.
#include <cstddef>
#include <cstdint>
#include <optional>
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

// The file read front to back under the readers' lock (see record_reads.h);
// nothing when the file is busy.
std::optional<LoadedEvents> loadFirstEvents(EventsFile& file, std::int16_t participantNo);

}  // namespace se
