#pragma once
// One line of text being edited in a field of the screen, in overwrite mode:
// the field's place, its text (always exactly as wide as the field) and the
// cursor's offset in it. The form's fields and the print options' fields
// edit through it; each decides which keys do what.
#include <string>

#include "platform/terminal/terminal.h"

namespace se {

class LineEditor {
public:
    // text is cut or blank-filled to width.
    LineEditor(int row, int column, int width, std::string text, int offset = 0);

    int row() const { return row_; }
    int column() const { return column_; }
    int width() const { return width_; }
    const std::string& text() const { return text_; }
    int offset() const { return offset_; }
    int cursorColumn() const { return column_ + offset_; }
    bool onFirstCell() const { return offset_ == 0; }
    bool onLastCell() const { return offset_ >= width_ - 1; }

    void setText(std::string text);
    void setOffset(int offset);

    // Writes c into the cell under the cursor and moves on; true when that
    // was the field's last cell (the offset is then past the field).
    bool type(char c);
    // Blanks the cell left of the cursor and moves onto it; on the first cell
    // it blanks that cell. Nothing shifts.
    void backspace();
    // Removes the character under the cursor: the rest of the field moves one
    // cell left and a blank comes in at its end.
    void deleteCharacter();
    // Blanks the cells from the cursor to the field's end.
    void clearToEnd();
    // One cell left or right; false, and no move, at the field's first or
    // last cell.
    bool moveLeft();
    bool moveRight();

    // Shows the text from the given offset to the field's end in the colour
    // pair now set, then puts the cursor in its cell.
    void show(Terminal& terminal, int fromOffset = 0) const;
    void placeCursor(Terminal& terminal) const;

private:
    int row_;
    int column_;
    int width_;
    std::string text_;
    int offset_;
};

}  // namespace se
