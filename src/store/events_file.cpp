#include "store/events_file.h"

#include <algorithm>
#include <limits>
#include <string>

#include "shell/quit_on_error.h"

namespace se {

namespace {

constexpr std::int64_t RecordBytes = static_cast<std::int64_t>(EventRecordSize);

std::int64_t offsetOf(int recordNo) { return (static_cast<std::int64_t>(recordNo) - 1) * RecordBytes; }

bool isRecordNo(int recordNo) { return recordNo >= 1 && recordNo <= MaxRecordNo; }

}  // namespace

void openEventsFile(ProgramState& state) {
    const std::string& name = state.files.events;
    FileResult<FileHandle> file = state.platform.openRecordFile(name, RecordAccess::ReadWriteCreating);
    if (!file) quitOnError(state, "Cannot open the events file " + name + ": " + file.reason());
    state.eventsFile = *file;
    // One run at a time on a product: two would both append at the same
    // record number. The lock is on the events file itself, which is never
    // replaced, and it holds until the file is closed at the end of the run.
    FileResult<FileLock> lock = state.platform.lockFile(state.eventsFile);
    if (!lock) quitOnError(state, "Cannot lock the events file " + name + ": " + lock.reason());
    if (*lock == FileLock::InUse) quitOnError(state, "The events file " + name + " is in use by another run");
}

void readEventRecord(ProgramState& state, int recordNo) {
    if (!isRecordNo(recordNo)) {
        quitOnError(state, "No record " + std::to_string(recordNo) + " in the events file " + state.files.events);
    }
    EventRecordBytes bytes{};
    FileResult<std::size_t> got =
        state.platform.readAt(state.eventsFile, offsetOf(recordNo), bytes.data(), bytes.size());
    if (!got) quitOnError(state, "Cannot read the events file " + state.files.events + ": " + got.reason());
    state.currentEvent = decodeEventRecord(bytes.data());
    ++state.eventReads;
    // A record cut short by the end of a damaged file is not a whole event:
    // it reads as a deleted record (its bytes, the missing ones zero), so it
    // is never loaded and never shown.
    if (*got < EventRecordSize) state.currentEvent.status = 'd';
    else noteRecordSeen(state, recordNo, bytes);
    state.lastRecordNo = recordNo;
}

void noteRecordSeen(ProgramState& state, std::int32_t recordNo, const EventRecordBytes& bytes) {
    state.eventsSeen.records[recordNo] = bytes;
}

namespace {

[[noreturn]] void quitChangedByAnotherRun(ProgramState& state) {
    quitOnError(state, "The events file " + state.files.events + " was changed by another run");
}

// Before a record this run has seen is written again: it must still hold
// what this run last read or wrote there.
void checkRecordUnchanged(ProgramState& state, int recordNo, const EventRecordBytes& seen) {
    EventRecordBytes now{};
    FileResult<std::size_t> got = state.platform.readAt(state.eventsFile, offsetOf(recordNo), now.data(), now.size());
    if (!got) quitOnError(state, "Cannot read the events file " + state.files.events + ": " + got.reason());
    if (*got != EventRecordSize || now != seen) quitChangedByAnotherRun(state);
}

// Before a record is added: it goes where this run last found the file
// ending (over a damaged file's fragment of a last record), and the file
// must still end there.
void checkFileEndUnchanged(ProgramState& state, int recordNo) {
    const std::int64_t believed = state.eventsSeen.length;
    if (believed < 0 || offsetOf(recordNo) != believed / RecordBytes * RecordBytes) quitChangedByAnotherRun(state);
    if (eventsFileLength(state) != believed) quitChangedByAnotherRun(state);
}

}  // namespace

void writeEventRecord(ProgramState& state, int recordNo) {
    // Record numbers are 16-bit in the index; a record beyond the last one
    // they can name would never be found again.
    if (!isRecordNo(recordNo)) {
        quitOnError(state, "No record " + std::to_string(recordNo) + " in the events file " + state.files.events);
    }
    // A write lands only on a record this run expects: one it has seen,
    // unchanged since, or the next one after the end it last found. Anything
    // else means another run has written the file in between (their locks
    // not shared), and writing would lose what that run wrote.
    auto seen = state.eventsSeen.records.find(recordNo);
    if (seen != state.eventsSeen.records.end()) checkRecordUnchanged(state, recordNo, seen->second);
    else checkFileEndUnchanged(state, recordNo);

    const EventRecordBytes bytes = encodeEventRecord(state.currentEvent);
    FileStatus written = state.platform.writeAt(state.eventsFile, offsetOf(recordNo), bytes.data(), bytes.size());
    if (!written) quitOnError(state, "Cannot write the events file " + state.files.events + ": " + written.reason());
    noteRecordSeen(state, recordNo, bytes);
    state.eventsSeen.length = std::max(state.eventsSeen.length, offsetOf(recordNo) + RecordBytes);
    state.lastRecordNo = recordNo;
}

std::int64_t eventsFileLength(ProgramState& state) {
    FileResult<std::int64_t> length = state.platform.fileLength(state.eventsFile);
    if (!length) {
        quitOnError(state, "Cannot read the length of the events file " + state.files.events + ": " + length.reason());
    }
    return *length;
}

std::int32_t appendPosition(ProgramState& state) {
    // A whole file of n records appends record n + 1. A damaged file ends in
    // a fragment of a record whose write never completed; the new record
    // goes over it, also as n + 1, so that the file is whole again and the
    // gap a record behind the fragment would leave can never read back as
    // an event. The length found is where this run believes the file ends.
    const std::int64_t length = eventsFileLength(state);
    state.eventsSeen.length = length;
    const std::int64_t position = length / RecordBytes + 1;
    return static_cast<std::int32_t>(std::min<std::int64_t>(position, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace se
