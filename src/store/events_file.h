#pragma once
// The special-events file: whole 520-byte records by record number. Every
// failure ends the program through quitOnError.
#include <cstdint>

#include "shell/program_state.h"

namespace se {

// Opens the events file (created empty when missing) and keeps it open.
void openEventsFile(ProgramState& state);

// Reads record recordNo into currentEvent with one 520-byte read.
void readEventRecord(ProgramState& state, int recordNo);

// Writes currentEvent as record recordNo with one 520-byte write, flushed to
// the device. recordNo may be the append position (one past the last record).
void writeEventRecord(ProgramState& state, int recordNo);

// The file's length in bytes.
std::int64_t eventsFileLength(ProgramState& state);

// Where the next new record goes: file length / 520 + 1, rounded to the
// nearest whole number, halves to even (a damaged file's length need not be a
// multiple of 520).
std::int32_t appendPosition(ProgramState& state);

}  // namespace se
