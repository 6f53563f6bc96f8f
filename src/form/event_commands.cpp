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
    terminal_.hideCursor();
    if (terminal_.statusLineShown()) {
        terminal_.setColour(colours_.of(ScreenElement::NoticeGround));
        terminal_.printAt(25, 1, blanks(80));
        terminal_.setColour(colours_.of(ScreenElement::Notice));
        terminal_.printAt(25, 36, " Saving ");
    } else {
        terminal_.setColour(colours_.of(ScreenElement::Notice));
        terminal_.printAt(MessageAreaRow, MessageAreaColumn, " Saving ");
    }
    terminal_.pauseSeconds(3);
}

std::optional<Field> EventForm::saveEvent(Field editing) {
    const CheckedEvent checked = runFieldChecks(draft_.event());
    // A refused save leaves the event as the checks left it (the distance
    // rounded, the unit in capitals), but for the field being edited, which
    // holds what was keyed there, as it shows it.
    if (checked.refusal) {
        draft_.checked(checked.event, editing);
        showInMessageArea(terminal_, colours_, checked.refusal->message);
        return checked.refusal->field;
    }
    if (draft_.isNew() && !store_.fileTakesNewRecord()) {
        draft_.checked(checked.event, editing);
        showInMessageArea(terminal_, colours_, FullFileMessage);
        return editing;
    }

    const EventRecord computed = computeActual(computeGoal(checked.event, paceBasis_, draft_.goalEdited()), paceBasis_);
    const std::optional<int> positionRow = position_ ? store_.rowOf(*position_) : std::nullopt;
    const SaveResult saved = store_.save(computed, draft_.origin());
    if (saved.outcome == SaveOutcome::Busy || saved.outcome == SaveOutcome::FileFull) {
        // Nothing was written: the event stays as keyed, to be saved again.
        draft_.checked(checked.event, editing);
        draft_.setOrigin(saved.next);
        // The record it came from may have left the index on the way.
        if (positionRow && !store_.rowOf(*position_)) followRow(*positionRow);
        showInMessageArea(terminal_, colours_, saved.outcome == SaveOutcome::Busy ? BusyFileMessage : FullFileMessage);
        return editing;
    }
    showSavingNotice();
    // The saved record is read back and shown with its computed values.
    if (saved.next) position_ = saved.next;
    showPositionEvent();
    if (saved.outcome == SaveOutcome::SavedAsNewEvent || saved.outcome == SaveOutcome::SavedBeyondTheIndex) {
        showMessageBox(terminal_, colours_,
                       saved.outcome == SaveOutcome::SavedAsNewEvent ? BoxInstance::SavedAsNewEventMessage
                                                                     : BoxInstance::SavedBeyondTheIndexMessage);
        repaint();
    }
    return std::nullopt;
}

bool EventForm::startNewEvent() {
    if (draft_.unsavedChanges() && askAboutUnsavedChanges() == Choice::Cancel) return false;
    if (!store_.indexTakesNewEvent()) {
        showMessageBox(terminal_, colours_, BoxInstance::DatabaseFullMessage);
        return false;
    }
    // The browsing position stays: F7 and F8 lead back to the event shown
    // before.
    showBlankNewEvent();
    return true;
}

bool EventForm::deleteEvent() {
    if (draft_.isNew()) {
        showMessageBox(terminal_, colours_, BoxInstance::DeleteRefusedMessage);
        return false;
    }
    if (showWarningBox(terminal_, colours_, BoxInstance::DeleteWarning) == Choice::Cancel) return false;
    const RecordNo recordNo = *draft_.origin();
    const std::optional<int> row = store_.rowOf(recordNo);
    switch (store_.deleteShown(recordNo, draft_.event())) {
        case DeleteOutcome::Deleted:
        case DeleteOutcome::AlreadyGone: break;
        case DeleteOutcome::ChangedByAnotherRun:
            // What the other run saved is not deleted unseen: it is shown,
            // and editing starts again at its name.
            showMessageBox(terminal_, colours_, BoxInstance::DeleteChangedMessage);
            showPositionEvent();
            return true;
        case DeleteOutcome::Busy:
            showMessageBox(terminal_, colours_, BoxInstance::DeleteBusyMessage);
            return false;
    }
    // F7 and F8 go on from the event that followed the deleted one, or the
    // one before it when it was the latest. The edits made before F10 go
    // with the deleted record.
    if (row) followRow(*row);
    showBlankNewEvent();
    return true;
}

}  // namespace se
