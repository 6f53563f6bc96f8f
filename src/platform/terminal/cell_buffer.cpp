/*
 * Keeps the screen as one row-major array and clamps each position into it, so printing and
 * reading stay in bounds.
 */
#include "platform/terminal/cell_buffer.h"

#include <algorithm>

namespace se {

int CellBuffer::index(int row, int col) {
    row = std::clamp(row, 1, ScreenRows);
    col = std::clamp(col, 1, ScreenCols);
    // Row 2, column 1 is cell 80; row 25, column 80 is 1999, the last.
    return (row - 1) * ScreenCols + (col - 1);
}

void CellBuffer::clear() {
    // Blanks take the default pair, 7 on 0; the pair set for printing stays.
    cells_.fill(Cell{});
    cursorRow_ = 1;
    cursorCol_ = 1;
}

void CellBuffer::placeCursor(int row, int col) {
    cursorRow_ = std::clamp(row, 1, ScreenRows);
    cursorCol_ = std::clamp(col, 1, ScreenCols);
}

void CellBuffer::setColour(int fg, int bg) {
    // Keeps the narrowing in print from wrapping: 300 becomes 31, not 44.
    fg_ = std::clamp(fg, 0, 31);
    bg_ = std::clamp(bg, 0, 7);
}

void CellBuffer::print(std::string_view cp437) {
    for (char c : cp437) {
        Cell& cell = at(cursorRow_, cursorCol_);
        cell.ch = static_cast<std::uint8_t>(c);
        cell.fg = static_cast<std::uint8_t>(fg_);
        cell.bg = static_cast<std::uint8_t>(bg_);
        // On the last cell neither branch runs, so further characters overwrite it.
        if (cursorCol_ < ScreenCols) {
            ++cursorCol_;
        } else if (cursorRow_ < ScreenRows) {
            cursorCol_ = 1;
            ++cursorRow_;
        }
    }
}

std::string CellBuffer::rowText(int row) const {
    std::string text(ScreenCols, ' ');
    for (int col = 1; col <= ScreenCols; ++col) text[col - 1] = static_cast<char>(at(row, col).ch);
    return text;
}

}  // namespace se
