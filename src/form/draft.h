#pragma once
// The event on the form: its values as keyed so far, where it comes from,
// and what was changed since it was shown. The form is its only owner; the
// store is handed the record and its origin to save.
#include <array>
#include <bitset>
#include <optional>
#include <string>
#include <vector>

#include "arith/race_prediction.h"
#include "layouts/field_table.h"
#include "store/event_store.h"

namespace se {

class Draft {
public:
    // The event as shown afresh: read from record origin (its values in
    // the fields), or a new one (nothing for origin: the fields as the
    // frame draws them). Nothing is changed yet.
    void show(const EventRecord& event, Origin origin);

    const EventRecord& event() const { return event_; }
    Origin origin() const { return origin_; }
    bool isNew() const { return !origin_; }
    // Set once a field was changed since the event was shown.
    bool unsavedChanges() const { return unsavedChanges_; }
    // Set once the distance, the unit or a goal field was changed: saving
    // works the goal out again.
    bool goalEdited() const { return goalEdited_; }
    // Whether the fields show the event's values (false for a new event
    // until the form is painted from it).
    bool valuesShown() const { return valuesShown_; }

    // What field shows: the text keyed into it, exactly as wide as the
    // field, or else its member in its format (the frame's cells while no
    // values are shown). The edit of a field starts from this text.
    std::string textOf(Field field) const;
    // What field shows over its member's format, if anything: keyed, a
    // zeroed goal member, or the text of the field being edited kept over a
    // repaint.
    const std::optional<std::string>& keyedText(Field field) const { return keyed_[indexOf(field)]; }

    // A key changed field's text: the member takes it, the event is
    // unsaved, and the goal rule of the field applies. The goal fields it
    // zeroed, for the form to show.
    std::vector<Field> edited(Field field, const std::string& text);
    // A goal time taken from the results, as if it had been typed.
    void takeGoalTime(const GoalTime& time);
    // The form was painted from the event: every field shows its member in
    // its format.
    void painted();
    // The field being edited shows text again over its format, and goes on
    // from it ("1" keyed into the month stays "1 ", not "01").
    void keep(Field field, const std::string& text);
    // The event as the checks of a save leave it (the distance rounded, the
    // unit in capitals), but for the field being edited, which holds what
    // was keyed there, as it shows it.
    void checked(const EventRecord& normalised, Field editing);
    // After a save: where a later save of the event goes.
    void setOrigin(Origin origin) { origin_ = origin; }

private:
    EventRecord event_;
    Origin origin_;
    bool unsavedChanges_ = false;
    bool goalEdited_ = false;
    bool valuesShown_ = false;
    // What a field shows when it is not its member in its format: keyed,
    // zeroed by the goal rule, or kept over a repaint.
    std::array<std::optional<std::string>, FieldCount> keyed_;
    // The fields a key changed since the event was shown: only their texts
    // are ever stored back into the event.
    std::bitset<FieldCount> typed_;
};

}  // namespace se
