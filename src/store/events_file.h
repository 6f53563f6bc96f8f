#pragma once
// The special-events file: whole 520-byte records by record number. Every
// failure ends the program through quitOnError.
#include <cstdint>

#include "shell/program_state.h"

namespace se {

// Opens the events file (created empty when missing), takes its lock for the
// run and keeps it open. A file another run holds ends this one through
// quitOnError, before anything is written.
void openEventsFile(ProgramState& state);

// Reads record recordNo into currentEvent with one 520-byte read, and notes
// its bytes as seen.
void readEventRecord(ProgramState& state, int recordNo);

// Notes what this run found in record recordNo, as loading reads it.
void noteRecordSeen(ProgramState& state, std::int32_t recordNo, const EventRecordBytes& bytes);

// Writes currentEvent as record recordNo with one 520-byte write, flushed to
// the device. recordNo is a record this run has seen, or the append position
// (one past the last whole record). First it makes sure that no other run
// has written the file meanwhile: a seen record is read back and must hold
// what this run last read or wrote there; for the append position the file
// must still be as long as this run last found it. Otherwise nothing is
// written and the run ends through quitOnError: "The events file tlxse.db2
// was changed by another run".
void writeEventRecord(ProgramState& state, int recordNo);

// The file's length in bytes.
std::int64_t eventsFileLength(ProgramState& state);

// Where the next new record goes: the number of whole records + 1. A
// damaged file's fragment of a last record is written over. The length
// found becomes where this run believes the file ends.
std::int32_t appendPosition(ProgramState& state);

}  // namespace se
