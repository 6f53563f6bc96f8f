#pragma once
// Turns what the terminal delivers into the program's keys. The terminal
// layer reads bytes and the keys its key tables recognise (named below as
// TerminalKey); the InputDecoder makes the bytes whole characters and feeds
// them and the keys here one at a time; when no further input arrives
// within the Esc delay it says so with timeout().
//
// Esc is the one ambiguous input: alone it is the Esc key, but it also starts
// the sequences of keys the tables do not know and the Alt+key combinations.
// Esc followed by anything within the delay is one key the program has no use
// for, taken whole (a whole CSI "Esc [ ... final" or SS3 "Esc O x" sequence
// included) and handed on as UnusedKey, so it never reads as Esc followed by
// letters. Keys without a use (an unknown function key, a control character
// outside ASCII) are handed on as UnusedKey too: each is still a key press.
//
// Text arrives as whole characters (the InputDecoder decodes the locale's
// encoding, UTF-8 or another): a character of code page 437 becomes the
// character key of its code page 437 code, any other character the
// OutsideCodePageKey.
//
// Ctrl+L is no key of the program: it asks for the whole terminal to be
// painted again (its display may have been written over by kernel messages
// or wall), which the terminal layer does on every screen alike.
//
// The mouse reports of the xterm family are read here too, and never as
// keys: "Esc [ < b ; x ; y M" for a press and "... m" for a release (SGR
// coordinates, the mode the session asks for), and "Esc [ M" with three
// characters (the older encoding, from a terminal that does not know SGR
// coordinates). Each becomes one MouseEvent; a report cut off or malformed
// comes to nothing.
//
// The one SS3 sequence read here is the numeric keypad's in application mode
// (the mode the session puts the keypad in): "Esc O M" is Enter and "Esc O j"
// to "Esc O y" are * + , - . / and the digits, the keys the main keyboard has
// for them. The terminal layer leaves these sequences out of curses' key
// tables so that they always arrive here as characters.
#include <array>
#include <optional>

#include "platform/terminal/input_event.h"
#include "platform/terminal/keys.h"

namespace se {

// The keys the terminal layer recognises by name.
enum class TerminalKey {
    Backspace,
    Enter,
    ShiftTab,
    Up,
    Down,
    Left,
    Right,
    Home,
    End,
    CtrlHome,
    CtrlEnd,
    Delete,
    PageUp,
    PageDown,
    F1,
    F2,
    F3,
    F4,
    CtrlF4,
    F6,
    F7,
    F8,
    F10,
    Other,  // a key the terminal knows but the program has no use for
};

// What one input comes to: a key for the program when one is complete, a
// mouse event, or the request to paint the terminal again, or nothing yet.
struct DecodedInput {
    DecodedInput() = default;
    DecodedInput(Key k) : key(k) {}  // implicit: most inputs are just a key
    DecodedInput(const MouseEvent& m) : mouse(m) {}
    static DecodedInput repaintRequest() {
        DecodedInput input;
        input.repaint = true;
        return input;
    }

    bool empty() const { return !key && !mouse && !repaint; }

    std::optional<Key> key;
    std::optional<MouseEvent> mouse;
    bool repaint = false;  // Ctrl+L: paint every cell again; no key
};

class KeyDecoder {
public:
    // A character read from the terminal (already a whole character of the
    // locale's encoding).
    DecodedInput character(char32_t c);
    // A key recognised from the terminal's key tables.
    DecodedInput key(TerminalKey k);
    // Nothing more arrived within the Esc delay.
    DecodedInput timeout();
    // True while an Esc waits for what follows it: the caller then reads only
    // up to the Esc delay before calling timeout().
    bool waitingForMore() const { return state_ != State::Idle; }
    // True while the last of what waits is an Esc: Esc alone, or Esc Esc.
    bool escapeLast() const { return state_ == State::Escape || state_ == State::EscEscape; }

private:
    enum class State {
        Idle,
        Escape,      // Esc, so far alone
        EscEscape,   // Esc Esc: Alt+Esc, or Alt in front of a sequence
        CsiStart,    // Esc [ alone: a control sequence, or a mouse report
        Csi,         // Esc [ and the bytes of a control sequence
        SgrMouse,    // Esc [ < and the numbers of a mouse report so far
        X10Mouse,    // Esc [ M and the characters of a mouse report so far
        Ss3,         // Esc O: one more character ends it
        AltSs3,      // Esc Esc O: the same, with Alt held
    };

    // A mouse report's numbers: the button with its flags, the column and
    // the row; up to three, each of at most MaxReportDigits digits.
    struct Report {
        std::array<int, 3> numbers{};
        int count = 0;          // numbers begun
        bool digitSeen = false;  // the last number begun has a digit
        bool malformed = false;
    };
    static constexpr int MaxReportDigits = 5;

    static DecodedInput plainCharacter(char32_t c);
    DecodedInput sgrMouseCharacter(char32_t c);
    DecodedInput x10MouseCharacter(char32_t c);

    State state_ = State::Idle;
    Report report_;
};

}  // namespace se
