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

// Reads record recordNo into currentEvent with one 520-byte read.
void readEventRecord(ProgramState& state, int recordNo);

// Writes currentEvent as record recordNo with one 520-byte write, flushed to
// the device. recordNo may be the append position (one past the last record).
void writeEventRecord(ProgramState& state, int recordNo);

// The file's length in bytes.
std::int64_t eventsFileLength(ProgramState& state);

// Where the next new record goes: the number of whole records + 1. A
// damaged file's fragment of a last record is written over.
std::int32_t appendPosition(ProgramState& state);

}  // namespace se
