#include "platform/terminal_curses/terminal_platform.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <vector>

#include "outcome/program_end.h"
#include "platform/terminal_curses/terminal_keys.h"
#include "platform/terminal_curses/terminal_screen.h"
#include "platform/terminal_curses/terminal_session.h"

#define NCURSES_NOMACROS
#include <curses.h>

namespace se {

namespace {

// How long what the decoder holds waits for its next byte: a sequence begun
// (a mouse report, a key the tables do not know) or a character begun, as
// long as curses waits for each byte of the keys of its tables. An Esc that
// curses hands on alone has had that wait already, with nothing after it:
// it is the Esc key at once.
std::chrono::steady_clock::duration restDelay(const InputDecoder& decoder) {
    if (decoder.onlyEscapeWaits()) return std::chrono::steady_clock::duration::zero();
    return terminal::SequenceDelay;
}

int millisecondsUntil(std::chrono::steady_clock::time_point when, std::chrono::steady_clock::time_point now) {
    if (when <= now) return 0;
    auto left = std::chrono::ceil<std::chrono::milliseconds>(when - now).count();
    return left > 24L * 3600 * 1000 ? 24 * 3600 * 1000 : static_cast<int>(left);
}

// The keyboard's end: the terminal hung up or its input was closed. Reading
// it again would return at once, forever.
bool keyboardClosed() {
    struct pollfd input {};
    input.fd = STDIN_FILENO;
    input.events = POLLIN;
    if (::poll(&input, 1, 0) < 0) return false;
    return (input.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

}  // namespace

TerminalPlatform::TerminalPlatform() {
    terminal::startSession();
    active_ = true;
    try {
        shown_ = std::make_unique<terminal::TerminalScreen>();
        keyCodes_ = terminal::prepareKeyCodes(termname());
        decoder_ = InputDecoder(localeKeyboardEncoding());  // the locale the session has set
        setTerminalSize(LINES, COLS);
    } catch (...) {
        restoreTerminal();
        throw;
    }
}

TerminalPlatform::~TerminalPlatform() { restoreTerminal(); }

void TerminalPlatform::restoreTerminal() {
    if (!active_) return;
    // What the program left on the screen is drawn before the terminal is
    // given back: after a fatal failure, its report at row 10.
    present();
    active_ = false;
    terminal::endSession(buttonHeld_ ? terminal::InputLeft::DroppedAfterPress : terminal::InputLeft::Kept);
}

void TerminalPlatform::passOnEndingSignal() {
    if (!active_) terminal::passOnEndingSignal();
}

void TerminalPlatform::present() {
    if (active_ && shown_) shown_->present(screen());
}

DecodedInputs TerminalPlatform::decodeInput(int got) {
    if (got >= 0 && got <= 0xff) return decoder_.byte(static_cast<std::uint8_t>(got));
    if (got == KEY_RESIZE) {
        terminal::followTerminalSize();
        setTerminalSize(LINES, COLS);
        repaintTerminal();
        return {};
    }
    auto known = keyCodes_.find(got);
    return decoder_.key(known == keyCodes_.end() ? TerminalKey::Other : known->second);
}

void TerminalPlatform::takeDecoded(const DecodedInputs& inputs) {
    for (const DecodedInput& decoded : inputs) {
        // Ctrl+L, on whatever screen shows (the notice too): the program
        // never sees it, so nothing else changes.
        if (decoded.repaint) repaintTerminal();
        // A key pressed, or the mouse used, while the too-small notice
        // shows is dropped.
        if (!screenFits()) continue;
        if (decoded.key) decoded_.push_back(*decoded.key);
        if (decoded.mouse) {
            noteButton(*decoded.mouse);
            decoded_.push_back(clicks_.count(*decoded.mouse, Clock::now()));
        }
    }
}

void TerminalPlatform::noteButton(const MouseEvent& mouse) {
    const bool wheel = mouse.button == MouseButton::WheelUp || mouse.button == MouseButton::WheelDown;
    if (mouse.action == MouseAction::Press && !wheel) buttonHeld_ = true;
    if (mouse.action == MouseAction::Release) buttonHeld_ = false;
}

std::optional<InputEvent> TerminalPlatform::nextDecoded() {
    if (decoded_.empty()) return std::nullopt;
    const InputEvent input = decoded_.front();
    decoded_.pop_front();
    return input;
}

void TerminalPlatform::repaintTerminal() {
    shown_->invalidate();
    present();
}

bool TerminalPlatform::takeOneInput() {
    // The bytes of a character are put together here, not by curses, which
    // loses those of a character whose last bytes have not come yet and the
    // bytes after one that is no character of the locale.
    const int got = wgetch(stdscr);
    if (got == ERR) return false;
    takeDecoded(decodeInput(got));
    if (decoder_.waitingForMore()) lastInput_ = Clock::now();
    return true;
}

std::optional<InputEvent> TerminalPlatform::readInput(Clock::time_point deadline, bool forever) {
    if (!active_) return std::nullopt;  // the terminal was given back
    for (;;) {
        // A termination signal ends the run here, where nothing is half
        // done: the files are whole and the screen is drawn.
        if (const int signalNumber = terminal::endingSignal()) throw ProgramEnd{128 + signalNumber, {}};
        // Continued after a stop: the terminal is taken again and the whole
        // screen drawn, before any key is read in the modes the shell left.
        if (terminal::takeTerminalAfterStop()) {
            terminal::followTerminalSize();  // it may have been resized meanwhile
            setTerminalSize(LINES, COLS);
            repaintTerminal();
        }

        // A key the last input completed besides the one it handed on, or
        // one the next input completes (a part of a key, a resize, a
        // repaint or a key dropped behind the too-small notice completes
        // none).
        if (std::optional<InputEvent> input = nextDecoded()) return input;
        if (takeOneInput()) continue;
        if (keyboardClosed()) return std::nullopt;

        const Clock::time_point now = Clock::now();
        const Clock::time_point escEnds = lastInput_ + restDelay(decoder_);
        if (decoder_.waitingForMore() && now >= escEnds) {
            takeDecoded(decoder_.timeout());
            continue;
        }
        if (!forever && now >= deadline && !decoder_.waitingForMore()) return std::nullopt;

        int waitMs = forever || now >= deadline ? -1 : millisecondsUntil(deadline, now);
        if (decoder_.waitingForMore()) {
            // An Esc, or a character begun, waits only as long as its
            // delay for what follows it.
            const int escMs = millisecondsUntil(escEnds, now);
            if (waitMs < 0 || escMs < waitMs) waitMs = escMs;
        }
        terminal::waitForInput(waitMs);
    }
}

std::optional<InputEvent> TerminalPlatform::pendingInput() {
    if (!pending_) return std::nullopt;
    const InputEvent input = *pending_;
    pending_.reset();
    return input;
}

InputEvent TerminalPlatform::waitInput() {
    present();
    if (std::optional<InputEvent> input = pendingInput()) return *input;
    if (std::optional<InputEvent> input = readInput(Clock::now(), true)) return *input;
    throw ProgramEnd{1, "the terminal's keyboard has closed"};
}

Key TerminalPlatform::waitKey() {
    for (;;) {
        const InputEvent input = waitInput();
        if (const Key* key = input.key()) return *key;
    }
}

void TerminalPlatform::pauseSeconds(int seconds) {
    present();
    if (pending_) return;  // a key is already waiting: the pause is over
    // The key or the press that ends the pause is kept for whoever reads
    // next.
    const Clock::time_point ends = Clock::now() + std::chrono::seconds(seconds > 0 ? seconds : 0);
    while (std::optional<InputEvent> input = readInput(ends, false)) {
        const MouseEvent* mouse = input->mouse();
        if (mouse == nullptr || mouse->action == MouseAction::Press) {
            pending_ = input;
            return;
        }
    }
}

void TerminalPlatform::beep() {
    if (active_) ::beep();
}

}  // namespace se
