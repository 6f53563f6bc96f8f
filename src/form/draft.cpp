#include "form/draft.h"

#include "form/field_texts.h"
#include "text/fixed_text.h"
#include "text/number_text.h"

namespace se {

void Draft::show(const EventRecord& event, Origin origin) {
    event_ = event;
    origin_ = origin;
    unsavedChanges_ = false;
    goalEdited_ = false;
    valuesShown_ = origin.has_value();
    keyed_ = {};
    typed_.reset();
}

std::string Draft::textOf(Field field) const {
    if (const std::optional<std::string>& keyed = keyed_[indexOf(field)]) return *keyed;
    return (valuesShown_ ? shownFieldTexts(event_) : frameFieldTexts())[indexOf(field)];
}

std::vector<Field> Draft::edited(Field field, const std::string& text) {
    fieldDef(field).storeText(event_, text);
    keyed_[indexOf(field)] = text;
    typed_.set(indexOf(field));
    unsavedChanges_ = true;
    std::vector<Field> zeroed;
    switch (goalEditOf(field)) {
        case GoalEdit::None: return zeroed;
        case GoalEdit::Basis: break;
        case GoalEdit::ZeroesPace: zeroed = {Field::GoalPace}; break;
        case GoalEdit::ZeroesTime: zeroed = {Field::GoalHours, Field::GoalMinutes, Field::GoalSeconds}; break;
    }
    goalEdited_ = true;
    // A zeroed goal member's field shows the number 0 from its first cell.
    for (Field zero : zeroed) {
        const FieldDef& def = fieldDef(zero);
        const std::string shown = fitText(plainNumberText(0), static_cast<std::size_t>(def.width));
        def.storeText(event_, shown);
        keyed_[indexOf(zero)] = shown;
    }
    return zeroed;
}

void Draft::takeGoalTime(const GoalTime& time) {
    event_.goalHours = time.hours;
    event_.goalMinutes = time.minutes;
    event_.goalSeconds = time.seconds;
    event_.goalPace = 0;
    unsavedChanges_ = true;
    goalEdited_ = true;
}

void Draft::painted() {
    valuesShown_ = true;
    keyed_ = {};
}

void Draft::keep(Field field, const std::string& text) { keyed_[indexOf(field)] = text; }

void Draft::checked(const EventRecord& normalised, Field editing) {
    const std::string shown = textOf(editing);
    // The fields go on showing what they showed: one the checks changed the
    // member of keeps its text until the form is painted again.
    if (valuesShown_) {
        const FieldTexts before = shownFieldTexts(event_);
        const FieldTexts after = shownFieldTexts(normalised);
        for (std::size_t i = 0; i < keyed_.size(); ++i) {
            if (!keyed_[i] && after[i] != before[i]) keyed_[i] = before[i];
        }
    }
    event_ = normalised;
    // A field no key changed holds its member as stored, which its text
    // may only round (a pace of 8.015267 shows as 8.0): it is not stored
    // back.
    if (typed_.test(indexOf(editing))) fieldDef(editing).storeText(event_, shown);
}

}  // namespace se
