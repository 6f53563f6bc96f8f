#include "store/event_store.h"

namespace se {

void EventStore::load() {
    if (!file_.isOpen()) file_.open();
    resetEventIndex(index_);
    loadEventIndex(index_, file_, participantNo_);
    reorder();
}

void EventStore::reorder() {
    freeRow_ = reorderEventIndex(index_);
    if (freeRow_) {
        // The next new event's record number. When the file already holds
        // MaxRecordNo records there is none: 0, which names no record, and
        // saving a new event is refused.
        const std::int32_t append = file_.appendPosition();
        index_.row(*freeRow_).recordNo = append <= MaxRecordNo ? static_cast<std::int16_t>(append) : std::int16_t{0};
    }
    if (index_.row(1).isEvent()) {
        formMode_ = FormMode::Stored;
    } else {
        clearEventRecord();
        formMode_ = FormMode::New;
    }
    currentRow_ = 1;
}

void EventStore::readCurrentEvent() { currentEvent_ = file_.readEventRecord(index_.row(currentRow_).recordNo); }

std::vector<StoredEvent> EventStore::readIndexedEvents() {
    std::vector<StoredEvent> events;
    for (const IndexRow& row : index_.rows) {
        if (!row.isEvent()) break;
        StoredEvent stored{row.recordNo, file_.peekEventRecord(row.recordNo)};
        if (stored.event.status == 'a' && stored.event.participantNo == participantNo_) events.push_back(stored);
    }
    return events;
}

void EventStore::moveToRow(int row) {
    currentRow_ = row;
    formMode_ = FormMode::Stored;
}

int EventStore::rowOfRecord(std::int16_t recordNo) const {
    for (int r = 1; r <= MaxEvents; ++r) {
        if (index_.row(r).recordNo == recordNo) return r;
    }
    return 1;
}

void EventStore::clearEventRecord() {
    EventRecord blank;
    blank.status = 'a';
    blank.participantNo = participantNo_;
    currentEvent_ = blank;
}

void EventStore::beginNewEvent() {
    formMode_ = FormMode::New;
    clearEventRecord();
}

bool EventStore::fileTakesNewRecord() const { return freeRow_ && index_.row(*freeRow_).recordNo >= 1; }

void EventStore::saveCurrentEvent() {
    // A new event goes into the first empty row, whose recordNo is the
    // append position: the file grows by one record. A stored event
    // rewrites its own record.
    if (formMode_ == FormMode::New && freeRow_) currentRow_ = *freeRow_;
    const std::int16_t recordNo = index_.row(currentRow_).recordNo;
    file_.writeEventRecord(recordNo, currentEvent_);
    eventsSaved_ = true;

    index_.row(currentRow_) = indexRowOf(currentEvent_, recordNo);
    reorder();
    currentRow_ = rowOfRecord(recordNo);
}

void EventStore::deleteCurrentEvent() {
    // The record keeps its place in the file, marked deleted.
    currentEvent_.status = 'd';
    file_.writeEventRecord(index_.row(currentRow_).recordNo, currentEvent_);
    index_.row(currentRow_) = IndexRow{};

    // The later events move up one row.
    const int deletedRow = currentRow_;
    reorder();
    currentRow_ = deletedRow;
    if (!index_.row(currentRow_).isEvent() && currentRow_ > 1) --currentRow_;
}

}  // namespace se
