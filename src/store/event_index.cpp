#include "store/event_index.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "shell/quit_on_error.h"
#include "store/events_file.h"

namespace se {

namespace {

// Loading reads the file front to back in blocks of this many records: one
// read call per block instead of one per record.
constexpr std::size_t LoadBlockRecords = 256;

}  // namespace

void clearEventRecord(ProgramState& state) {
    EventRecord blank;
    blank.status = 'a';
    blank.participantNo = state.startup.participantNo;
    state.currentEvent = blank;
}

void resetEventIndex(ProgramState& state) {
    for (IndexRow& row : state.index.rows) row = IndexRow{};
}

IndexRow indexRowOf(const EventRecord& event, std::int16_t recordNo) {
    IndexRow row;
    row.status = event.status;
    row.dateKey = dateKeyOf(event.year, event.month, event.day);
    row.recordNo = recordNo;
    row.eventName = event.eventName;
    return row;
}

void loadEventIndex(ProgramState& state) {
    if (state.eventsFile == NoFile) openEventsFile(state);

    std::vector<std::uint8_t> block(LoadBlockRecords * EventRecordSize);
    std::size_t held = 0;     // bytes at the front of block not yet taken
    std::int64_t offset = 0;  // where the next read starts
    std::int32_t recordNo = 0;
    int r = 1;
    // Record numbers beyond MaxRecordNo cannot be named by an index row, so
    // such records (only a file not written by this program has them) are
    // never loaded.
    while (r <= MaxEvents && recordNo < MaxRecordNo) {
        FileResult<std::size_t> got =
            state.platform.readAt(state.eventsFile, offset, block.data() + held, block.size() - held);
        if (!got) quitOnError(state, "Cannot read the events file " + state.files.events + ": " + got.reason());
        // At the end of the file, bytes short of a whole record are the
        // partial last record of a damaged file: it reads as deleted and is
        // skipped.
        if (*got == 0) break;
        offset += static_cast<std::int64_t>(*got);
        held += *got;

        std::size_t at = 0;
        while (held - at >= EventRecordSize && r <= MaxEvents && recordNo < MaxRecordNo) {
            ++recordNo;
            state.currentEvent = decodeEventRecord(block.data() + at);
            state.lastRecordNo = recordNo;
            at += EventRecordSize;
            const EventRecord& event = state.currentEvent;
            if (event.participantNo != state.startup.participantNo || event.status != 'a') continue;
            state.index.row(r) = indexRowOf(event, static_cast<std::int16_t>(recordNo));
            // The events of the index are the records this run may write
            // again: what they hold now is what a write will expect there.
            EventRecordBytes seen;
            std::memcpy(seen.data(), block.data() + at - EventRecordSize, EventRecordSize);
            noteRecordSeen(state, recordNo, seen);
            ++r;
        }
        // A read may end inside a record; its first bytes wait for the next.
        held -= at;
        std::memmove(block.data(), block.data() + at, held);
    }

    reorderEventIndex(state);
}

void reorderEventIndex(ProgramState& state) {
    // Rows with equal keys keep their order (on loading: the file's order).
    std::stable_sort(state.index.rows.begin(), state.index.rows.end(),
                     [](const IndexRow& a, const IndexRow& b) { return a.dateKey < b.dateKey; });

    FormState& form = state.form;
    form.freeRow = NoFreeRow;
    bool anyEvent = false;
    for (int r = 1; r <= MaxEvents; ++r) {
        IndexRow& row = state.index.row(r);
        if (row.isEvent()) {
            anyEvent = true;
        } else if (form.freeRow == NoFreeRow) {
            form.freeRow = static_cast<std::int16_t>(r);
            // The next new event's record number. When the file already
            // holds MaxRecordNo records there is none: 0, which names no
            // record, and saving a new event is refused.
            std::int32_t append = appendPosition(state);
            row.recordNo = append <= MaxRecordNo ? static_cast<std::int16_t>(append) : std::int16_t{0};
        }
    }

    if (anyEvent) {
        form.formMode = ModeStored;
    } else {
        clearEventRecord(state);
        form.formMode = ModeNew;
    }
    form.currentRow = 1;
}

}  // namespace se
