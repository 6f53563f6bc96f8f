// F8 Next and F7 Previous: the neighbour of the shown event in date order.
#include "form/event_form.h"

namespace se {

Navigation EventForm::showNextEvent() { return showNeighbourEvent(+1, BoxInstance::NoNextEventMessage); }

Navigation EventForm::showPreviousEvent() { return showNeighbourEvent(-1, BoxInstance::NoPreviousEventMessage); }

Navigation EventForm::showNeighbourEvent(int step, BoxInstance noEventMessage) {
    bool reverted = false;
    if (form_.unsavedChanges) {
        if (askAboutUnsavedChanges() == Choice::Cancel) return Navigation::Stayed;
        // The edits are given up at once: a stored event is read again, a
        // new one leaves the empty form.
        reverted = store_.formMode() == FormMode::Stored;
        showCurrentEvent();
    }
    form_.unsavedChanges = false;
    form_.goalEdited = false;

    // A row whose record another run deleted meanwhile is dropped on the way,
    // and the move goes on to the next event that way; each turn drops one.
    for (int turn = 0; turn <= MaxEvents; ++turn) {
        const EventIndex& index = store_.index();
        const int row = store_.currentRow();
        // From a new event the first move goes back to the event of the
        // current row: the one shown before F3, or the one that took a
        // deleted event's row.
        int target = 0;
        if (store_.formMode() == FormMode::New && index.row(row).isEvent()) {
            target = row;
        } else if (const int neighbour = row + step;
                   neighbour >= 1 && neighbour <= MaxEvents && index.row(neighbour).isEvent()) {
            target = neighbour;
        } else {
            break;
        }
        const RowEvent read = store_.showRow(target);
        if (read.read == EventRead::Read) {
            form_.event = *read.event;
            paintEventAsRead();
            return Navigation::Moved;
        }
        // Nothing moves: the event shown stays, to be moved from again.
        if (read.read == EventRead::Busy) return reverted ? Navigation::RevertedBusy : Navigation::Busy;
    }
    showMessageBox(terminal_, colours_, noEventMessage);
    return reverted ? Navigation::Reverted : Navigation::Stayed;
}

}  // namespace se
