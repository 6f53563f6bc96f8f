// F8 Next and F7 Previous: the neighbour of the shown event in date order.
#include "form/event_form.h"

namespace se {

EventForm::Navigation EventForm::showNeighbourEvent(int step) {
    bool reverted = false;
    if (draft_.unsavedChanges()) {
        if (askAboutUnsavedChanges() == Choice::Cancel) return Navigation::Stayed;
        // The edits are given up at once: a stored event is read again, a
        // new one leaves the empty form (what was keyed stays in memory,
        // shown again if editing goes on here).
        reverted = !draft_.isNew();
        if (reverted) {
            showPositionEvent();
        } else {
            showDraft(draft_.event(), std::nullopt);
        }
    }

    // A row whose record another run deleted meanwhile is dropped on the way,
    // and the move goes on to the next event that way; each turn drops one.
    for (int turn = 0; turn <= MaxEvents; ++turn) {
        const EventIndex& index = store_.index();
        const int row = position_ ? store_.rowOf(*position_).value_or(1) : 1;
        // From a new event the first move goes back to the event of the
        // browsing position: the one shown before F3, or the one that took
        // a deleted event's row.
        int target = 0;
        if (draft_.isNew() && index.row(row).isEvent()) {
            target = row;
        } else if (const int neighbour = row + step;
                   neighbour >= 1 && neighbour <= MaxEvents && index.row(neighbour).isEvent()) {
            target = neighbour;
        } else {
            break;
        }
        const RecordNo recordNo = index.row(target).recordNo;
        const RowEvent read = readStored(recordNo);
        if (read.read == EventRead::Read) {
            position_ = recordNo;
            showDraft(*read.event, recordNo);
            return Navigation::Moved;
        }
        // Nothing moves: the event shown stays, to be moved from again.
        if (read.read == EventRead::Busy) return reverted ? Navigation::RevertedBusy : Navigation::Busy;
    }
    showMessageBox(terminal_, colours_,
                   step > 0 ? BoxInstance::NoNextEventMessage : BoxInstance::NoPreviousEventMessage);
    return reverted ? Navigation::Reverted : Navigation::Stayed;
}

}  // namespace se
