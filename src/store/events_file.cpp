#include "store/events_file.h"

#include <algorithm>
#include <limits>
#include <string>

#include "platform/program_end.h"

namespace se {

namespace {

constexpr std::int64_t RecordBytes = static_cast<std::int64_t>(EventRecordSize);

std::int64_t offsetOf(int recordNo) { return (static_cast<std::int64_t>(recordNo) - 1) * RecordBytes; }

bool isRecordNo(int recordNo) { return recordNo >= 1 && recordNo <= MaxRecordNo; }

}  // namespace

void openEventsFile(ProgramState& state) {
    const std::string& name = state.files.events;
    state.eventsFile = state.platform.openRecordFile(name, true);
    if (state.eventsFile == NoFile) quitOnError("Cannot open the events file " + name);
    // One run at a time on a product: two would both append at the same
    // record number. The lock is on the events file itself, which is never
    // replaced, and it holds until the file is closed at the end of the run.
    switch (state.platform.lockFile(state.eventsFile)) {
        case FileLock::Taken: break;
        case FileLock::InUse: quitOnError("The events file " + name + " is in use by another run");
        case FileLock::Failed: quitOnError("Cannot lock the events file " + name);
    }
}

void readEventRecord(ProgramState& state, int recordNo) {
    if (!isRecordNo(recordNo)) {
        quitOnError("No record " + std::to_string(recordNo) + " in the events file " + state.files.events);
    }
    EventRecordBytes bytes{};
    long got = state.platform.readAt(state.eventsFile, offsetOf(recordNo), bytes.data(), bytes.size());
    if (got < 0) quitOnError("Cannot read the events file " + state.files.events);
    state.currentEvent = decodeEventRecord(bytes.data());
    ++state.eventReads;
    // A record cut short by the end of a damaged file is not a whole event:
    // it reads as a deleted record (its bytes, the missing ones zero), so it
    // is never loaded and never shown.
    if (static_cast<std::size_t>(got) < EventRecordSize) state.currentEvent.status = 'd';
    state.lastRecordNo = recordNo;
}

void writeEventRecord(ProgramState& state, int recordNo) {
    // Record numbers are 16-bit in the index; a record beyond the last one
    // they can name would never be found again.
    if (!isRecordNo(recordNo)) {
        quitOnError("No record " + std::to_string(recordNo) + " in the events file " + state.files.events);
    }
    EventRecordBytes bytes = encodeEventRecord(state.currentEvent);
    if (!state.platform.writeAt(state.eventsFile, offsetOf(recordNo), bytes.data(), bytes.size())) {
        quitOnError("Cannot write the events file " + state.files.events);
    }
    state.lastRecordNo = recordNo;
}

std::int64_t eventsFileLength(ProgramState& state) {
    std::int64_t length = state.platform.fileLength(state.eventsFile);
    if (length < 0) quitOnError("Cannot read the length of the events file " + state.files.events);
    return length;
}

std::int32_t appendPosition(ProgramState& state) {
    // A whole file of n records appends record n + 1. A damaged file ends in
    // a fragment of a record whose write never completed; the new record
    // goes over it, also as n + 1, so that the file is whole again and the
    // gap a record behind the fragment would leave can never read back as
    // an event.
    const std::int64_t position = eventsFileLength(state) / RecordBytes + 1;
    return static_cast<std::int32_t>(std::min<std::int64_t>(position, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace se
