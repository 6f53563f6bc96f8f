#pragma once
// The event store: the special-events file and the EventIndex of the active
// participant's events, addressed by record number. What the form edits and
// which event it shows are the form's; the store reads, writes and deletes
// the records it is handed. It paints nothing; a failure of the file ends
// the run through quitOnError.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/files/files.h"
#include "store/event_index.h"
#include "store/event_record.h"
#include "store/events_file.h"
#include "store/stored_event.h"

namespace se {

// Where an event being edited comes from: the record it was read from, or
// nothing for a new event that no record holds yet.
using Origin = std::optional<RecordNo>;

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

struct SaveResult {
    SaveOutcome outcome;
    // Once written: the record to read back and show, the saved event's
    // own (after SavedBeyondTheIndex, the record the event came from, with
    // the other run's version). When nothing was written: the origin a
    // later save of the same event must be handed, which is new once
    // another run changed the record it came from, so that it can never be
    // written over another event.
    Origin next;
};

// How a delete went.
enum class DeleteOutcome {
    Deleted,
    // Another run deleted it already (or the file lost it): it is out of
    // the index all the same.
    AlreadyGone,
    // Another run changed it since this run read it: nothing was written,
    // and its row holds the other run's version now.
    ChangedByAnotherRun,
    // Another program held the record's bytes too long: nothing was written.
    Busy,
};

class EventStore {
public:
    EventStore(Files& files, std::string fileName, std::int16_t participantNo)
        : file_(files, std::move(fileName)), participantNo_(participantNo) {}

    // Opens the file when it is not open yet, empties the index and loads
    // the participant's events. A busy file ends the run: "The events file
    // tlxse.db2 is busy: try again".
    void load();

    const EventIndex& index() const { return index_; }
    // The row of the index that holds record recordNo.
    std::optional<int> rowOf(RecordNo recordNo) const;
    // Whether the index has a row left for a new event: not once 50 events
    // fill it.
    bool indexTakesNewEvent() const;
    // Whether the file can take a new record: false once it holds the most
    // records a record number can name.
    bool fileTakesNewRecord() const;
    std::int16_t participantNo() const { return participantNo_; }
    const std::string& fileName() const { return file_.name(); }
    // Set once an event was saved in this run: the hand-off file then tells
    // the menu program that the events changed.
    bool eventsSaved() const { return eventsSaved_; }
    // A blank event of the participant, what a new event starts from.
    EventRecord blankEvent() const;

    // Record recordNo, read from the file and noted as what a save of it
    // expects there. A record that no longer holds an active event of the
    // participant (another run deleted it, or the file was cut short) is
    // never shown as one: its row is dropped from the index (the later rows
    // move up one): Gone. While another program holds the record's bytes
    // for as long as a reader waits, nothing is read: Busy, with the event
    // as this run last loaded, read or wrote it, where it has.
    RowEvent read(RecordNo recordNo);
    // The events of the index's rows, in row order, as the file holds them
    // now: for showing them, read without being noted as seen, so that a
    // later save of one of them still finds a change another run made since
    // this run loaded, read or wrote it. A record that no longer holds an
    // active event of the participant (another run deleted it, or cut the
    // file short) is left out. Nothing when the file is busy.
    std::optional<std::vector<StoredEvent>> readIndexedEvents();

    // Writes the event: a new one (no origin) as a new record at the end of
    // the file; one read from a record over that record. When another run
    // changed or deleted that record since this run read it, the event is
    // written as a new record instead and the other run's version stays.
    // The index is reordered.
    SaveResult save(const EventRecord& event, Origin origin);
    // Writes the event read from record recordNo, as shown (edits made to
    // it go with it), marked deleted into its record, and drops it from the
    // index. A record another run changed since this run read it is not
    // deleted (ChangedByAnotherRun: its row then holds the other run's
    // version).
    DeleteOutcome deleteShown(RecordNo recordNo, const EventRecord& shown);

private:
    // reorderEventIndex, and the free row, when there is one, is given the
    // record number a new record gets.
    void reorder();
    bool isOurs(const EventRecord& event) const { return isActiveEventOf(event, participantNo_); }
    // Drops row from the index; the later rows move up one.
    void dropRow(int row);
    // Appends the event as a new record into the free row.
    SaveResult append(EventRecord event, SaveOutcome written, Origin shownBeyondTheIndex);

    EventsFile file_;
    std::int16_t participantNo_;
    EventIndex index_;
    bool eventsSaved_ = false;
};

}  // namespace se
