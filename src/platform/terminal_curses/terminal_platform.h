#pragma once
// The real terminal, through ncursesw: the cell buffer is shown on the
// terminal's alternate screen, keys come from the terminal's keyboard and
// mouse events from its mouse (double clicks counted here).
#include <chrono>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "platform/terminal_input/click_counter.h"
#include "platform/terminal_input/input_decoder.h"
#include "platform/terminal/terminal.h"

namespace se {

namespace terminal {
class TerminalScreen;
}

class TerminalPlatform : public Terminal {
public:
    // Takes over the terminal; throws std::runtime_error when it cannot be
    // used.
    TerminalPlatform();
    ~TerminalPlatform() override;
    TerminalPlatform(const TerminalPlatform&) = delete;
    TerminalPlatform& operator=(const TerminalPlatform&) = delete;

    // Draws what the program left on the screen, then gives the terminal
    // back as it was found. Safe to call more than once; the destructor
    // calls it too.
    void restoreTerminal();
    // After restoreTerminal: a run ended by a termination signal (SIGTERM,
    // SIGHUP, SIGINT) ends the process by that signal; otherwise nothing.
    void passOnEndingSignal();

    // Sends what the cell buffer holds now to the terminal.
    void present();

    // --- Terminal -------------------------------------------------------------
    Key waitKey() override;
    InputEvent waitInput() override;
    void beep() override;
    void show() override { present(); }
    // A key or a mouse press ends the pause; a release or a drag meanwhile
    // is passed over.
    void pauseSeconds(int seconds) override;

private:
    using Clock = std::chrono::steady_clock;

    // The wait: reads until a key or a mouse event is decoded, or until the
    // deadline has passed and no input is left to read (never, when forever
    // is set), or the keyboard has closed. While an Esc or a character begun
    // waits for what follows, it waits only as long as their delay. A
    // termination signal ends the program here; continued after a stop, the
    // program takes the terminal again here and draws it anew.
    std::optional<InputEvent> readInput(Clock::time_point deadline, bool forever);
    // One input to its events: whatever curses holds or the terminal has
    // sent, taken without waiting (one byte, or the code of a key its tables
    // know), decoded and queued. A key the program has no use for comes as
    // UnusedKey; a resized terminal is drawn again, and so is the terminal
    // at Ctrl+L, which is no key; keys and mouse events while the terminal
    // is too small are dropped. False when nothing was there to take.
    bool takeOneInput();
    // The input kept by a pause, or read without waiting.
    std::optional<InputEvent> pendingInput();
    // One input from curses: a byte or a key code.
    DecodedInputs decodeInput(int got);
    // Acts on what one input came to: a repaint at once, its keys kept in
    // order for the reads to come.
    void takeDecoded(const DecodedInputs& inputs);
    std::optional<InputEvent> nextDecoded();
    // Follows whether a button is down: pressed, and its release not yet
    // read (the wheel's notches come without one).
    void noteButton(const MouseEvent& mouse);
    // Sends every cell of the screen (or the too-small notice) to the
    // terminal again, whatever its display shows now.
    void repaintTerminal();

    std::unique_ptr<terminal::TerminalScreen> shown_;
    std::unordered_map<int, TerminalKey> keyCodes_;
    InputDecoder decoder_;
    Clock::time_point lastInput_{};  // when the input the decoder holds arrived
    std::optional<InputEvent> pending_;  // what ended a pause, kept for the next read
    // Inputs decoded but not read yet: one input may complete two (a
    // character it broke off, then its own).
    std::deque<InputEvent> decoded_;
    ClickCounter clicks_;
    bool buttonHeld_ = false;
    bool active_ = false;
};

}  // namespace se
