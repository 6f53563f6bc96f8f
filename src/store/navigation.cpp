#include "store/navigation.h"

#include "screen/main_screen.h"
#include "screen/message_boxes.h"

namespace se {

namespace {

// Shows the stored event of currentRow: it is read again from the file.
void showEventOfCurrentRow(ProgramState& state) {
    state.form.formMode = ModeStored;
    paintMainScreen(state);
}

// F8 (step +1) and F7 (step -1): the neighbour in date order.
void showNeighbourEvent(ProgramState& state, int step, BoxInstance noEventMessage) {
    FormState& form = state.form;
    form.proceedFlag = No;
    if (form.unsavedChanges == Yes) {
        showWarningBox(state, BoxInstance::UnsavedChangesWarning);
        if (form.proceedFlag != Yes) return;
        // The edits are dropped at once: a stored event is read again, a new
        // one leaves the empty form.
        paintMainScreen(state);
    } else {
        form.proceedFlag = Yes;
    }
    form.unsavedChanges = No;
    form.goalEdited = No;

    // From a new event the first move goes back to the event of currentRow:
    // the one shown before F3, or the one that took a deleted event's row.
    if (form.formMode == ModeNew && state.index.row(form.currentRow).isEvent()) {
        showEventOfCurrentRow(state);
        return;
    }
    const int neighbour = form.currentRow + step;
    if (neighbour >= 1 && neighbour <= MaxEvents && state.index.row(neighbour).isEvent()) {
        form.currentRow = static_cast<std::int16_t>(neighbour);
        showEventOfCurrentRow(state);
        return;
    }
    form.proceedFlag = No;
    showMessageBox(state, noEventMessage);
}

}  // namespace

void showNextEvent(ProgramState& state) { showNeighbourEvent(state, +1, BoxInstance::NoNextEventMessage); }

void showPreviousEvent(ProgramState& state) {
    showNeighbourEvent(state, -1, BoxInstance::NoPreviousEventMessage);
}

}  // namespace se
