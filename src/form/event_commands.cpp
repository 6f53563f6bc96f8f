// Ctrl+S save, F3 new event and F10 delete: the commands that change the
// events file or put a blank new event on the form.
#include "arith/computations.h"
#include "arith/field_checks.h"
#include "form/event_form.h"
#include "screen/message_area.h"
#include "text/fixed_text.h"

namespace se {

namespace {

// A new event cannot be saved into a full file: refused like a failed check,
// in the MessageArea with a beep, and nothing is written.
constexpr std::string_view FullFileMessage = "   The events file is full";
// Another program held the record's bytes for longer than a save or a read
// waits: refused as above; a refused save leaves the event on the form to
// be saved again.
constexpr std::string_view BusyFileMessage = "   The events file is busy: try again";

}  // namespace

void EventForm::showBusyFileMessage() { showInMessageArea(terminal_, colours_, BusyFileMessage); }

Choice EventForm::askAboutUnsavedChanges() {
    return showWarningBox(terminal_, colours_, BoxInstance::UnsavedChangesWarning);
}

// The record is on the device before the notice shows. A key pressed during
// the pause ends it and stays pending for the editor.
//
// A terminal of 24 rows leaves the status line off: the notice then shows
// in the message area, where the form's one-line messages go, and the form
// painted after the pause wipes it.
void EventForm::showSavingNotice() {
    Terminal& p = terminal_;
    p.hideCursor();
    if (p.statusLineShown()) {
        p.setColour(colours_.of(ScreenElement::NoticeGround));
        p.printAt(25, 1, blanks(80));
        p.setColour(colours_.of(ScreenElement::Notice));
        p.printAt(25, 36, " Saving ");
    } else {
        p.setColour(colours_.of(ScreenElement::Notice));
        p.printAt(MessageAreaRow, MessageAreaColumn, " Saving ");
    }
    p.pauseSeconds(3);
}

std::optional<Field> EventForm::saveEvent() {
    // The event as the checks leave it stays in memory, refused or not (the
    // distance rounded, the unit in capitals).
    const CheckedEvent checked = runFieldChecks(form_.event);
    form_.event = checked.event;
    if (checked.refusal) {
        showInMessageArea(terminal_, colours_, checked.refusal->message);
        return checked.refusal->field;
    }
    if (store_.formMode() == FormMode::New && !store_.fileTakesNewRecord()) {
        showInMessageArea(terminal_, colours_, FullFileMessage);
        return form_.currentField;
    }

    const EventRecord computed = computeActual(computeGoal(form_.event, paceBasis_, form_.goalEdited), paceBasis_);
    const SaveOutcome saved = store_.save(computed);
    if (saved == SaveOutcome::Busy || saved == SaveOutcome::FileFull) {
        // Nothing was written: the event stays as keyed, to be saved again.
        showInMessageArea(terminal_, colours_, saved == SaveOutcome::Busy ? BusyFileMessage : FullFileMessage);
        return form_.currentField;
    }
    showSavingNotice();
    // The saved record is read back and shown with its computed values.
    showCurrentEvent();
    if (saved == SaveOutcome::SavedAsNewEvent || saved == SaveOutcome::SavedBeyondTheIndex) {
        showMessageBox(terminal_, colours_,
                       saved == SaveOutcome::SavedAsNewEvent ? BoxInstance::SavedAsNewEventMessage
                                                             : BoxInstance::SavedBeyondTheIndexMessage);
        repaintFormFromMemory();
    }
    return std::nullopt;
}

bool EventForm::startNewEvent() {
    if (form_.unsavedChanges && askAboutUnsavedChanges() == Choice::Cancel) return false;
    if (!store_.freeRow()) {
        showMessageBox(terminal_, colours_, BoxInstance::DatabaseFullMessage);
        return false;
    }
    // The current row stays: F7 and F8 lead back to the event shown before.
    store_.beginNewEvent();
    form_.event = store_.blankEvent();
    showCurrentEvent();
    return true;
}

bool EventForm::deleteEvent() {
    if (store_.formMode() == FormMode::New) {
        showMessageBox(terminal_, colours_, BoxInstance::DeleteRefusedMessage);
        return false;
    }
    if (showWarningBox(terminal_, colours_, BoxInstance::DeleteWarning) == Choice::Cancel) return false;
    switch (store_.deleteCurrent(form_.event)) {
        case DeleteOutcome::Deleted:
        case DeleteOutcome::AlreadyGone: break;
        case DeleteOutcome::ChangedByAnotherRun:
            // What the other run saved is not deleted unseen: it is shown,
            // and editing starts again at its name.
            showMessageBox(terminal_, colours_, BoxInstance::DeleteChangedMessage);
            showCurrentEvent();
            return true;
        case DeleteOutcome::Busy:
            showMessageBox(terminal_, colours_, BoxInstance::DeleteBusyMessage);
            return false;
    }
    // The edits made before F10 go with the deleted record.
    form_.unsavedChanges = false;
    form_.goalEdited = false;
    startNewEvent();
    return true;
}

}  // namespace se
