#pragma once
// One event as it lies in the events file: its record number, which never
// changes for that event, and its record.
#include <cstdint>

#include "store/event_record.h"

namespace se {

struct StoredEvent {
    RecordNo recordNo = 0;
    EventRecord event;
};

}  // namespace se
