#pragma once
// The special-events file as this run last saw it: the bytes of each record
// it read or wrote that it may write again, and the length at which it last
// found the file ending. The product's lock keeps a second run away, but on
// a mount whose locks are not shared (a network or user-space mount) two
// runs can both hold it; every write is checked against this view first, so
// that a write never lands on a record the other run has changed since.
#include <cstdint>
#include <map>

#include "store/event_record.h"

namespace se {

struct EventsFileView {
    std::map<std::int32_t, EventRecordBytes> records;  // by record number
    std::int64_t length = -1;                           // -1: not yet seen
};

}  // namespace se
