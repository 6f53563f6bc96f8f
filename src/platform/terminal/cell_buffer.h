#pragma once
// The 80 x 25 text screen as cells of code-page-437 characters with a colour
// pair each, plus the cursor and the colour pair that printing uses. Both the
// terminal and the virtual platform draw from this buffer; reading back a
// cell answers from it.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace se {

constexpr int ScreenRows = 25;
constexpr int ScreenCols = 80;
// A terminal of 80 x 24 shows the screen without its last row (the status
// line): row 1 holds the key bar, which a click acts on and which names the
// form's commands, while row 25 holds only hints of keys that the help and
// the manual give too (and the " Saving " notice, which then shows in the
// form's message area).
constexpr int ShownRowsAtLeast = ScreenRows - 1;

struct Cell {
    std::uint8_t ch = ' ';
    std::uint8_t fg = 7;  // 0-15, +16 for blinking
    std::uint8_t bg = 0;  // 0-7
    bool operator==(const Cell&) const = default;
};

class CellBuffer {
public:
    CellBuffer() { clear(); }

    void clear();

    // Rows and columns count from 1.
    const Cell& at(int row, int col) const { return cells_[index(row, col)]; }
    Cell& at(int row, int col) { return cells_[index(row, col)]; }

    void placeCursor(int row, int col);
    void setColour(int fg, int bg);
    // Prints code-page-437 bytes at the cursor in the current colour pair. The
    // cursor moves right; past column 80 it goes on at column 1 of the next
    // row. On the last cell of the screen it stays there (the screen never
    // scrolls).
    void print(std::string_view cp437);

    int cursorRow() const { return cursorRow_; }
    int cursorCol() const { return cursorCol_; }
    bool cursorVisible() const { return cursorVisible_; }
    void setCursorVisible(bool visible) { cursorVisible_ = visible; }
    int colourFg() const { return fg_; }
    int colourBg() const { return bg_; }

    // The code-page-437 characters of a row, all 80.
    std::string rowText(int row) const;
    // Every cell as the other buffer has it; the cursor and the colour pair
    // set stay as they are.
    void copyCells(const CellBuffer& other) { cells_ = other.cells_; }

private:
    static int index(int row, int col);

    std::array<Cell, ScreenRows * ScreenCols> cells_{};
    int cursorRow_ = 1;
    int cursorCol_ = 1;
    bool cursorVisible_ = false;
    int fg_ = 7;
    int bg_ = 0;
};

}  // namespace se
