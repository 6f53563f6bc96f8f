// The command keys of the form, carried out while a field is being edited:
// each checks what it needs, has the work done, and says what happens next:
// editing goes on in the field as it was, or from what the field shows now,
// or the edit ends with the move that sends the form elsewhere.
#include "form/event_form.h"
#include "help/help_viewer.h"
#include "print/event_report.h"
#include "results/results_box.h"
#include "schedule/schedule_list.h"
#include "store/schedule_table.h"

namespace se {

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

EventForm::CommandEnd EventForm::runCommandKey(Field editing, Key key) {
    if (!key.isExtended()) return key.ch == KeyCtrlS ? saveCommand(editing) : leaveCommand();
    switch (key.scan) {
        case ScanF1: showHelp(terminal_, colours_, HelpText::Screen); return {Then::Resume};
        case ScanF2: return printCommand(editing);
        case ScanF3: return newEventCommand();
        case ScanF4: return scheduleCommand(editing, false);
        case ScanCtrlF4: return scheduleCommand(editing, true);
        case ScanF6: return resultsCommand(editing);
        case ScanF7: return browseCommand(-1);
        case ScanF8: return browseCommand(+1);
        case ScanF10: return deleteCommand();
        default: return {Then::Resume};
    }
}

// Ctrl+S: the form then stays on this field, or goes to the field a check
// refused.
EventForm::CommandEnd EventForm::saveCommand(Field editing) {
    const std::optional<Field> refused = saveEvent(editing);
    return {Then::Leave, FieldMove::Save, refused};
}

EventForm::CommandEnd EventForm::newEventCommand() {
    if (startNewEvent()) return {Then::Leave, FieldMove::Top};
    return {Then::Resume};
}

EventForm::CommandEnd EventForm::deleteCommand() {
    if (deleteEvent()) return {Then::Leave, FieldMove::Top};
    return {Then::Resume};
}

// Esc: the form is left at once when nothing is unsaved, else only when the
// participant continues in the UnsavedChangesWarning.
EventForm::CommandEnd EventForm::leaveCommand() {
    if (!draft_.unsavedChanges() || askAboutUnsavedChanges() == Choice::Continue) return {Then::Leave, FieldMove::Esc};
    return {Then::Resume};
}

// F7 and F8: another event replaces the edit; otherwise editing goes on,
// from the field as the stored event shows it when the edits were given up.
EventForm::CommandEnd EventForm::browseCommand(int step) {
    switch (showNeighbourEvent(step)) {
        case Navigation::Moved: return {Then::Leave, FieldMove::Top};
        case Navigation::Reverted: return {Then::ResumeReplaced};
        case Navigation::RevertedBusy: return {.then = Then::ResumeReplaced, .busy = true};
        case Navigation::Busy: return {.then = Then::Resume, .busy = true};
        case Navigation::Stayed: break;
    }
    return {Then::Resume};
}

// F2: only a stored event without unsaved changes is printed; what is
// printed is what the file holds. A job the printer took is told in the
// MessageArea, which the next key wipes.
EventForm::CommandEnd EventForm::printCommand(Field editing) {
    if (draft_.unsavedChanges()) {
        showMessageBox(terminal_, colours_, BoxInstance::PrintRefusedUnsavedMessage);
        return {Then::Resume};
    }
    if (draft_.isNew()) {
        showMessageBox(terminal_, colours_, BoxInstance::PrintRefusedNewMessage);
        return {Then::Resume};
    }
    const PrintReport printed = printEventReport(terminal_, printer_, colours_, draft_.event(), participant_,
                                                 [this, editing](Terminal&) { paintAsShown(editing); });
    if (printed.outcome != PrintOutcome::Printed) return {Then::Resume};
    return {Then::Resume, FieldMove::None, std::nullopt, printSentNotice(printed.requestId)};
}

// F4 and Ctrl+F4: unsaved changes are asked about first. Esc in the list
// comes back to the event in memory, unsaved edits included; a pick shows
// the picked event as stored, and editing starts again at its name.
EventForm::CommandEnd EventForm::scheduleCommand(Field editing, bool allEvents) {
    if (draft_.unsavedChanges() && askAboutUnsavedChanges() == Choice::Cancel) return {Then::Resume};
    const std::optional<RecordNo> picked =
        showSchedule(terminal_, printer_, clock_, colours_, store_.index(), participant_, allEvents,
                     [this, editing](Terminal&) { paintAsShown(editing); });
    if (!picked) return {Then::Resume};
    position_ = *picked;
    showPositionEvent();
    return {Then::Leave, FieldMove::Picked};
}

// F6: the results box over the form, predicting for the distance and unit
// of the event in memory, typed or stored. Editing goes on where it was;
// a time taken with Enter is the goal time, unsaved, as if it had been typed
// into the goal time fields.
EventForm::CommandEnd EventForm::resultsCommand(Field editing) {
    const EventRecord& event = draft_.event();
    std::optional<std::vector<StoredEvent>> events = store_.readIndexedEvents();
    if (!events) return {.then = Then::Resume, .busy = true};
    ResultsInput input;
    input.events = std::move(*events);
    input.todayKey = dateKeyOf(clock_.today());
    input.counting = participant_.counting;
    input.formDistance = event.distance;
    input.formDistanceUnit = event.distanceUnit;
    input.formRecordNo = draft_.origin();
    const std::optional<GoalTime> taken =
        showResults(terminal_, colours_, input, [this, editing](Terminal&) { paintAsShown(editing); });
    if (!taken) return {Then::Resume};
    draft_.takeGoalTime(*taken);
    return {GoalFields.holds(editing) ? Then::ResumeReplaced : Then::Resume};
}

}  // namespace se
