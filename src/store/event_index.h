#pragma once
// Building and ordering the index of the participant's events.
#include <cstdint>

#include "shell/program_state.h"

namespace se {

// currentEvent becomes a blank event of the current participant.
void clearEventRecord(ProgramState& state);

// The index row of an event stored as record recordNo: its status, date key
// and name.
IndexRow indexRowOf(const EventRecord& event, std::int16_t recordNo);

// Every one of the 50 rows becomes empty.
void resetEventIndex(ProgramState& state);

// Opens the events file and fills the index with the participant's first 50
// active events in record order, then reorders it.
void loadEventIndex(ProgramState& state);

// Stable sort by dateKey; derives freeRow (with the append position in its
// recordNo, or 0 when the file holds MaxRecordNo records and can take no new
// one), formMode and currentRow (1).
void reorderEventIndex(ProgramState& state);

}  // namespace se
