// The two field editors of the EventForm: the participant types over the
// field's cells and moves inside it; a key that leaves the field ends the
// edit with the move that says where the form goes next.
#include "form/event_form.h"
#include "layouts/event_form.h"
#include "screen/click_areas.h"
#include "screen/message_area.h"
#include "screen/modal.h"
#include "screen/status_line.h"
#include "text/fixed_text.h"
#include "text/number_text.h"

namespace se {

namespace {

// Text fields take every printable character of code page 437: ASCII from
// the blank to "~" and the codes 128-255 (accented letters, box lines, ...).
bool typableInto(const FieldDef& field, std::uint8_t ch) {
    if (field.kind == FieldKind::Number) return (ch >= '0' && ch <= '9') || ch == ' ' || ch == '.';
    return (ch >= 32 && ch <= 126) || ch >= 128;
}

// The move of a key that only text fields act on.
std::optional<FieldMove> textFieldMove(std::uint8_t scan) {
    switch (scan) {
        case ScanUp: return FieldMove::Up;
        case ScanDown: return FieldMove::Down;
        case ScanHome: return FieldMove::Home;
        case ScanEnd: return FieldMove::End;
        case ScanCtrlHome: return FieldMove::GroupHome;
        case ScanCtrlEnd: return FieldMove::GroupEnd;
        default: return std::nullopt;
    }
}

}  // namespace

void EventForm::fieldChanged(const LineEditor& edit, const FieldDef& field) {
    form_.fields[indexOf(field.field)] = edit.text();
    field.storeText(form_.event, edit.text());
    form_.unsavedChanges = true;
    form_.typedFields.set(indexOf(field.field));
}

void EventForm::applyGoalRule(Field edited) {
    if (!GoalBasisFields.holds(edited)) return;
    form_.goalEdited = true;
    const int row = terminal_.cursorRow();
    const int col = terminal_.cursorCol();
    // A zeroed goal member's field shows blanks, then the number 0 from its
    // first cell.
    const auto showZero = [&](Field zeroedField) {
        const FieldDef& def = fieldDef(zeroedField);
        const std::string zero = plainNumberText(0);
        terminal_.printAt(def.row, def.column, blanks(static_cast<std::size_t>(def.width)));
        terminal_.printAt(def.row, def.column, zero);
        form_.fields[indexOf(zeroedField)] = fitText(zero, static_cast<std::size_t>(def.width));
    };
    EventRecord& event = form_.event;
    if (GoalTimeFields.holds(edited)) {
        event.goalPace = 0;
        showZero(Field::GoalPace);
    } else if (edited == Field::GoalPace) {
        event.goalHours = 0;
        event.goalMinutes = 0;
        event.goalSeconds = 0;
        for (Field goalField : {Field::GoalHours, Field::GoalMinutes, Field::GoalSeconds}) showZero(goalField);
    }
    terminal_.placeCursor(row, col);
}

EventForm::EditorResult EventForm::typeCharacter(LineEditor& edit, const FieldDef& field, char ch) {
    const bool numeric = field.kind == FieldKind::Number;
    if (!numeric && field.field == Field::DistanceUnit) form_.goalEdited = true;
    const bool filled = edit.type(ch);
    terminal_.printText(std::string(1, ch));
    fieldChanged(edit, field);
    if (numeric) applyGoalRule(field.field);
    if (filled) return {Step::Leave, FieldMove::Right};
    return {Step::GoOn};
}

EventForm::EditorResult EventForm::actOnKey(LineEditor& edit, const FieldDef& field, Key key) {
    // Every key press first wipes the one-line message of the last key.
    blankMessageArea(terminal_);
    edit.placeCursor(terminal_);
    if (isCommandKey(key)) return runCommandKey(edit, field, key);

    const bool numeric = field.kind == FieldKind::Number;
    if (!key.isExtended()) {
        switch (key.ch) {
            case KeyTab:
            case KeyEnter: return {Step::Leave, FieldMove::TabRight};
            case KeyBackspace:
                // In a number field the goal rule applies before the change.
                if (numeric) applyGoalRule(field.field);
                edit.backspace();
                edit.placeCursor(terminal_);
                terminal_.printText(" ");
                edit.placeCursor(terminal_);
                fieldChanged(edit, field);
                return {Step::GoOn};
            default:
                if (typableInto(field, key.ch)) return typeCharacter(edit, field, static_cast<char>(key.ch));
                return {Step::GoOn};
        }
    }
    switch (key.scan) {
        case ScanLeft:
            if (!edit.moveLeft()) return {Step::Leave, FieldMove::Left};
            edit.placeCursor(terminal_);
            return {Step::GoOn};
        case ScanRight:
            if (!edit.moveRight()) return {Step::Leave, FieldMove::Right};
            edit.placeCursor(terminal_);
            return {Step::GoOn};
        case ScanShiftTab: return {Step::Leave, FieldMove::TabLeft};
        case ScanOutsideCodePage:
            // A character no text member can store: refused aloud in a text
            // field; a number field ignores it as it ignores a letter.
            if (!numeric) terminal_.beep();
            return {Step::GoOn};
        case ScanDelete:
            if (numeric) applyGoalRule(field.field);
            edit.deleteCharacter();
            edit.show(terminal_, edit.offset());
            fieldChanged(edit, field);
            return {Step::GoOn};
        default: break;
    }
    if (!numeric) {
        if (std::optional<FieldMove> move = textFieldMove(key.scan)) return {Step::Leave, *move};
    }
    return {Step::GoOn};
}

EventForm::EditorResult EventForm::actOnMouse(LineEditor& edit, const FieldDef& field, const MouseEvent& mouse) {
    if (!mouse.isClick()) return {Step::GoOn};
    const std::string_view status = statusLineText(field.field);
    const std::optional<Key> hint = keyClicked(
        {
            labelArea(1, 1, KeyBarText, "F1-Help", scanKey(ScanF1)),
            labelArea(1, 1, KeyBarText, "F2-Print", scanKey(ScanF2)),
            labelArea(1, 1, KeyBarText, "F3-New", scanKey(ScanF3)),
            labelArea(1, 1, KeyBarText, "F4-Schedule", scanKey(ScanF4)),
            labelArea(1, 1, KeyBarText, "F7-Previous", scanKey(ScanF7)),
            labelArea(1, 1, KeyBarText, "F8-Next", scanKey(ScanF8)),
            labelArea(1, 1, KeyBarText, "F10-Delete", scanKey(ScanF10)),
            labelArea(ScreenRows, 1, status, "Esc-Prev Menu", charKey(KeyEsc)),
            labelArea(ScreenRows, 1, status, "(Ctrl+S = Save)", charKey(KeyCtrlS)),
        },
        mouse);
    if (hint) return actOnKey(edit, field, *hint);

    // The actual pace and the percent of goal are only shown: a click there
    // is ignored, as one between the fields is.
    const FieldDef* clicked = fieldAt(mouse.row, mouse.col);
    if (clicked == nullptr || !clicked->editable) return {Step::GoOn};
    // As every key press does, the click wipes the message of the last key.
    blankMessageArea(terminal_);
    if (clicked->field == field.field) {
        edit.setOffset(mouse.col - field.column);
        edit.placeCursor(terminal_);
        return {Step::GoOn};
    }
    return {Step::Leave, FieldMove::Clicked, std::nullopt, ClickedCell{clicked->field, mouse.col}};
}

// One edit of a field, as a modal: the field's text, what keys and clicks
// do to it, and the move that ends it.
class EventForm::FieldEdit : public Modal<EditorResult> {
public:
    // The edit goes on from what the field shows, which may be typing that
    // a box interrupted, from the cell of startColumn.
    FieldEdit(EventForm& form, const FieldDef& field, int startColumn)
        : form_(form), field_(field), startColumn_(startColumn),
          edit_(field.row, field.column, field.width, form.form_.fields[indexOf(field.field)],
                startColumn - field.column) {}

    void paint(Terminal& terminal) override {
        paintStatusLine(terminal, form_.colours_, field_.field);
        terminal.setColour(form_.colours_.of(ScreenElement::FieldValue));
        terminal.placeCursor(field_.row, startColumn_);
        terminal.showCursor();
    }

    std::optional<EditorResult> answer(Terminal& terminal, const InputEvent& input) override {
        const EditorResult result = input.key() ? form_.actOnKey(edit_, field_, *input.key())
                                                : form_.actOnMouse(edit_, field_, *input.mouse());
        if (result.step != Step::Leave) return std::nullopt;
        terminal.hideCursor();
        return result;
    }

private:
    EventForm& form_;
    const FieldDef& field_;
    int startColumn_;
    LineEditor edit_;
};

EventForm::EditorResult EventForm::editField(const FieldDef& field) {
    FieldEdit edit(*this, field, terminal_.cursorCol());
    return runModal(terminal_, edit).result;
}

}  // namespace se
