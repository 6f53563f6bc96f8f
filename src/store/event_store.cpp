#include "store/event_store.h"

#include "platform/program_end.h"
#include "store/first_events.h"
#include "store/record_reads.h"

namespace se {

void EventStore::load() {
    if (!file_.isOpen()) file_.open();
    resetEventIndex(index_);
    const std::optional<LoadedEvents> loaded = loadFirstEvents(file_, participantNo_);
    if (!loaded) quitOnError(busyFileReport(file_.name()));
    loadEventIndex(index_, loaded->events);
    reorder();
}

void EventStore::reindex() {
    freeRow_ = reorderEventIndex(index_);
    if (freeRow_) {
        // The next new event's record number. When the file already holds
        // MaxRecordNo records there is none: 0, which names no record, and
        // saving a new event is refused.
        index_.row(*freeRow_).recordNo = recordNoOf(file_.appendPosition()).value_or(0);
    }
}

void EventStore::reorder() {
    reindex();
    formMode_ = index_.row(1).isEvent() ? FormMode::Stored : FormMode::New;
    currentRow_ = 1;
}

void EventStore::dropRow(int row) {
    index_.row(row) = IndexRow{};
    // The rows after it move up one; so does the current row when it lay
    // after the dropped one.
    reindex();
    if (currentRow_ > row) --currentRow_;
}

RowEvent EventStore::readCurrent() {
    const RecordNo recordNo = index_.row(currentRow_).recordNo;
    std::optional<EventRecord> read = file_.readEventRecord(recordNo);
    if (!read) return {EventRead::Busy, file_.lastSeenRecord(recordNo)};
    if (!isOurs(*read)) {
        dropRow(currentRow_);
        return {EventRead::Gone, std::nullopt};
    }
    return {EventRead::Read, std::move(read)};
}

RowEvent EventStore::showRow(int row) {
    const FormMode wasMode = formMode_;
    const int wasRow = currentRow_;
    moveToRow(row);
    const std::optional<EventRecord> read = file_.readEventRecord(index_.row(row).recordNo);
    if (read && isOurs(*read)) return {EventRead::Read, read};
    formMode_ = wasMode;
    currentRow_ = wasRow;
    if (!read) return {EventRead::Busy, std::nullopt};
    // The dropped row: the row shown before moves up one when it lay after
    // it.
    dropRow(row);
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

void EventStore::moveToRow(int row) {
    currentRow_ = row;
    formMode_ = FormMode::Stored;
}

int EventStore::rowOfRecord(RecordNo recordNo) const {
    for (int r = 1; r <= MaxEvents; ++r) {
        if (index_.row(r).recordNo == recordNo) return r;
    }
    return 1;
}

EventRecord EventStore::blankEvent() const {
    EventRecord blank;
    blank.status = 'a';
    blank.participantNo = participantNo_;
    return blank;
}

void EventStore::beginNewEvent() { formMode_ = FormMode::New; }

bool EventStore::fileTakesNewRecord() const { return freeRow_ && index_.row(*freeRow_).recordNo >= 1; }

SaveOutcome EventStore::append(EventRecord event, SaveOutcome written) {
    event.status = 'a';
    event.participantNo = participantNo_;
    const AppendResult appended = file_.appendEventRecord(event);
    if (appended.write == RecordWrite::Busy) return SaveOutcome::Busy;
    if (appended.write != RecordWrite::Written) return SaveOutcome::FileFull;
    eventsSaved_ = true;
    const RecordNo recordNo = appended.recordNo;
    if (!freeRow_) {
        // Fifty events fill the index: the record is in the file, and a run
        // that starts once an event is deleted lists it.
        const RecordNo shown = index_.row(currentRow_).recordNo;
        reorder();
        currentRow_ = rowOfRecord(shown);
        return SaveOutcome::SavedBeyondTheIndex;
    }
    // The new event goes into the first empty row.
    index_.row(*freeRow_) = indexRowOf(event, recordNo);
    reorder();
    currentRow_ = rowOfRecord(recordNo);
    return written;
}

SaveOutcome EventStore::save(const EventRecord& event) {
    if (formMode_ == FormMode::New) return append(event, SaveOutcome::Saved);

    // A stored event rewrites its own record.
    const RecordNo recordNo = index_.row(currentRow_).recordNo;
    const RewriteResult rewritten = file_.rewriteEventRecord(recordNo, event);
    switch (rewritten.write) {
        case RecordWrite::Written:
            eventsSaved_ = true;
            index_.row(currentRow_) = indexRowOf(event, recordNo);
            reorder();
            currentRow_ = rowOfRecord(recordNo);
            return SaveOutcome::Saved;
        case RecordWrite::ChangedByAnotherRun:
            break;
        case RecordWrite::Busy:
        case RecordWrite::NoRecordNumberLeft:
            return SaveOutcome::Busy;
    }
    // Another run changed or deleted the record since this run read it. Its
    // version stays as it is (listed, when it is still an event of the
    // participant), and the event in memory becomes a new event of its own:
    // nothing saved and nothing typed is lost.
    if (isOurs(rewritten.found)) {
        index_.row(currentRow_) = indexRowOf(rewritten.found, recordNo);
        reindex();
        currentRow_ = rowOfRecord(recordNo);
    } else {
        dropRow(currentRow_);
    }
    // Until it is written the event is a new one, so that it can never be
    // written over the record of another event.
    formMode_ = FormMode::New;
    return append(event, SaveOutcome::SavedAsNewEvent);
}

DeleteOutcome EventStore::deleteCurrent(const EventRecord& shown) {
    const RecordNo recordNo = index_.row(currentRow_).recordNo;
    // The record keeps its place in the file, marked deleted.
    EventRecord deleted = shown;
    deleted.status = 'd';
    const RewriteResult rewritten = file_.rewriteEventRecord(recordNo, deleted);
    DeleteOutcome outcome = DeleteOutcome::Deleted;
    switch (rewritten.write) {
        case RecordWrite::Written: break;
        case RecordWrite::ChangedByAnotherRun:
            if (isOurs(rewritten.found)) {
                // Not deleted: the other run's version is what the row names now.
                index_.row(currentRow_) = indexRowOf(rewritten.found, recordNo);
                reindex();
                currentRow_ = rowOfRecord(recordNo);
                return DeleteOutcome::ChangedByAnotherRun;
            }
            outcome = DeleteOutcome::AlreadyGone;
            break;
        case RecordWrite::Busy:
        case RecordWrite::NoRecordNumberLeft:
            return DeleteOutcome::Busy;
    }

    // The later events move up one row.
    const int deletedRow = currentRow_;
    index_.row(currentRow_) = IndexRow{};
    reorder();
    currentRow_ = deletedRow;
    if (!index_.row(currentRow_).isEvent() && currentRow_ > 1) --currentRow_;
    return outcome;
}

}  // namespace se
