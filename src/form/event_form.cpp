#include "form/event_form.h"

#include "screen/main_screen.h"
#include "screen/status_line.h"

namespace se {

EventForm::EventForm(Terminal& terminal, Printer& printer, Clock& clock, const ColourScheme& colours,
                     const ParticipantLine& participant, EventStore& store)
    : terminal_(terminal), printer_(printer), clock_(clock), colours_(colours), participant_(participant),
      paceBasis_(paceBasisOf(participant.counting)), store_(store) {
    draft_.show(store_.blankEvent(), std::nullopt);
}

void EventForm::showDraft(const EventRecord& event, Origin origin) {
    draft_.show(event, origin);
    paintMainScreen(terminal_, colours_, participant_, origin ? &draft_.event() : nullptr);
}

void EventForm::showBlankNewEvent() { showDraft(store_.blankEvent(), std::nullopt); }

void EventForm::followRow(int row) {
    const EventIndex& index = store_.index();
    if (index.row(row).isEvent()) {
        position_ = index.row(row).recordNo;
    } else if (row > 1 && index.row(row - 1).isEvent()) {
        position_ = index.row(row - 1).recordNo;
    } else {
        position_.reset();
    }
}

RowEvent EventForm::readStored(RecordNo recordNo) {
    const std::optional<int> row = store_.rowOf(recordNo);
    RowEvent read = store_.read(recordNo);
    if (read.read == EventRead::Gone && row && position_ == recordNo) followRow(*row);
    return read;
}

void EventForm::showPositionEvent() {
    // A stored event is shown as the file holds it. One that is no longer an
    // event of the participant (another run deleted it) is never shown as
    // one: its row is dropped, and the event that took the row is shown, or
    // the one before it, or a blank new event when none is left. Each turn
    // drops a row. While another program holds its record, it is shown as
    // this run last saw it (what a save of it expects there), with the busy
    // message.
    for (int turn = 0; turn <= MaxEvents && position_; ++turn) {
        const RecordNo recordNo = *position_;
        const RowEvent read = readStored(recordNo);
        if (read.read == EventRead::Gone) continue;
        if (read.event) {
            showDraft(*read.event, recordNo);
        } else {
            // Busy, and never seen by this run: the draft stays as it is.
            repaint();
        }
        if (read.read == EventRead::Busy) showBusyFileMessage();
        return;
    }
    showBlankNewEvent();
}

void EventForm::paintAsShown(Field editing) {
    paintMainScreen(terminal_, colours_, participant_, draft_.valuesShown() ? &draft_.event() : nullptr);
    terminal_.setColour(colours_.of(ScreenElement::FieldValue));
    for (const FieldDef& field : fieldTable()) {
        if (const std::optional<std::string>& keyed = draft_.keyedText(field.field))
            terminal_.printAt(field.row, field.column, *keyed);
    }
    paintStatusLine(terminal_, colours_, editing);
}

void EventForm::repaint() {
    draft_.painted();
    paintMainScreen(terminal_, colours_, participant_, &draft_.event());
}

}  // namespace se
