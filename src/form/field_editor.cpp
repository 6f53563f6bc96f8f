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
    const std::vector<Field> zeroed = draft_.edited(field.field, edit.text());
    if (zeroed.empty()) return;
    // A zeroed goal member's field shows blanks, then the number 0 from its
    // first cell.
    const int row = terminal_.cursorRow();
    const int col = terminal_.cursorCol();
    for (Field zero : zeroed) {
        const FieldDef& def = fieldDef(zero);
        terminal_.printAt(def.row, def.column, blanks(static_cast<std::size_t>(def.width)));
        terminal_.printAt(def.row, def.column, plainNumberText(0));
    }
    terminal_.placeCursor(row, col);
}

void EventForm::resumeEditing(LineEditor& edit, const FieldDef& field, const CommandEnd& end) {
    repaint();
    const ColourPair fieldColours = colours_.of(ScreenElement::FieldValue);
    if (end.then == Then::ResumeReplaced) {
        // The command gave the field another value: the event read again
        // from the file, where the typing went with it, or a goal time taken
        // into it. Editing goes on from the field as the event now shows it.
        edit.setText(draft_.textOf(field.field));
    } else {
        // The repaint shows the field in its display format ("1" keyed into
        // the month shows as "01"); the editor's own text is shown over it
        // again, so that what the participant sees, and types on from, is
        // what the field holds.
        draft_.keep(field.field, edit.text());
        terminal_.setColour(fieldColours);
        terminal_.printAt(edit.row(), edit.column(), edit.text());
    }
    paintStatusLine(terminal_, colours_, field.field);
    if (!end.notice.empty()) showNotice(terminal_, colours_, FormMessagePlace, end.notice);
    if (end.busy) showBusyFileMessage();
    terminal_.setColour(fieldColours);
    edit.placeCursor(terminal_);
    terminal_.showCursor();
}

EventForm::EditStep EventForm::actOnKey(LineEditor& edit, const FieldDef& field, Key key) {
    // Every key press first wipes the one-line message of the last key.
    blankMessageArea(terminal_);
    edit.placeCursor(terminal_);
    if (isCommandKey(key)) {
        const CommandEnd end = runCommandKey(field.field, key);
        if (end.then == Then::Leave) return EditEnd{end.move, end.refusedField};
        resumeEditing(edit, field, end);
        return std::nullopt;
    }

    const bool numeric = field.kind == FieldKind::Number;
    if (!key.isExtended()) {
        switch (key.ch) {
            case KeyTab:
            case KeyEnter: return EditEnd{FieldMove::TabRight};
            case KeyBackspace:
                edit.backspace();
                edit.placeCursor(terminal_);
                terminal_.printText(" ");
                edit.placeCursor(terminal_);
                fieldChanged(edit, field);
                return std::nullopt;
            default:
                if (!typableInto(field, key.ch)) return std::nullopt;
                {
                    const bool filled = edit.type(static_cast<char>(key.ch));
                    terminal_.printText(std::string(1, static_cast<char>(key.ch)));
                    fieldChanged(edit, field);
                    if (filled) return EditEnd{FieldMove::Right};
                }
                return std::nullopt;
        }
    }
    switch (key.scan) {
        case ScanLeft:
            if (!edit.moveLeft()) return EditEnd{FieldMove::Left};
            edit.placeCursor(terminal_);
            return std::nullopt;
        case ScanRight:
            if (!edit.moveRight()) return EditEnd{FieldMove::Right};
            edit.placeCursor(terminal_);
            return std::nullopt;
        case ScanShiftTab: return EditEnd{FieldMove::TabLeft};
        case ScanOutsideCodePage:
            // A character no text member can store: refused aloud in a text
            // field; a number field ignores it as it ignores a letter.
            if (!numeric) terminal_.beep();
            return std::nullopt;
        case ScanDelete:
            edit.deleteCharacter();
            edit.show(terminal_, edit.offset());
            fieldChanged(edit, field);
            return std::nullopt;
        default: break;
    }
    if (!numeric) {
        if (std::optional<FieldMove> move = textFieldMove(key.scan)) return EditEnd{*move};
    }
    return std::nullopt;
}

EventForm::EditStep EventForm::actOnMouse(LineEditor& edit, const FieldDef& field, const MouseEvent& mouse) {
    if (!mouse.isClick()) return std::nullopt;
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
    if (clicked == nullptr || !clicked->editable) return std::nullopt;
    // As every key press does, the click wipes the message of the last key.
    blankMessageArea(terminal_);
    if (clicked->field == field.field) {
        edit.setOffset(mouse.col - field.column);
        edit.placeCursor(terminal_);
        return std::nullopt;
    }
    return EditEnd{FieldMove::Clicked, std::nullopt, ClickedCell{clicked->field, mouse.col}};
}

namespace {

// One edit of a field, as a modal: the line editor over the field's text,
// the answer to each key and click (the form's), and the end of the edit.
template <typename Answer, typename End>
class FieldEdit : public Modal<End> {
public:
    // The edit goes on from what the field shows, which may be typing that
    // a box interrupted, from the cell of startColumn.
    FieldEdit(const ColourScheme& colours, const FieldDef& field, const std::string& text, int startColumn,
              Answer answer)
        : colours_(colours), field_(field), startColumn_(startColumn),
          edit_(field.row, field.column, field.width, text, startColumn - field.column), answer_(std::move(answer)) {}

    void paint(Terminal& terminal) override {
        paintStatusLine(terminal, colours_, field_.field);
        terminal.setColour(colours_.of(ScreenElement::FieldValue));
        terminal.placeCursor(field_.row, startColumn_);
        terminal.showCursor();
    }

    std::optional<End> answer(Terminal& terminal, const InputEvent& input) override {
        std::optional<End> end = answer_(edit_, input);
        if (end) terminal.hideCursor();
        return end;
    }

private:
    const ColourScheme& colours_;
    const FieldDef& field_;
    int startColumn_;
    LineEditor edit_;
    Answer answer_;
};

}  // namespace

EventForm::EditEnd EventForm::editField(const FieldDef& field) {
    const auto answer = [this, &field](LineEditor& edit, const InputEvent& input) {
        return input.key() ? actOnKey(edit, field, *input.key()) : actOnMouse(edit, field, *input.mouse());
    };
    FieldEdit<decltype(answer), EditEnd> edit(colours_, field, draft_.textOf(field.field), terminal_.cursorCol(),
                                              answer);
    return runModal(terminal_, edit);
}

}  // namespace se
