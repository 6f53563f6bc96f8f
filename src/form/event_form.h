#pragma once
// The EventForm: the Special Event screen on which the participant edits one
// field after another of the event in memory, and whose command keys save,
// start, delete, browse, list, print and explain events, and show the
// participant's results.
#include <bitset>
#include <optional>

#include "arith/pace_basis.h"
#include "arith/race_prediction.h"
#include "form/field_moves.h"
#include "form/field_texts.h"
#include "layouts/popup_frame.h"
#include "platform/clock.h"
#include "platform/printer.h"
#include "platform/terminal.h"
#include "screen/colour_scheme.h"
#include "screen/line_editor.h"
#include "screen/message_boxes.h"
#include "screen/participant_line.h"
#include "store/event_store.h"

namespace se {

// The form's own state: the event being edited, what its fields show, and
// what was changed since it was shown.
struct FormState {
    // The event being edited, as keyed so far: the stored event of the
    // store's current row as the file held it when it was shown, with the
    // changes keyed since, or a new event.
    EventRecord event;
    // Set once a field of the displayed event was changed.
    bool unsavedChanges = false;
    // Set once the distance, the unit or a goal field was changed: saving
    // works the goal out again.
    bool goalEdited = false;
    // The field being edited (the name until the form loop starts).
    Field currentField = Field::EventName;
    // The fields a key changed since the event was shown (bit indexOf(field)):
    // only their texts are ever stored back into the event.
    std::bitset<FieldCount> typedFields;
    // What each field shows.
    FieldTexts fields = frameFieldTexts();
};

// How a browsing command (F7, F8) ended.
enum class Navigation {
    Moved,     // another event is shown
    Stayed,    // nothing moved: cancelled, or no event that way
    Reverted,  // the edits were given up (Continue), but there was no event
               // that way: the shown event is as the file holds it again
    // As Stayed and Reverted, but because the file was busy: another
    // program held the next event's record for as long as a reader waits.
    Busy,
    RevertedBusy,
};

class EventForm {
public:
    EventForm(Terminal& terminal, Printer& printer, Clock& clock, const ColourScheme& colours,
              const ParticipantLine& participant,
              EventStore& store);

    // runForm: paints the form and edits one field after another until Esc
    // leaves it.
    void runForm();

    // --- The form's commands, each as the key that starts it does it ----------
    // Ctrl+S: checks, computes, writes and shows the saved event from the
    // file; nothing when it was saved, else the field a check refused (its
    // message shown in the MessageArea with a beep).
    std::optional<Field> saveEvent();
    // F3: true when a blank new event is on the form.
    bool startNewEvent();
    // F10: true when another event replaced the displayed one: it was
    // deleted (a blank new event is then on the form), or another run had
    // changed it meanwhile (its version is then on the form, not deleted).
    bool deleteEvent();
    // F8 and F7.
    Navigation showNextEvent();
    Navigation showPreviousEvent();

    // The form as the store holds the current event: a stored event is read
    // again from the file (the store's step) and painted with its values, a
    // new one without values; nothing is unsaved afterwards.
    void showCurrentEvent();
    // The same, for a stored event the store has just read.
    void paintEventAsRead();
    // After something was shown over the form: the form again from the event
    // in memory. What was changed stays changed.
    void repaintFormFromMemory();

    // What the form holds, for a look: only keys and commands change it.
    const FormState& state() const { return form_; }
    EventStore& store() { return store_; }

private:
    // The editor's step after a key or a command.
    enum class Step {
        GoOn,   // editing goes on
        Leave,  // the edit ends with the move given
    };
    // The cell a click went to, in a field that can be edited.
    struct ClickedCell {
        Field field;
        int column;
    };
    struct EditorResult {
        Step step;
        FieldMove move = FieldMove::None;
        // After a refused save: the field the check sent the cursor to.
        std::optional<Field> refusedField = std::nullopt;
        // After a click in another field (FieldMove::Clicked).
        std::optional<ClickedCell> clicked = std::nullopt;
    };

    // editTextField / editNumberField: one edit of the field, from the cell
    // under the cursor, until a key ends it.
    class FieldEdit;
    EditorResult editField(const FieldDef& field);
    EditorResult actOnKey(LineEditor& edit, const FieldDef& field, Key key);
    // A click on a hint of the bars acts as its key; one in a field moves
    // the cursor to the cell clicked, in this field or, as Tab leaves it,
    // in another. Everything else the mouse does is ignored.
    EditorResult actOnMouse(LineEditor& edit, const FieldDef& field, const MouseEvent& mouse);
    EditorResult typeCharacter(LineEditor& edit, const FieldDef& field, char ch);
    // A key changed the field's text: it is shown, stored into the member
    // and marked unsaved.
    void fieldChanged(const LineEditor& edit, const FieldDef& field);
    // The goal is stated in one way only.
    void applyGoalRule(Field field);

    static bool isCommandKey(Key key);
    EditorResult runCommandKey(LineEditor& edit, const FieldDef& field, Key key);
    EditorResult leaveForm(LineEditor& edit, const FieldDef& field);
    EditorResult moveToEvent(LineEditor& edit, const FieldDef& field, Navigation (EventForm::*show)());
    EditorResult printCommand(LineEditor& edit, const FieldDef& field);
    EditorResult scheduleCommand(LineEditor& edit, const FieldDef& field, bool allEvents);
    EditorResult resultsCommand(LineEditor& edit, const FieldDef& field);
    // A goal time taken from the results becomes the goal of the event in
    // memory as if it had been typed into the goal time fields.
    void takeGoalTime(const GoalTime& time);
    // Editing goes on after a command that left the field being edited as
    // it was in memory (fieldReplaced false), or gave it another value (the
    // event read again from the file, a goal time taken into it): the form
    // is painted again from memory, the StatusLine and the field colour, the
    // cursor back in its cell.
    void resumeEditing(LineEditor& edit, const FieldDef& field, bool fieldReplaced);

    Navigation showNeighbourEvent(int step, BoxInstance noEventMessage);
    Choice askAboutUnsavedChanges();
    // "The events file is busy: try again" in the message area, with a beep.
    void showBusyFileMessage();
    void showSavingNotice();
    void setFieldTexts(const EventRecord* values);

    Terminal& terminal_;
    Printer& printer_;
    Clock& clock_;
    const ColourScheme& colours_;
    const ParticipantLine& participant_;
    const PaceBasis paceBasis_;
    EventStore& store_;
    FormState form_;
};

}  // namespace se
