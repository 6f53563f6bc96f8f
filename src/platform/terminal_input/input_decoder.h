#pragma once
// What the terminal sends, as the program's keys: the bytes that no key of
// curses' key tables took become the locale's characters (CharacterDecoder),
// and those characters and the keys of the tables go through the
// KeyDecoder. A pure function of what it is fed and of the timeouts it is
// told of, like the KeyDecoder.
//
// A character whose bytes arrive in separate reads waits for the rest
// until the caller says with timeout() that nothing more came in time (as
// long as an Esc waits in all for what follows it). It is then given up, and
// so is one that a byte or a key breaks off: it counts as one character
// outside the code page (U+FFFD), which a text field refuses with a beep,
// and what broke it off counts after it.
#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/terminal_input/character_decoder.h"
#include "platform/terminal_input/key_decoder.h"

namespace se {

// What one byte, key or timeout comes to, in order: at most two inputs (the
// unfinished character it broke off, then its own), each a key, a mouse
// event or a repaint request. Inputs that come to nothing are left out.
class DecodedInputs {
public:
    void add(const DecodedInput& input) {
        if (!input.empty() && count_ < items_.size()) items_[count_++] = input;
    }
    const DecodedInput* begin() const { return items_.data(); }
    const DecodedInput* end() const { return items_.data() + count_; }
    std::size_t size() const { return count_; }

private:
    std::array<DecodedInput, 2> items_{};
    std::size_t count_ = 0;
};

class InputDecoder {
public:
    explicit InputDecoder(KeyboardEncoding encoding = KeyboardEncoding::Utf8) : characters_(encoding) {}

    // A byte the terminal sent that no key of the key tables took.
    DecodedInputs byte(std::uint8_t b);
    // A key recognised from the terminal's key tables.
    DecodedInputs key(TerminalKey k);
    // Nothing more arrived within the Esc delay.
    DecodedInputs timeout();
    // True while an Esc or the first bytes of a character wait for what
    // follows: the caller then reads only up to the delay before calling
    // timeout().
    bool waitingForMore() const { return characters_.unfinished() || keys_.waitingForMore(); }
    // True while the first bytes of a character wait for the rest.
    bool characterUnfinished() const { return characters_.unfinished(); }
    // True while what waits ends in an Esc (Esc alone, or Esc Esc) and no
    // character is begun.
    bool onlyEscapeWaits() const { return !characters_.unfinished() && keys_.escapeLast(); }

private:
    // Gives up an unfinished character, as a character outside the code page.
    void giveUpCharacter(DecodedInputs& inputs);

    CharacterDecoder characters_;
    KeyDecoder keys_;
};

}  // namespace se
