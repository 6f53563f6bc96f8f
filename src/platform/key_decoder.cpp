#include "platform/key_decoder.h"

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
                state_ = State::Csi;
            } else if (c == 'O') {
                state_ = state_ == State::Escape ? State::Ss3 : State::AltSs3;
            } else if (c == Esc) {
                state_ = State::EscEscape;
            } else {
                state_ = State::Idle;  // Alt+character
                return UnusedKey;
            }
            return {};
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

DecodedInput KeyDecoder::key(TerminalKey k) {
    switch (state_) {
        case State::Idle:
            return keyOf(k);
        case State::Escape:
        case State::EscEscape:
            state_ = State::Idle;  // Alt+key
            return UnusedKey;
        case State::Csi:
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
    // Alt+Esc, Alt+[ or Alt+O alone.
    if (was != State::Idle) return UnusedKey;
    return {};
}

}  // namespace se
