#pragma once
// The two field editors of the EventForm. The form loop places the cursor in
// a field and calls the editor of the field's kind; the editor lets the
// participant type over the field's cells and move inside it, carries out the
// command keys, and ends with a KeyWord in keyWord that tells the form loop
// where to go next.
#include <cstdint>
#include <string>

#include "shell/program_state.h"

namespace se {

// One edit of one field, from the moment the cursor is placed in it until a
// key ends it: where the field lies, its text (always as wide as the field)
// and the cursor's offset in it (0 for the first cell).
struct FieldEdit {
    int row = 0;
    int column = 0;
    int width = 0;
    bool numeric = false;
    std::string text;
    int offset = 0;
    // ProgramState::eventReads when the text was taken from the screen:
    // while it is unchanged, the event in memory is the one whose field this
    // text edits.
    std::uint32_t eventReadsSeen = 0;
    // Set once a key changed the text (typing, Backspace, Delete).
    bool keyed = false;

    int cursorColumn() const { return column + offset; }
};

// Edit the field of width cells from column on the cursor's row, starting
// at the cell under the cursor and from the text shown on the screen. Both
// return the field's text and leave it in fieldText too; the cursor is
// hidden on return. Text fields take every printable character; number
// fields only digits, the blank and the point, and they ignore Up, Down,
// Home, End, Ctrl+Home and Ctrl+End.
std::string editTextField(ProgramState& state, std::int16_t width, std::int16_t column);
std::string editNumberField(ProgramState& state, std::int16_t width, std::int16_t column);

// The characters shown in the field's cells.
std::string shownFieldText(const Platform& platform, int row, int column, int width);

// The goal is stated in one way only: keying goal hours, minutes or seconds
// (fields 10-12) makes the goal pace 0, keying the goal pace (field 13)
// makes the goal time 0; the zeroed fields are shown again and the cursor
// goes back to where it was. Keying the distance or a goal field marks the
// goal as edited, so that saving works it out again.
void applyGoalRule(ProgramState& state, int fieldNo);

}  // namespace se
