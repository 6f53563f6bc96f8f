#include "store/event_store.h"

#include <cassert>
#include <cstdlib>

#include "outcome/program_end.h"
#include "store/first_events.h"
#include "store/record_reads.h"

namespace se {

namespace {

// The first empty row, behind the events; nothing when 50 events fill the
// index.
std::optional<int> freeRowOf(const EventIndex& index) {
    for (int r = 1; r <= MaxEvents; ++r) {
        if (!index.row(r).isEvent()) return r;
    }
    return std::nullopt;
}

}  // namespace

void EventStore::load() {
    if (!file_.isOpen()) file_.open();
    resetEventIndex(index_);
    const std::optional<LoadedEvents> loaded = loadFirstEvents(file_, participantNo_);
    if (!loaded) quitOnError(busyFileReport(file_.name()));
    loadEventIndex(index_, loaded->events);
    reorder();
}

void EventStore::reorder() {
    if (const std::optional<int> freeRow = reorderEventIndex(index_)) {
        // The next new event's record number. When the file already holds
        // MaxRecordNo records there is none: 0, which names no record, and
        // saving a new event is refused.
        index_.row(*freeRow).recordNo = recordNoOf(file_.appendPosition()).value_or(0);
    }
}

void EventStore::dropRow(int row) {
    index_.row(row) = IndexRow{};
    reorder();
}

std::optional<int> EventStore::rowOf(RecordNo recordNo) const {
    for (int r = 1; r <= MaxEvents; ++r) {
        if (index_.row(r).isEvent() && index_.row(r).recordNo == recordNo) return r;
    }
    return std::nullopt;
}

bool EventStore::indexTakesNewEvent() const { return freeRowOf(index_).has_value(); }

bool EventStore::fileTakesNewRecord() const {
    const std::optional<int> freeRow = freeRowOf(index_);
    return freeRow && index_.row(*freeRow).recordNo >= 1;
}

RowEvent EventStore::read(RecordNo recordNo) {
    std::optional<EventRecord> read = file_.readEventRecord(recordNo);
    if (!read) return {EventRead::Busy, file_.lastSeenRecord(recordNo)};
    if (isOurs(*read)) return {EventRead::Read, std::move(read)};
    if (const std::optional<int> row = rowOf(recordNo)) dropRow(*row);
    return {EventRead::Gone, std::nullopt};
}

std::optional<std::vector<StoredEvent>> EventStore::readIndexedEvents() {
    std::vector<StoredEvent> events;
    for (const IndexRow& row : index_.rows) {
        if (!row.isEvent()) break;
        const std::optional<EventRecord> read = file_.peekEventRecord(row.recordNo);
        if (!read) return std::nullopt;
        if (isOurs(*read)) events.push_back(StoredEvent{row.recordNo, *read});
    }
    return events;
}

EventRecord EventStore::blankEvent() const {
    EventRecord blank;
    blank.status = 'a';
    blank.participantNo = participantNo_;
    return blank;
}

SaveResult EventStore::append(EventRecord event, SaveOutcome written, Origin shownBeyondTheIndex) {
    event.status = 'a';
    event.participantNo = participantNo_;
    const AppendResult appended = file_.appendEventRecord(event);
    if (appended.write == RecordWrite::Busy) return {SaveOutcome::Busy, std::nullopt};
    if (appended.write != RecordWrite::Written) return {SaveOutcome::FileFull, std::nullopt};
    eventsSaved_ = true;
    const std::optional<int> freeRow = freeRowOf(index_);
    if (!freeRow) {
        // Fifty events fill the index: the record is in the file, and a run
        // that starts once an event is deleted lists it.
        reorder();
        return {SaveOutcome::SavedBeyondTheIndex, shownBeyondTheIndex};
    }
    index_.row(*freeRow) = indexRowOf(event, appended.recordNo);
    reorder();
    return {written, appended.recordNo};
}

SaveResult EventStore::save(const EventRecord& event, Origin origin) {
    if (!origin) return append(event, SaveOutcome::Saved, std::nullopt);

    // An event read from a record rewrites that record.
    const RecordNo recordNo = *origin;
    const RewriteResult rewritten = file_.rewriteEventRecord(recordNo, event);
    const std::optional<int> row = rowOf(recordNo);
    switch (rewritten.write) {
        case RecordWrite::Written:
            eventsSaved_ = true;
            if (row) index_.row(*row) = indexRowOf(event, recordNo);
            reorder();
            return {SaveOutcome::Saved, recordNo};
        case RecordWrite::ChangedByAnotherRun: break;
        case RecordWrite::Busy: return {SaveOutcome::Busy, origin};
        case RecordWrite::NoRecordNumberLeft:
            // Only an append can run out of record numbers.
            assert(!"a rewrite ran out of record numbers");
            std::abort();
    }
    // Another run changed or deleted the record since this run read it. Its
    // version stays as it is (listed, when it is still an event of the
    // participant), and the event in memory becomes a new event of its own:
    // nothing saved and nothing typed is lost.
    Origin otherVersion = std::nullopt;
    if (row && isOurs(rewritten.found)) {
        index_.row(*row) = indexRowOf(rewritten.found, recordNo);
        reorder();
        otherVersion = recordNo;
    } else if (row) {
        dropRow(*row);
    }
    return append(event, SaveOutcome::SavedAsNewEvent, otherVersion);
}

DeleteOutcome EventStore::deleteShown(RecordNo recordNo, const EventRecord& shown) {
    // The record keeps its place in the file, marked deleted.
    EventRecord deleted = shown;
    deleted.status = 'd';
    const RewriteResult rewritten = file_.rewriteEventRecord(recordNo, deleted);
    const std::optional<int> row = rowOf(recordNo);
    DeleteOutcome outcome = DeleteOutcome::Deleted;
    switch (rewritten.write) {
        case RecordWrite::Written: break;
        case RecordWrite::ChangedByAnotherRun:
            if (row && isOurs(rewritten.found)) {
                // Not deleted: the other run's version is what the row holds now.
                index_.row(*row) = indexRowOf(rewritten.found, recordNo);
                reorder();
                return DeleteOutcome::ChangedByAnotherRun;
            }
            outcome = DeleteOutcome::AlreadyGone;
            break;
        case RecordWrite::Busy: return DeleteOutcome::Busy;
        case RecordWrite::NoRecordNumberLeft:
            assert(!"a rewrite ran out of record numbers");
            std::abort();
    }
    // The later events move up one row.
    if (row) dropRow(*row);
    return outcome;
}

}  // namespace se
