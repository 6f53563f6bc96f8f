#pragma once
// The EventForm: the Special Event screen on which the participant edits one
// field after another of the event in memory, and whose command keys save,
// start, delete, browse, list, print and explain events, and show the
// participant's results.
#include <optional>
#include <string>

#include "arith/pace_basis.h"
#include "form/draft.h"
#include "form/field_moves.h"
#include "platform/clock/clock.h"
#include "platform/printer/printer.h"
#include "platform/terminal/terminal.h"
#include "screen/colour_scheme.h"
#include "screen/line_editor.h"
#include "screen/message_boxes.h"
#include "screen/participant_line.h"
#include "store/event_store.h"

namespace se {

class EventForm {
public:
    EventForm(Terminal& terminal, Printer& printer, Clock& clock, const ColourScheme& colours,
              const ParticipantLine& participant, EventStore& store);

    // Paints the form with the earliest event of the loaded store (a blank
    // new one when there is none) and edits one field after another until
    // Esc leaves it.
    void runForm();

private:
    // The cell a click went to, in a field that can be edited.
    struct ClickedCell {
        Field field;
        int column;
    };
    // How the edit of a field ended: nothing while it goes on.
    struct EditEnd {
        FieldMove move;
        // After a refused save: the field the check sent the cursor to.
        std::optional<Field> refusedField = std::nullopt;
        // After a click in another field (FieldMove::Clicked).
        std::optional<ClickedCell> clicked = std::nullopt;
    };
    using EditStep = std::optional<EditEnd>;

    // What happens after a command key.
    enum class Then {
        Resume,          // editing goes on in the field as it was
        ResumeReplaced,  // editing goes on from what the field shows now
        Leave,           // the edit ends with the move given
    };
    struct CommandEnd {
        Then then;
        FieldMove move = FieldMove::None;
        std::optional<Field> refusedField = std::nullopt;
        // A notice told once the form is painted again (a report the
        // printer took), in the MessageArea, which the next key wipes.
        std::string notice = {};
        // Another program held a record for as long as a reader waits: "The
        // events file is busy: try again" once the form is painted again.
        bool busy = false;
    };

    // How a browsing command (F7, F8) ended.
    enum class Navigation {
        Moved,     // another event is shown
        Stayed,    // nothing moved: cancelled, or no event that way
        Reverted,  // the edits were given up (Continue), but there was no
                   // event that way: the shown event is as the file holds it
        // As Stayed and Reverted, but because the file was busy: another
        // program held the next event's record for as long as a reader waits.
        Busy,
        RevertedBusy,
    };

    EditEnd editField(const FieldDef& field);
    EditStep actOnKey(LineEditor& edit, const FieldDef& field, Key key);
    // A click on a hint of the bars acts as its key; one in a field moves
    // the cursor to the cell clicked, in this field or, as Tab leaves it,
    // in another. Everything else the mouse does is ignored.
    EditStep actOnMouse(LineEditor& edit, const FieldDef& field, const MouseEvent& mouse);
    // A key changed the field's text: the draft takes it, and the goal
    // fields the goal rule zeroed show 0.
    void fieldChanged(const LineEditor& edit, const FieldDef& field);
    // The one place editing goes on after a command: the form painted from
    // the draft, the StatusLine and the field colour, the cursor back in
    // its cell.
    void resumeEditing(LineEditor& edit, const FieldDef& field, const CommandEnd& end);

    static bool isCommandKey(Key key);
    CommandEnd runCommandKey(Field editing, Key key);
    CommandEnd saveCommand(Field editing);
    CommandEnd newEventCommand();
    CommandEnd deleteCommand();
    CommandEnd leaveCommand();
    CommandEnd browseCommand(int step);
    CommandEnd printCommand(Field editing);
    CommandEnd scheduleCommand(Field editing, bool allEvents);
    CommandEnd resultsCommand(Field editing);

    // Ctrl+S: nothing when it was saved, else the field a check refused
    // (its message shown in the MessageArea with a beep).
    std::optional<Field> saveEvent(Field editing);
    // F3: true when a blank new event is on the form.
    bool startNewEvent();
    // F10: true when another event replaced the displayed one.
    bool deleteEvent();
    Navigation showNeighbourEvent(int step);
    Choice askAboutUnsavedChanges();
    // "The events file is busy: try again" in the message area, with a beep.
    void showBusyFileMessage();
    void showSavingNotice();

    // The event of the browsing position read from the file and shown; a
    // blank new event when there is none.
    void showPositionEvent();
    // Record recordNo read from the file. When it is no longer an event of
    // the participant its row is gone, and a browsing position there moves
    // on to the event that took the row, or the one before it.
    RowEvent readStored(RecordNo recordNo);
    // The position after the event of row left the index.
    void followRow(int row);
    void showBlankNewEvent();
    // The draft shown afresh and painted.
    void showDraft(const EventRecord& event, Origin origin);
    // After something was shown over the form: the form again from the
    // draft, every field in its format. What was changed stays changed.
    void repaint();
    // The form as it shows while field editing is being edited, painted
    // from the draft: what a box over it stood on. The draft is left as it
    // is.
    void paintAsShown(Field editing);

    Terminal& terminal_;
    Printer& printer_;
    Clock& clock_;
    const ColourScheme& colours_;
    const ParticipantLine& participant_;
    const PaceBasis paceBasis_;
    EventStore& store_;
    Draft draft_;
    // Where F7 and F8 step from, in date order: the record of the event
    // shown, or of the one shown before a new event was begun (or of the
    // one that took a deleted event's row); nothing before the first.
    Origin position_;
};

}  // namespace se
