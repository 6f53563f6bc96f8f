#pragma once
// The text screen and the keyboard of the terminal the form runs on: the
// screen is the shared cell buffer, which an implementation only shows (the
// real terminal) or lets tests read (the test double); the keyboard and the
// mouse, the speaker, and the pause of the " Saving " notice.
#include <cstdint>
#include <string_view>

#include "platform/terminal/cell_buffer.h"
#include "platform/terminal/colour_pair.h"
#include "platform/terminal/input_event.h"
#include "platform/terminal/keys.h"

namespace se {

class Terminal {
public:
    virtual ~Terminal() = default;

    // --- Text screen --------------------------------------------------------
    CellBuffer& screen() { return screen_; }
    const CellBuffer& screen() const { return screen_; }
    void placeCursor(int row, int col) { screen_.placeCursor(row, col); }
    void printText(std::string_view cp437) { screen_.print(cp437); }
    void printAt(int row, int col, std::string_view cp437) {
        placeCursor(row, col);
        printText(cp437);
    }
    void setColour(int fg, int bg) { screen_.setColour(fg, bg); }
    void setColour(ColourPair pair) { screen_.setColour(pair.fg, pair.bg); }
    // The cursor shows as an underline when visible.
    void showCursor() { screen_.setCursorVisible(true); }
    void hideCursor() { screen_.setCursorVisible(false); }
    std::uint8_t charAt(int row, int col) const { return screen_.at(row, col).ch; }
    int cursorRow() const { return screen_.cursorRow(); }
    int cursorCol() const { return screen_.cursorCol(); }

    // --- Terminal size ------------------------------------------------------
    // The terminal shows the screen only while it has at least 80 columns
    // and 24 rows; with 24 rows it shows rows 1 to 24, without the status
    // line of row 25. A smaller one shows a notice in its place until it is
    // made large enough, and then the screen as it is. A key pressed while
    // the notice shows is dropped: the participant cannot see what it would
    // act on. Every terminal keeps to this rule.
    bool screenFits() const { return terminalRows_ >= ShownRowsAtLeast && terminalCols_ >= ScreenCols; }
    // Whether row 25 is shown too.
    bool statusLineShown() const { return terminalRows_ >= ScreenRows; }

    // --- Keyboard, mouse, speaker -------------------------------------------
    // Shows the screen and blocks, using no CPU, until a key arrives. Mouse
    // events meanwhile are passed over: a screen that reads keys only has no
    // use for them.
    virtual Key waitKey() = 0;
    // The same wait, for a key or a mouse event, whichever comes first: for
    // the screens that answer the mouse too. A terminal without a mouse has
    // only keys to give.
    virtual InputEvent waitInput() { return waitKey(); }
    virtual void beep() = 0;
    // Shows the screen as it is now, without waiting for anything: what it
    // says while the program works on without a key (a slow print job).
    virtual void show() = 0;
    // Shows the screen and waits the given seconds; a key press ends the wait
    // early and stays waiting to be read.
    virtual void pauseSeconds(int seconds) = 0;

protected:
    void setTerminalSize(int rows, int cols) {
        terminalRows_ = rows;
        terminalCols_ = cols;
    }

private:
    CellBuffer screen_;
    int terminalRows_ = ScreenRows;
    int terminalCols_ = ScreenCols;
};

}  // namespace se
