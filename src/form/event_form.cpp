#include "form/event_form.h"

#include "screen/main_screen.h"

namespace se {

EventForm::EventForm(Terminal& terminal, Printer& printer, Clock& clock, const ColourScheme& colours,
                     const ParticipantLine& participant,
                     EventStore& store)
    : terminal_(terminal), printer_(printer), clock_(clock), colours_(colours), participant_(participant),
      paceBasis_(paceBasisOf(participant.counting)), store_(store) {
    form_.event = store_.blankEvent();
}

void EventForm::setFieldTexts(const EventRecord* values) {
    form_.fields = values != nullptr ? shownFieldTexts(*values) : frameFieldTexts();
}

void EventForm::showCurrentEvent() {
    // A stored event is shown as the file holds it. One that is no longer an
    // event of the participant (another run deleted it) is never shown as
    // one: its row is dropped, and the event that took the row is shown, or
    // the one before it, or a blank new event when none is left. While
    // another program holds its record, it is shown as this run last saw it
    // (what a save of it expects there), with the busy message.
    bool busy = false;
    while (store_.formMode() == FormMode::Stored) {
        const RowEvent read = store_.readCurrent();
        if (read.read == EventRead::Read || read.read == EventRead::Busy) {
            if (read.event) form_.event = *read.event;
            busy = read.read == EventRead::Busy;
            break;
        }
        const int row = store_.currentRow();
        if (store_.index().row(row).isEvent()) continue;
        if (row > 1 && store_.index().row(row - 1).isEvent()) {
            store_.moveToRow(row - 1);
        } else {
            store_.beginNewEvent();
            form_.event = store_.blankEvent();
        }
    }
    paintEventAsRead();
    if (busy) showBusyFileMessage();
}

void EventForm::paintEventAsRead() {
    const bool stored = store_.formMode() == FormMode::Stored;
    const EventRecord* values = stored ? &form_.event : nullptr;
    paintMainScreen(terminal_, colours_, participant_, values);
    setFieldTexts(values);
    form_.unsavedChanges = false;
    form_.goalEdited = false;
    form_.typedFields.reset();
}

void EventForm::repaintFormFromMemory() {
    paintMainScreen(terminal_, colours_, participant_, &form_.event);
    setFieldTexts(&form_.event);
}

}  // namespace se
