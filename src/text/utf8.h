#pragma once
// UTF-8, the encoding of the program's own texts and of what it writes: one
// decoder for every reader of such a text, and the encoder.
#include <cstddef>
#include <string>
#include <string_view>

namespace se {

// One character read from a UTF-8 text: the character and the bytes it
// takes. A byte that starts no whole, shortest sequence of a character
// (a continuation byte, a cut-off or over-long sequence, a surrogate, past
// U+10FFFF) is read alone, as not valid.
struct Utf8Character {
    char32_t character = 0;
    std::size_t length = 1;
    bool valid = false;
};

// The character that starts at byte at of the text (at < text.size()).
Utf8Character utf8CharacterAt(std::string_view text, std::size_t at);

// Appends the UTF-8 bytes of a character.
void appendUtf8(std::string& out, char32_t character);

}  // namespace se
