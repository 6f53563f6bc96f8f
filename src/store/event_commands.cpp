#include "store/event_commands.h"

#include "arith/computations.h"
#include "arith/field_checks.h"
#include "form/field_values.h"
#include "screen/main_screen.h"
#include "screen/message_area.h"
#include "screen/message_boxes.h"
#include "store/event_index.h"
#include "store/events_file.h"
#include "text/fixed_text.h"

namespace se {

namespace {

// The record number a new event would get; 0 when the file already holds
// MaxRecordNo records and no further record can be named.
bool fileTakesNewRecord(const ProgramState& state) { return state.index.row(state.form.freeRow).recordNo >= 1; }

// A new event cannot be saved into a full file: refused like a failed check,
// in the MessageArea with a beep, and nothing is written.
void refuseFullFile(ProgramState& state) {
    refuseInMessageArea(state, "   The events file is full", state.form.currentField);
}

// The record is on the device before the notice shows. A key pressed during
// the pause ends it and stays pending for the editor.
void showSavingNotice(ProgramState& state) {
    Platform& p = state.platform;
    p.hideCursor();
    p.setColour(0, 7);
    p.printAt(25, 1, blanks(80));
    p.setColour(16, 7);  // blinking black on white
    p.printAt(25, 36, " Saving ");
    p.pauseSeconds(3);
}

}  // namespace

void saveEvent(ProgramState& state) {
    FormState& form = state.form;
    if (state.fieldTextKeyed) storeFieldText(state, form.currentField, state.fieldText);

    runFieldChecks(state);
    if (form.validationFailed == Yes) return;
    if (form.formMode == ModeNew && !fileTakesNewRecord(state)) {
        refuseFullFile(state);
        return;
    }

    computeGoal(state);
    computeActual(state);

    // A new event goes into the first empty row, whose recordNo is the
    // append position: the file grows by one record. A stored event
    // rewrites its own record.
    if (form.formMode == ModeNew) form.currentRow = form.freeRow;
    const std::int16_t recordNo = state.index.row(form.currentRow).recordNo;
    writeEventRecord(state, recordNo);
    state.startup.eventsChanged = Yes;

    showSavingNotice(state);

    state.index.row(form.currentRow) = indexRowOf(state.currentEvent, recordNo);
    reorderEventIndex(state);
    for (int r = 1; r <= MaxEvents; ++r) {
        if (state.index.row(r).recordNo == recordNo) {
            form.currentRow = static_cast<std::int16_t>(r);
            break;
        }
    }
    // The saved record is read back and shown with its computed values.
    paintMainScreen(state);
}

void startNewEvent(ProgramState& state) {
    FormState& form = state.form;
    form.proceedFlag = No;
    if (form.unsavedChanges == Yes) {
        showWarningBox(state, BoxInstance::UnsavedChangesWarning);
        if (form.proceedFlag != Yes) return;
    } else {
        form.proceedFlag = Yes;
    }

    if (form.freeRow <= MaxEvents) {
        form.unsavedChanges = No;
        form.goalEdited = No;
        form.formMode = ModeNew;
        clearEventRecord(state);
        // currentRow stays: F7 and F8 lead back to the event shown before.
        paintMainScreen(state);
    } else {
        form.proceedFlag = No;
        showMessageBox(state, BoxInstance::DatabaseFullMessage);
    }
}

void deleteEvent(ProgramState& state) {
    FormState& form = state.form;
    form.deleteConfirmed = No;
    if (form.formMode == ModeNew) {
        showMessageBox(state, BoxInstance::DeleteRefusedMessage);
        return;
    }
    showWarningBox(state, BoxInstance::DeleteWarning);
    if (form.deleteConfirmed != Yes) return;

    form.unsavedChanges = No;
    form.goalEdited = No;

    // The record keeps its place in the file, marked deleted; edits made
    // before F10 go with it.
    state.currentEvent.status = 'd';
    writeEventRecord(state, state.index.row(form.currentRow).recordNo);
    state.index.row(form.currentRow) = IndexRow{};

    // The later events move up one row; currentRow then names the event
    // that followed the deleted one, or the one before it when the deleted
    // event was the latest.
    const std::int16_t deletedRow = form.currentRow;
    reorderEventIndex(state);
    form.currentRow = deletedRow;
    if (!state.index.row(form.currentRow).isEvent() && form.currentRow > 1) --form.currentRow;

    startNewEvent(state);
}

}  // namespace se
