#include "platform/terminal_input/key_decoder.h"

#include "text/cp437.h"

namespace se {

namespace {

constexpr char32_t Esc = 27;
constexpr char32_t CtrlL = 12;

// The characters that may continue a control sequence after "Esc [" (its
// parameter and intermediate bytes) and those that end it.
bool continuesSequence(char32_t c) { return c >= 0x20 && c <= 0x3f; }
bool endsSequence(char32_t c) { return c >= 0x40 && c <= 0x7e; }

// The numeric keypad in application mode sends "Esc O" and one character:
// M for Enter, j to y for * + , - . / and the digits 0 to 9. With NumLock on
// these keys mean what the same keys of the main keyboard mean, whatever the
// terminal's key table says about them.
std::optional<Key> keypadKey(char32_t c) {
    if (c == 'M') return charKey(KeyEnter);
    if (c >= 'j' && c <= 'y') {
        constexpr char Keypad[] = "*+,-./0123456789";
        return charKey(static_cast<std::uint8_t>(Keypad[c - 'j']));
    }
    return std::nullopt;
}

// A mouse report's button number, as the xterm family codes it: the low two
// bits are the button (3: none), 4, 8 and 16 say Shift, Alt and Ctrl were
// held, 32 that the mouse moved, 64 the wheel (its low bits 0 up, 1 down,
// 2 and 3 tilted), 128 the buttons past the third.
MouseEvent mouseEventOf(int code, int col, int row) {
    MouseEvent event;
    event.row = row;
    event.col = col;
    event.modified = (code & (4 | 8 | 16)) != 0;
    const int low = code & 3;
    if ((code & 128) != 0) {
        event.button = MouseButton::Other;
    } else if ((code & 64) != 0) {
        event.button = low == 0 ? MouseButton::WheelUp : low == 1 ? MouseButton::WheelDown : MouseButton::Other;
    } else {
        constexpr MouseButton Buttons[] = {MouseButton::Left, MouseButton::Middle, MouseButton::Right,
                                           MouseButton::Other};
        event.button = Buttons[low];
    }
    event.action = (code & 32) != 0 ? MouseAction::Drag : MouseAction::Press;
    return event;
}

// The older encoding gives each number as one character, 32 more than the
// number; a character that could not be read (U+FFFD) or stands below 32
// gives no number.
std::optional<int> x10Number(char32_t c) {
    if (c < 32 || c == 0xfffd || c > 0x10ffff) return std::nullopt;
    return static_cast<int>(c) - 32;
}

Key keyOf(TerminalKey k) {
    switch (k) {
        case TerminalKey::Backspace: return charKey(KeyBackspace);
        case TerminalKey::Enter: return charKey(KeyEnter);
        case TerminalKey::ShiftTab: return scanKey(ScanShiftTab);
        case TerminalKey::Up: return scanKey(ScanUp);
        case TerminalKey::Down: return scanKey(ScanDown);
        case TerminalKey::Left: return scanKey(ScanLeft);
        case TerminalKey::Right: return scanKey(ScanRight);
        case TerminalKey::Home: return scanKey(ScanHome);
        case TerminalKey::End: return scanKey(ScanEnd);
        case TerminalKey::CtrlHome: return scanKey(ScanCtrlHome);
        case TerminalKey::CtrlEnd: return scanKey(ScanCtrlEnd);
        case TerminalKey::Delete: return scanKey(ScanDelete);
        case TerminalKey::PageUp: return scanKey(ScanPageUp);
        case TerminalKey::PageDown: return scanKey(ScanPageDown);
        case TerminalKey::F1: return scanKey(ScanF1);
        case TerminalKey::F2: return scanKey(ScanF2);
        case TerminalKey::F3: return scanKey(ScanF3);
        case TerminalKey::F4: return scanKey(ScanF4);
        case TerminalKey::CtrlF4: return scanKey(ScanCtrlF4);
        case TerminalKey::F6: return scanKey(ScanF6);
        case TerminalKey::F7: return scanKey(ScanF7);
        case TerminalKey::F8: return scanKey(ScanF8);
        case TerminalKey::F10: return scanKey(ScanF10);
        case TerminalKey::Other: return UnusedKey;
    }
    return UnusedKey;
}

}  // namespace

DecodedInput KeyDecoder::plainCharacter(char32_t c) {
    if (c >= 32 && c <= 126) return charKey(static_cast<std::uint8_t>(c));
    switch (c) {
        case 8:
        case 127: return charKey(KeyBackspace);  // terminals send either for Backspace
        case 9: return charKey(KeyTab);
        case 10:
        case 13: return charKey(KeyEnter);
        case 19: return charKey(KeyCtrlS);
        case CtrlL: return DecodedInput::repaintRequest();
        default: break;
    }
    // Other control characters arrive as the keyboard makes them (Ctrl+A is
    // 1); a zero would read as the start of an extended key.
    if (c > 0 && c < 32) return charKey(static_cast<std::uint8_t>(c));
    // The control characters past ASCII (128-159, C1) are no text either.
    if (c == 0 || (c >= 0x80 && c <= 0x9f)) return UnusedKey;
    if (const std::optional<std::uint8_t> code = cp437CodeOf(c)) return charKey(*code);
    return OutsideCodePageKey;
}

DecodedInput KeyDecoder::character(char32_t c) {
    switch (state_) {
        case State::Idle:
            if (c == Esc) {
                state_ = State::Escape;
                return {};
            }
            return plainCharacter(c);
        case State::Escape:
        case State::EscEscape:
            if (c == '[') {
                state_ = state_ == State::Escape ? State::CsiStart : State::Csi;
            } else if (c == 'O') {
                state_ = state_ == State::Escape ? State::Ss3 : State::AltSs3;
            } else if (c == Esc) {
                state_ = State::EscEscape;
            } else {
                state_ = State::Idle;  // Alt+character
                return UnusedKey;
            }
            return {};
        case State::CsiStart:
            report_ = Report{};
            if (c == '<') {
                state_ = State::SgrMouse;
                return {};
            }
            if (c == 'M') {
                state_ = State::X10Mouse;
                return {};
            }
            state_ = State::Csi;
            return character(c);
        case State::SgrMouse: return sgrMouseCharacter(c);
        case State::X10Mouse: return x10MouseCharacter(c);
        case State::Csi:
            if (continuesSequence(c)) return {};
            state_ = State::Idle;
            if (endsSequence(c)) return UnusedKey;
            // Not part of a sequence after all: the sequence is dropped and
            // this character counts on its own.
            return character(c);
        case State::Ss3:
        case State::AltSs3: {
            const bool alt = state_ == State::AltSs3;
            state_ = State::Idle;
            if (std::optional<Key> keypad = keypadKey(c)) return alt ? UnusedKey : *keypad;
            if (c >= 0x20 && c <= 0x7e) return UnusedKey;
            return character(c);
        }
    }
    return {};
}

DecodedInput KeyDecoder::sgrMouseCharacter(char32_t c) {
    Report& r = report_;
    if (c >= '0' && c <= '9') {
        if (r.count == 0) r.count = 1;
        int& number = r.numbers[static_cast<std::size_t>(r.count - 1)];
        if (number >= 10000) r.malformed = true;  // more than MaxReportDigits digits
        else number = number * 10 + static_cast<int>(c - '0');
        r.digitSeen = true;
        return {};
    }
    if (c == ';') {
        if (!r.digitSeen || r.count >= static_cast<int>(r.numbers.size())) r.malformed = true;
        else ++r.count;
        r.digitSeen = false;
        return {};
    }
    if (continuesSequence(c)) {
        r.malformed = true;  // no part of a mouse report, but of the sequence
        return {};
    }
    state_ = State::Idle;
    if (c == 'M' || c == 'm') {
        if (r.malformed || r.count != 3 || !r.digitSeen || r.numbers[1] < 1 || r.numbers[2] < 1) return {};
        MouseEvent event = mouseEventOf(r.numbers[0], r.numbers[1], r.numbers[2]);
        if (c == 'm' && event.action == MouseAction::Press) event.action = MouseAction::Release;
        return event;
    }
    // Another final character: a control sequence the program does not
    // know, as any other. Anything else breaks the sequence off: it is
    // dropped, and the character counts on its own.
    if (endsSequence(c)) return UnusedKey;
    return character(c);
}

DecodedInput KeyDecoder::x10MouseCharacter(char32_t c) {
    Report& r = report_;
    const std::optional<int> number = x10Number(c);
    if (!number && c < 32) {
        // A control character is no part of a report: the report is
        // dropped, and the character counts on its own.
        state_ = State::Idle;
        return character(c);
    }
    if (!number) r.malformed = true;
    else r.numbers[static_cast<std::size_t>(r.count)] = *number;
    if (++r.count < static_cast<int>(r.numbers.size())) return {};
    state_ = State::Idle;
    if (r.malformed || r.numbers[1] < 1 || r.numbers[2] < 1) return {};
    const int code = r.numbers[0];
    MouseEvent event = mouseEventOf(code, r.numbers[1], r.numbers[2]);
    // This encoding tells a release by "no button", and not which one.
    if ((code & (3 | 32 | 64 | 128)) == 3) event.action = MouseAction::Release;
    return event;
}

DecodedInput KeyDecoder::key(TerminalKey k) {
    switch (state_) {
        case State::Idle:
            return keyOf(k);
        case State::Escape:
        case State::EscEscape:
            state_ = State::Idle;  // Alt+key
            return UnusedKey;
        case State::CsiStart:
        case State::Csi:
        case State::SgrMouse:
        case State::X10Mouse:
        case State::Ss3:
        case State::AltSs3:
            state_ = State::Idle;  // the broken sequence is dropped, the key counts
            return keyOf(k);
    }
    return {};
}

DecodedInput KeyDecoder::timeout() {
    State was = state_;
    state_ = State::Idle;
    if (was == State::Escape) return charKey(KeyEsc);
    // A mouse report cut off is no key; "Esc [ M" alone is a whole sequence,
    // of a key the program does not know.
    if (was == State::SgrMouse) return {};
    if (was == State::X10Mouse) return report_.count == 0 ? DecodedInput(UnusedKey) : DecodedInput();
    // Alt+Esc, Alt+[ or Alt+O alone.
    if (was != State::Idle) return UnusedKey;
    return {};
}

}  // namespace se
