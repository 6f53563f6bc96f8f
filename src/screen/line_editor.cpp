/*
 * Keeps a text of fixed width and a cursor offset in step. The offset runs from 0 to width_, where
 * width_ means just past the last cell. Edits and moves change only the stored state; the screen
 * follows when show or placeCursor is called.
 */
#include "screen/line_editor.h"

#include <algorithm>

#include "text/fixed_text.h"

namespace se {

LineEditor::LineEditor(int row, int column, int width, std::string text, int offset)
    : row_(row), column_(column), width_(width), text_(fitText(text, static_cast<std::size_t>(width))),
      offset_(std::clamp(offset, 0, width)) {}

void LineEditor::setText(std::string text) { text_ = fitText(text, static_cast<std::size_t>(width_)); }

void LineEditor::setOffset(int offset) { offset_ = std::clamp(offset, 0, width_); }

bool LineEditor::type(char c) {
    if (offset_ >= width_) return true;
    text_[static_cast<std::size_t>(offset_)] = c;
    ++offset_;
    return offset_ >= width_;
}

void LineEditor::backspace() {
    if (offset_ > 0) --offset_;
    // From past the end this reaches the last cell: in a field of 5, offset 5 becomes 4 and cell 4
    // is blanked. The test fails only for a field of width 0.
    if (offset_ < width_) text_[static_cast<std::size_t>(offset_)] = ' ';
}

void LineEditor::deleteCharacter() {
    if (offset_ >= width_) return;
    text_.erase(static_cast<std::size_t>(offset_), 1);
    text_.push_back(' ');
}

void LineEditor::clearToEnd() {
    if (offset_ >= width_) return;
    text_.replace(static_cast<std::size_t>(offset_), std::string::npos,
                  blanks(static_cast<std::size_t>(width_ - offset_)));
}

bool LineEditor::moveLeft() {
    if (offset_ == 0) return false;
    --offset_;
    return true;
}

bool LineEditor::moveRight() {
    // onLastCell also holds past the end, so an offset of width_ is refused too.
    if (onLastCell()) return false;
    ++offset_;
    return true;
}

void LineEditor::show(Terminal& terminal, int fromOffset) const {
    const int from = std::clamp(fromOffset, 0, width_);
    // With from equal to width_ the substring is empty, which substr allows.
    terminal.printAt(row_, column_ + from, std::string_view(text_).substr(static_cast<std::size_t>(from)));
    placeCursor(terminal);
}

void LineEditor::placeCursor(Terminal& terminal) const { terminal.placeCursor(row_, cursorColumn()); }

}  // namespace se
