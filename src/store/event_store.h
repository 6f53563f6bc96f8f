#pragma once
// The event store: the special-events file, the EventIndex of the active
// participant's events, and the one event held in memory, the event the
// form shows: which row of the index it is and whether it is stored or new.
// The store paints nothing; a failure of the file ends the run through
// quitOnError.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/files.h"
#include "store/event_index.h"
#include "store/event_record.h"
#include "store/events_file.h"
#include "store/stored_event.h"

namespace se {

// Whether the event in memory is one of the file (the event of the current
// row) or a new one, not yet saved.
enum class FormMode {
    Stored,
    New,
};

// What reading a row's event found.
enum class EventRead {
    Read,  // the event as the file holds it now
    // No longer an active event of the participant (another run deleted it,
    // or the file was cut short): its row was dropped from the index.
    Gone,
    // Another program held the record's bytes for as long as a reader
    // waits: nothing was read.
    Busy,
};

struct RowEvent {
    EventRead read = EventRead::Read;
    // Read: the event as the file holds it. Busy, where the row is to be
    // shown all the same: the event as this run last loaded, read or wrote
    // it, when it has. Gone: nothing.
    std::optional<EventRecord> event;
};

// How a save went.
enum class SaveOutcome {
    Saved,
    // Another run changed or deleted the stored event since this run read
    // it: the event in memory went into a new record, the other run's
    // version is left as it is.
    SavedAsNewEvent,
    // As SavedAsNewEvent, but 50 events fill the index: the new record is in
    // the file, listed by a run that starts once an event is deleted; the
    // current row names the other run's version.
    SavedBeyondTheIndex,
    // A new event: the file holds the most records a record number can name.
    FileFull,
    // Another program held the record's bytes too long: nothing was written.
    Busy,
};

// How a delete went.
enum class DeleteOutcome {
    Deleted,
    // Another run deleted it already (or the file lost it): it is out of
    // the index all the same.
    AlreadyGone,
    // Another run changed it since this run read it: nothing was written,
    // and its row names the other run's version now.
    ChangedByAnotherRun,
    // Another program held the record's bytes too long: nothing was written.
    Busy,
};

class EventStore {
public:
    EventStore(Files& files, std::string fileName, std::int16_t participantNo)
        : file_(files, std::move(fileName)), participantNo_(participantNo) {}

    // Opens the file when it is not open yet, empties the index and loads
    // the participant's events; the earliest becomes the current row, or a
    // new event is current when there is none. A busy file ends the run:
    // "The events file tlxse.db2 is busy: try again".
    void load();

    const EventIndex& index() const { return index_; }
    int currentRow() const { return currentRow_; }
    FormMode formMode() const { return formMode_; }
    // The first empty row of the index, or nothing when 50 events fill it.
    std::optional<int> freeRow() const { return freeRow_; }
    std::int16_t participantNo() const { return participantNo_; }
    const std::string& fileName() const { return file_.name(); }
    // Set once an event was saved in this run (eventsChanged).
    bool eventsSaved() const { return eventsSaved_; }
    // A blank event of the participant, what a new event starts from.
    EventRecord blankEvent() const;

    // The event of the current row, read again from the file, noted as what
    // a save of it expects there. A record that no longer holds an active
    // event of the participant (another run deleted it, or the file was cut
    // short) is never shown as one: its row is dropped from the index (the
    // later rows move up one): Gone. A busy file gives the event as this run
    // last saw it, for showing.
    RowEvent readCurrent();
    // Row row's event becomes the current one, read from the file, as F7,
    // F8 and the schedule's pick show it. When its record no longer holds an
    // active event of the participant, its row is dropped from the index
    // (Gone), and when the file is busy nothing is read (Busy, no event):
    // either way the event shown before stays current, in its mode (its row
    // may have moved up).
    RowEvent showRow(int row);
    // The events of the index's rows, in row order, as the file holds them
    // now: for showing them, read without being noted as seen, so that a
    // later save of one of them still finds a change another run made since
    // this run loaded, read or wrote it. A record that no longer holds an
    // active event of the participant (another run deleted it, or cut the
    // file short) is left out. Nothing when the file is busy.
    std::optional<std::vector<StoredEvent>> readIndexedEvents();
    // Row row's event becomes the current one, as stored; readCurrent
    // reads it.
    void moveToRow(int row);
    // The row that holds record recordNo (row 1 when none does).
    int rowOfRecord(RecordNo recordNo) const;
    // A new event becomes current; the current row stays, so that the
    // previous and next events are found from the event shown before.
    void beginNewEvent();

    // Whether the file can take a new record: false once it holds the most
    // records a record number can name.
    bool fileTakesNewRecord() const;
    // Writes the event: a new one as a new record at the end of the file, in
    // the free row; a stored one over the record of the current row. When
    // another run changed or deleted that record since this run read it,
    // the event is written as a new record instead and the other run's
    // version stays. The index is reordered and the current row follows the
    // event. The caller reads it back to show it.
    SaveOutcome save(const EventRecord& event);
    // Writes the event of the current row, as shown (edits made to it go
    // with it), marked deleted into its record, and drops it from the index.
    // The current row then names the event that followed it, or the one
    // before it when it was the latest. A record another run changed since
    // this run read it is not deleted (ChangedByAnotherRun: its row then
    // names the other run's version, which the caller shows).
    DeleteOutcome deleteCurrent(const EventRecord& shown);

private:
    // reorderEventIndex, then the free row is given the append position and
    // the current row is row 1; with no event at all a new event is
    // current.
    void reorder();
    // reorderEventIndex, and the free row is given the append position; the
    // current row and the mode stay as they are.
    void reindex();
    bool isOurs(const EventRecord& event) const { return isActiveEventOf(event, participantNo_); }
    // Drops row from the index; the later rows move up one. The current row
    // follows the event it names.
    void dropRow(int row);
    // Appends the event into the free row; the current row follows it.
    SaveOutcome append(EventRecord event, SaveOutcome written);

    EventsFile file_;
    std::int16_t participantNo_;
    EventIndex index_;
    int currentRow_ = 1;
    std::optional<int> freeRow_ = 1;
    FormMode formMode_ = FormMode::New;
    bool eventsSaved_ = false;
};

}  // namespace se
