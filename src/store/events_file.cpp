#include "store/events_file.h"

#include <string>

#include "shell/quit_on_error.h"
#include "text/number_text.h"

namespace se {

namespace {

constexpr std::int64_t RecordBytes = static_cast<std::int64_t>(EventRecordSize);

std::int64_t offsetOf(int recordNo) { return (static_cast<std::int64_t>(recordNo) - 1) * RecordBytes; }

bool isRecordNo(int recordNo) { return recordNo >= 1 && recordNo <= MaxRecordNo; }

}  // namespace

void openEventsFile(ProgramState& state) {
    state.eventsFile = state.platform.openRecordFile(state.files.events, true);
    if (state.eventsFile == NoFile) quitOnError(state, "Cannot open the events file " + state.files.events);
}

void readEventRecord(ProgramState& state, int recordNo) {
    if (!isRecordNo(recordNo)) {
        quitOnError(state, "No record " + std::to_string(recordNo) + " in the events file " + state.files.events);
    }
    EventRecordBytes bytes{};
    long got = state.platform.readAt(state.eventsFile, offsetOf(recordNo), bytes.data(), bytes.size());
    if (got < 0) quitOnError(state, "Cannot read the events file " + state.files.events);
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
        quitOnError(state, "No record " + std::to_string(recordNo) + " in the events file " + state.files.events);
    }
    EventRecordBytes bytes = encodeEventRecord(state.currentEvent);
    if (!state.platform.writeAt(state.eventsFile, offsetOf(recordNo), bytes.data(), bytes.size())) {
        quitOnError(state, "Cannot write the events file " + state.files.events);
    }
    state.lastRecordNo = recordNo;
}

std::int64_t eventsFileLength(ProgramState& state) {
    std::int64_t length = state.platform.fileLength(state.eventsFile);
    if (length < 0) quitOnError(state, "Cannot read the length of the events file " + state.files.events);
    return length;
}

std::int32_t appendPosition(ProgramState& state) {
    // A whole file of n records appends record n + 1. A damaged file of n
    // records and a remnant gives no whole number: it is rounded to the
    // nearest, halves to even. A remnant shorter than half a record is then
    // overwritten by the next new record (n + 1); a longer one stays where it
    // is, filled up to a whole record n + 1, and the new record becomes n + 2;
    // a remnant of exactly half a record goes to whichever of the two is even.
    // The division is exact for every length below 2^53 bytes, so that half
    // is a true half.
    double position = static_cast<double>(eventsFileLength(state)) / static_cast<double>(RecordBytes) + 1.0;
    return roundToInt32(position);
}

}  // namespace se
