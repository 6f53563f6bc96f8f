#pragma once
// Shows the 80 x 25 cell buffer on the terminal: all of it, or at 24 rows
// all but its status line (row 25). Only the cells that differ from what
// was last shown are sent. A terminal smaller than 80 x 24 shows a notice
// instead, with its own size, and the form comes back when it is made large
// enough.
#include <array>

#include "platform/terminal/cell_buffer.h"
#include "platform/terminal_curses/terminal_glyphs.h"

namespace se::terminal {

class TerminalScreen {
public:
    // Chooses the colour pairs and how each character is drawn in the
    // locale in force; the session must be running.
    TerminalScreen();

    void present(const CellBuffer& buffer);
    // The terminal's contents are unknown (it was resized, or written over):
    // the next present() clears it and draws every cell, or the notice.
    void invalidate() {
        shownValid_ = false;
        showingNotice_ = false;
    }

private:
    // Draws the buffer's cells of row from firstCol to lastCol.
    void drawRun(int row, int firstCol, int lastCol, const CellBuffer& buffer);
    void showTooSmall();
    int pairOf(int fg, int bg) const { return pairs_[static_cast<std::size_t>(fg * 8 + bg)]; }

    std::array<Cell, ScreenRows * ScreenCols> shown_{};
    bool shownValid_ = false;
    bool showingNotice_ = false;
    int shownCursor_ = -1;  // the cursor visibility last set
    bool colours_ = false;
    bool brightColours_ = false;  // colours 8-15 are colours of their own
    std::array<int, 16 * 8> pairs_{};
    GlyphTable glyphs_{};
};

}  // namespace se::terminal
