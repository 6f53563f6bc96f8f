// The command keys of the form, carried out inside the active field editor:
// each checks what it needs, has the work done, and then either goes on
// editing the same field or ends the edit with the move that sends the form
// elsewhere.
#include "form/event_form.h"
#include "help/help_viewer.h"
#include "print/event_report.h"
#include "results/results_box.h"
#include "schedule/schedule_list.h"
#include "screen/status_line.h"
#include "store/schedule_table.h"

namespace se {

namespace {

// The goal's fields: hours, minutes, seconds, and the goal pace.



}  // namespace

bool EventForm::isCommandKey(Key key) {
    if (!key.isExtended()) return key.ch == KeyCtrlS || key.ch == KeyEsc;
    switch (key.scan) {
        case ScanF1:
        case ScanF2:
        case ScanF3:
        case ScanF4:
        case ScanCtrlF4:
        case ScanF6:
        case ScanF7:
        case ScanF8:
        case ScanF10: return true;
        default: return false;
    }
}

EventForm::EditorResult EventForm::runCommandKey(LineEditor& edit, const FieldDef& field, Key key) {
    if (!key.isExtended()) {
        // Ctrl+S: the form then stays on this field, or goes to the field a
        // check refused.
        if (key.ch == KeyCtrlS) return {Step::Leave, FieldMove::Save, saveEvent()};
        return leaveForm(edit, field);
    }
    switch (key.scan) {
        case ScanF1:
            showHelp(terminal_, colours_, HelpText::Screen);
            resumeEditing(edit, field, false);
            return {Step::GoOn};
        case ScanF2: return printCommand(edit, field);
        case ScanF3:
            if (startNewEvent()) return {Step::Leave, FieldMove::Top};
            resumeEditing(edit, field, false);
            return {Step::GoOn};
        case ScanF4: return scheduleCommand(edit, field, false);
        case ScanCtrlF4: return scheduleCommand(edit, field, true);
        case ScanF6: return resultsCommand(edit, field);
        case ScanF7: return moveToEvent(edit, field, &EventForm::showPreviousEvent);
        case ScanF8: return moveToEvent(edit, field, &EventForm::showNextEvent);
        case ScanF10:
            if (deleteEvent()) return {Step::Leave, FieldMove::Top};
            resumeEditing(edit, field, false);
            return {Step::GoOn};
        default: return {Step::GoOn};
    }
}

// Esc: the form is left at once when nothing is unsaved, else only when the
// participant continues in the UnsavedChangesWarning.
EventForm::EditorResult EventForm::leaveForm(LineEditor& edit, const FieldDef& field) {
    if (!form_.unsavedChanges || askAboutUnsavedChanges() == Choice::Continue) return {Step::Leave, FieldMove::Esc};
    resumeEditing(edit, field, false);
    return {Step::GoOn};
}

// F7 and F8: another event replaces the edit; otherwise editing goes on,
// from the field as the stored event shows it when the edits were given up.
EventForm::EditorResult EventForm::moveToEvent(LineEditor& edit, const FieldDef& field,
                                               Navigation (EventForm::*show)()) {
    const Navigation moved = (this->*show)();
    if (moved == Navigation::Moved) return {Step::Leave, FieldMove::Top};
    resumeEditing(edit, field, moved == Navigation::Reverted || moved == Navigation::RevertedBusy);
    if (moved == Navigation::Busy || moved == Navigation::RevertedBusy) showBusyFileMessage();
    return {Step::GoOn};
}

// F2: only a stored event without unsaved changes is printed; what is
// printed is what the file holds. A job the printer took is told in the
// MessageArea, which the next key wipes.
EventForm::EditorResult EventForm::printCommand(LineEditor& edit, const FieldDef& field) {
    PrintReport printed;
    if (form_.unsavedChanges) {
        showMessageBox(terminal_, colours_, BoxInstance::PrintRefusedUnsavedMessage);
    } else if (store_.formMode() == FormMode::New) {
        showMessageBox(terminal_, colours_, BoxInstance::PrintRefusedNewMessage);
    } else {
        printed = printEventReport(terminal_, printer_, colours_, form_.event, participant_);
    }
    resumeEditing(edit, field, false);
    if (printed.outcome == PrintOutcome::Printed) {
        showPrintSentNotice(terminal_, colours_, FormMessagePlace, printed);
        terminal_.setColour(colours_.of(ScreenElement::FieldValue));
        edit.placeCursor(terminal_);
    }
    return {Step::GoOn};
}

// F4 and Ctrl+F4: unsaved changes are asked about first. Esc in the list
// comes back to the event in memory, unsaved edits included; a pick shows
// the picked event as stored, and editing starts again at its name.
EventForm::EditorResult EventForm::scheduleCommand(LineEditor& edit, const FieldDef& field, bool allEvents) {
    if (form_.unsavedChanges && askAboutUnsavedChanges() == Choice::Cancel) {
        resumeEditing(edit, field, false);
        return {Step::GoOn};
    }
    const std::optional<RecordNo> picked =
        showSchedule(terminal_, printer_, clock_, colours_, store_.index(), participant_, allEvents);
    if (!picked) {
        resumeEditing(edit, field, false);
        return {Step::GoOn};
    }
    store_.moveToRow(store_.rowOfRecord(*picked));
    showCurrentEvent();
    return {Step::Leave, FieldMove::Picked};
}

// F6: the results box over the form, predicting for the distance and unit
// of the event in memory, typed or stored. Editing goes on where it was;
// a time taken with Enter is the goal time, unsaved.
EventForm::EditorResult EventForm::resultsCommand(LineEditor& edit, const FieldDef& field) {
    const EventRecord& event = form_.event;
    std::optional<std::vector<StoredEvent>> events = store_.readIndexedEvents();
    if (!events) {
        resumeEditing(edit, field, false);
        showBusyFileMessage();
        return {Step::GoOn};
    }
    ResultsInput input;
    input.events = std::move(*events);
    input.todayKey = dateKeyOf(clock_.today());
    input.counting = participant_.counting;
    input.formDistance = event.distance;
    input.formDistanceUnit = event.distanceUnit;
    if (store_.formMode() == FormMode::Stored) input.formRecordNo = store_.index().row(store_.currentRow()).recordNo;
    const std::optional<GoalTime> taken = showResults(terminal_, colours_, input);
    if (taken) takeGoalTime(*taken);
    resumeEditing(edit, field, taken && GoalFields.holds(field.field));
    return {Step::GoOn};
}

// As typing a goal time does: the goal pace is zeroed, and saving works it
// out again from the time.
void EventForm::takeGoalTime(const GoalTime& time) {
    EventRecord& event = form_.event;
    event.goalHours = time.hours;
    event.goalMinutes = time.minutes;
    event.goalSeconds = time.seconds;
    event.goalPace = 0;
    form_.unsavedChanges = true;
    form_.goalEdited = true;
}

void EventForm::resumeEditing(LineEditor& edit, const FieldDef& field, bool fieldReplaced) {
    repaintFormFromMemory();
    const ColourPair fieldColours = colours_.of(ScreenElement::FieldValue);
    std::string& shown = form_.fields[indexOf(field.field)];
    if (fieldReplaced) {
        // The command gave the field another value: the event read again
        // from the file, where the typing went with it, or a goal time taken
        // into it. Editing goes on from the field as the event now shows it.
        edit.setText(shown);
    } else {
        // The event in memory is the one being edited. The repaint shows the
        // field in its display format ("1" keyed into the month shows as
        // "01"); the editor's own text is shown over it again, so that what
        // the participant sees, and types on from, is what the field holds.
        shown = edit.text();
        terminal_.setColour(fieldColours);
        terminal_.printAt(edit.row(), edit.column(), edit.text());
    }
    paintStatusLine(terminal_, colours_, field.field);
    terminal_.setColour(fieldColours);
    edit.placeCursor(terminal_);
    terminal_.showCursor();
}

}  // namespace se
