#include "form/form_commands.h"

#include "form/field_moves.h"
#include "form/field_values.h"
#include "help/help_viewer.h"
#include "print/event_report.h"
#include "schedule/schedule_list.h"
#include "screen/main_screen.h"
#include "screen/message_boxes.h"
#include "screen/status_line.h"
#include "store/event_commands.h"
#include "store/navigation.h"

namespace se {

namespace {

// After a command that replaced the displayed event (another event, a blank
// new event, a deletion): editing starts again at the event name, and the
// form loop stores nothing, as the edited text belongs to the event that is
// gone.
EditorStep leaveForOtherEvent(ProgramState& state) {
    state.form.currentField = 0;
    return leaveWith(state, KeyWordTop);
}

// F7 and F8.
EditorStep moveToEvent(ProgramState& state, FieldEdit& edit, void (*showEvent)(ProgramState&)) {
    commitEdit(state, edit);
    showEvent(state);
    if (state.form.proceedFlag == Yes) return leaveForOtherEvent(state);
    resumeEditing(state, edit);
    return EditorStep::GoOn;
}

// Esc: the form is left at once when nothing is unsaved, else only when the
// participant continues in the UnsavedChangesWarning.
EditorStep leaveForm(ProgramState& state, FieldEdit& edit) {
    state.form.proceedFlag = No;
    if (state.form.unsavedChanges != Yes) return leaveWith(state, KeyWordEsc);
    commitEdit(state, edit);
    showWarningBox(state, BoxInstance::UnsavedChangesWarning);
    if (state.form.proceedFlag == Yes) return leaveWith(state, KeyWordEsc);
    resumeEditing(state, edit);
    return EditorStep::GoOn;
}

// Ctrl+S: saveEvent stores the editor's text itself, checks, computes,
// writes and shows the saved event; the form loop then stays on this field,
// or goes to the field a check refused.
EditorStep saveCommand(ProgramState& state, FieldEdit& edit) {
    state.form.keyWord = KeyWordSave;
    state.fieldText = edit.text;
    state.fieldTextKeyed = edit.keyed;
    saveEvent(state);
    return leaveWith(state, KeyWordSave);
}

// F3.
EditorStep newEventCommand(ProgramState& state, FieldEdit& edit) {
    commitEdit(state, edit);
    startNewEvent(state);
    if (state.form.proceedFlag == Yes) return leaveForOtherEvent(state);
    resumeEditing(state, edit);
    return EditorStep::GoOn;
}

// F10.
EditorStep deleteCommand(ProgramState& state, FieldEdit& edit) {
    commitEdit(state, edit);
    deleteEvent(state);
    if (state.form.deleteConfirmed == Yes) return leaveForOtherEvent(state);
    resumeEditing(state, edit);
    return EditorStep::GoOn;
}

// --- Help, print and schedule ------------------------------------------------
// F1 (help), F2 (print the event), F4 (schedule of future events) and
// Ctrl+F4 (list of all events) open something over the form and come back to
// it.

// F1: the screen help, then editing goes on where it was.
EditorStep helpCommand(ProgramState& state, FieldEdit& edit) {
    commitEdit(state, edit);
    showHelp(state, HelpText::Screen);
    resumeEditing(state, edit);
    return EditorStep::GoOn;
}

// F2: only a stored event without unsaved changes is printed; what is
// printed is what the file holds.
EditorStep printCommand(ProgramState& state, FieldEdit& edit) {
    if (state.form.unsavedChanges == Yes) {
        commitEdit(state, edit);
        showMessageBox(state, BoxInstance::PrintRefusedUnsavedMessage);
    } else if (state.form.formMode == ModeNew) {
        showMessageBox(state, BoxInstance::PrintRefusedNewMessage);
    } else {
        printEventReport(state);
    }
    resumeEditing(state, edit);
    return EditorStep::GoOn;
}

// F4 and Ctrl+F4: unsaved changes are asked about first. Esc in the list
// comes back to the event in memory, unsaved edits included; a pick has
// already shown the picked event, and editing starts again at its name.
EditorStep scheduleCommand(ProgramState& state, FieldEdit& edit, bool allEvents) {
    state.form.proceedFlag = No;
    if (state.form.unsavedChanges == Yes) {
        commitEdit(state, edit);
        showWarningBox(state, BoxInstance::UnsavedChangesWarning);
        if (state.form.proceedFlag != Yes) {
            resumeEditing(state, edit);
            return EditorStep::GoOn;
        }
    }
    showSchedule(state, allEvents);
    if (allEvents) state.form.scheduleAllEvents = ' ';
    if (state.shell.dialogResult == "esc      ") {
        state.shell.dialogResult = "";
        resumeEditing(state, edit);
        return EditorStep::GoOn;
    }
    return leaveWith(state, KeyWordPicked);
}

}  // namespace

bool isCommandKey(Key key) {
    if (!key.isExtended()) return key.ch == KeyCtrlS || key.ch == KeyEsc;
    switch (key.scan) {
        case ScanF1:
        case ScanF2:
        case ScanF3:
        case ScanF4:
        case ScanCtrlF4:
        case ScanF7:
        case ScanF8:
        case ScanF10: return true;
        default: return false;
    }
}

EditorStep runCommandKey(ProgramState& state, FieldEdit& edit, Key key) {
    if (!key.isExtended()) {
        if (key.ch == KeyCtrlS) return saveCommand(state, edit);
        if (key.ch == KeyEsc) return leaveForm(state, edit);
        return EditorStep::GoOn;
    }
    switch (key.scan) {
        case ScanF1: return helpCommand(state, edit);
        case ScanF2: return printCommand(state, edit);
        case ScanF3: return newEventCommand(state, edit);
        case ScanF4: return scheduleCommand(state, edit, false);
        case ScanCtrlF4: return scheduleCommand(state, edit, true);
        case ScanF7: return moveToEvent(state, edit, showPreviousEvent);
        case ScanF8: return moveToEvent(state, edit, showNextEvent);
        case ScanF10: return deleteCommand(state, edit);
        default: return EditorStep::GoOn;
    }
}

void commitEdit(ProgramState& state, const FieldEdit& edit) {
    state.fieldText = edit.text;
    state.fieldTextKeyed = edit.keyed;
    if (edit.keyed) commitFieldText(state);
}

void resumeEditing(ProgramState& state, FieldEdit& edit) {
    // What was changed before the command is still changed, the goal
    // included, so that saving still works the goal out again.
    repaintFormFromMemory(state);
    const ColourPair field = fieldValueColours(state.colours);
    if (state.eventReads != edit.eventReadsSeen) {
        // The command read the event again from the file (Continue in a
        // warning, and then no event to move to): the typing went with it,
        // and editing goes on from the field as the stored event shows it.
        edit.text = shownFieldText(state.platform, edit.row, edit.column, edit.width);
        edit.eventReadsSeen = state.eventReads;
        edit.keyed = false;
    } else {
        // The event in memory is the one being edited. The repaint shows the
        // field in its display format ("1" keyed into the month shows as
        // "01"); the editor's own text is shown over it again, so that what
        // the participant sees, and types on from, is what is stored when
        // the field is left.
        state.platform.setColour(field);
        state.platform.printAt(edit.row, edit.column, edit.text);
    }
    paintStatusLine(state, edit.row, edit.numeric);
    state.platform.setColour(field);
    state.platform.placeCursor(edit.row, edit.cursorColumn());
    state.platform.showCursor();
}

EditorStep leaveWith(ProgramState& state, std::string_view keyWord) {
    state.form.keyWord = keyWord;
    return EditorStep::Leave;
}

}  // namespace se
