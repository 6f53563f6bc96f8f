#include "form/field_editor.h"

#include "form/field_moves.h"
#include "form/form_commands.h"
#include "layouts/field_table.h"
#include "screen/message_area.h"
#include "screen/status_line.h"
#include "text/fixed_text.h"
#include "text/number_text.h"

namespace se {

namespace {


constexpr int DistanceField = 8;
constexpr int UnitField = 9;
constexpr int GoalHoursField = 10;
constexpr int GoalSecondsField = 12;
constexpr int GoalPaceField = 13;

void placeEditCursor(ProgramState& state, const FieldEdit& edit) {
    state.platform.placeCursor(edit.row, edit.cursorColumn());
}

// Every key press first wipes the one-line message of the last key.
void clearMessageArea(ProgramState& state, const FieldEdit& edit) {
    blankMessageArea(state.platform);
    placeEditCursor(state, edit);
}

// The field of a zeroed goal member shown again: blanks over its cells, then
// the number 0 from its first cell.
void showZeroInField(Platform& platform, int fieldNo) {
    const FieldDef& def = fieldDef(fieldNo);
    platform.printAt(def.row, def.column, blanks(static_cast<std::size_t>(def.width)));
    platform.printAt(def.row, def.column, plainNumberText(0));
}

bool typableInto(const FieldEdit& edit, std::uint8_t ch) {
    if (edit.numeric) return (ch >= '0' && ch <= '9') || ch == ' ' || ch == '.';
    return ch >= 32 && ch <= 126;
}

// A key that changes the field: it is unsaved now, and in a number field the
// goal rule applies.
void markChanged(ProgramState& state, FieldEdit& edit) {
    state.form.unsavedChanges = Yes;
    edit.keyed = true;
    if (edit.numeric) applyGoalRule(state, state.form.currentField);
}

EditorStep typeCharacter(ProgramState& state, FieldEdit& edit, std::uint8_t ch) {
    state.form.unsavedChanges = Yes;
    edit.keyed = true;
    if (!edit.numeric && state.form.currentField == UnitField) state.form.goalEdited = Yes;
    state.platform.printText(std::string(1, static_cast<char>(ch)));
    edit.text[static_cast<std::size_t>(edit.offset)] = static_cast<char>(ch);
    ++edit.offset;
    if (edit.numeric) applyGoalRule(state, state.form.currentField);
    if (edit.offset >= edit.width) return leaveWith(state, KeyWordRight);
    return EditorStep::GoOn;
}

// Blanks the cell left of the cursor and moves onto it; on the first cell it
// blanks that cell. Nothing shifts.
void backspace(ProgramState& state, FieldEdit& edit) {
    markChanged(state, edit);
    if (edit.offset > 0) --edit.offset;
    edit.text[static_cast<std::size_t>(edit.offset)] = ' ';
    placeEditCursor(state, edit);
    state.platform.printText(" ");
    placeEditCursor(state, edit);
}

// Removes the character under the cursor: the rest of the field moves one
// cell left and a blank comes in at its end.
void deleteCharacter(ProgramState& state, FieldEdit& edit) {
    markChanged(state, edit);
    const auto at = static_cast<std::size_t>(edit.offset);
    edit.text.erase(at, 1);
    edit.text.push_back(' ');
    state.platform.printText(std::string_view(edit.text).substr(at));
    placeEditCursor(state, edit);
}

EditorStep moveLeft(ProgramState& state, FieldEdit& edit) {
    if (edit.offset == 0) return leaveWith(state, KeyWordLeft);
    --edit.offset;
    placeEditCursor(state, edit);
    return EditorStep::GoOn;
}

EditorStep moveRight(ProgramState& state, FieldEdit& edit) {
    if (edit.offset >= edit.width - 1) return leaveWith(state, KeyWordRight);
    ++edit.offset;
    placeEditCursor(state, edit);
    return EditorStep::GoOn;
}

// The KeyWord of a key that only text fields act on.
std::string_view textFieldMove(std::uint8_t scan) {
    switch (scan) {
        case ScanUp: return KeyWordUp;
        case ScanDown: return KeyWordDown;
        case ScanHome: return KeyWordHome;
        case ScanEnd: return KeyWordEnd;
        case ScanCtrlHome: return KeyWordGroupHome;
        case ScanCtrlEnd: return KeyWordGroupEnd;
        default: return {};
    }
}

EditorStep actOnKey(ProgramState& state, FieldEdit& edit, Key key) {
    clearMessageArea(state, edit);
    if (isCommandKey(key)) return runCommandKey(state, edit, key);

    if (!key.isExtended()) {
        switch (key.ch) {
            case KeyTab:
            case KeyEnter: return leaveWith(state, KeyWordTabRight);
            case KeyBackspace: backspace(state, edit); return EditorStep::GoOn;
            default:
                if (typableInto(edit, key.ch)) return typeCharacter(state, edit, key.ch);
                return EditorStep::GoOn;
        }
    }
    switch (key.scan) {
        case ScanLeft: return moveLeft(state, edit);
        case ScanRight: return moveRight(state, edit);
        case ScanShiftTab: return leaveWith(state, KeyWordTabLeft);
        case ScanDelete: deleteCharacter(state, edit); return EditorStep::GoOn;
        default: break;
    }
    if (!edit.numeric) {
        std::string_view move = textFieldMove(key.scan);
        if (!move.empty()) return leaveWith(state, move);
    }
    return EditorStep::GoOn;
}

std::string editField(ProgramState& state, int width, int column, bool numeric) {
    Platform& platform = state.platform;
    FieldEdit edit;
    edit.row = platform.cursorRow();
    const int startColumn = platform.cursorCol();
    edit.column = column;
    edit.width = width;
    edit.numeric = numeric;

    paintStatusLine(state, edit.row, numeric);
    const ColourPair field = fieldValueColours(state.colours);
    platform.setColour(field);
    platform.placeCursor(edit.row, startColumn);
    platform.showCursor();
    // The editor goes on from what the field shows, which may be typing that
    // is not yet stored into the event.
    edit.text = shownFieldText(platform, edit.row, column, width);
    edit.eventReadsSeen = state.eventReads;
    state.shell.dialogResult = "";
    edit.offset = startColumn - column;

    while (actOnKey(state, edit, platform.waitKey()) == EditorStep::GoOn) {
    }

    platform.hideCursor();
    state.fieldText = edit.text;
    state.fieldTextKeyed = edit.keyed;
    return edit.text;
}

}  // namespace

std::string shownFieldText(const Platform& platform, int row, int column, int width) {
    std::string text;
    for (int col = column; col < column + width; ++col) text.push_back(static_cast<char>(platform.charAt(row, col)));
    return text;
}

void applyGoalRule(ProgramState& state, int fieldNo) {
    if (fieldNo < DistanceField || fieldNo > GoalPaceField) return;
    state.form.goalEdited = Yes;
    Platform& platform = state.platform;
    const int row = platform.cursorRow();
    const int col = platform.cursorCol();
    if (fieldNo >= GoalHoursField && fieldNo <= GoalSecondsField) {
        state.currentEvent.goalPace = 0;
        showZeroInField(platform, GoalPaceField);
    } else if (fieldNo == GoalPaceField) {
        state.currentEvent.goalHours = 0;
        state.currentEvent.goalMinutes = 0;
        state.currentEvent.goalSeconds = 0;
        for (int goalField = GoalHoursField; goalField <= GoalSecondsField; ++goalField)
            showZeroInField(platform, goalField);
    }
    platform.placeCursor(row, col);
}

std::string editTextField(ProgramState& state, std::int16_t width, std::int16_t column) {
    return editField(state, width, column, false);
}

std::string editNumberField(ProgramState& state, std::int16_t width, std::int16_t column) {
    return editField(state, width, column, true);
}

}  // namespace se
