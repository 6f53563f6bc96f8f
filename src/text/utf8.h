#pragma once
// UTF-8, the encoding of the program's own texts, of what it writes and of
// what a UTF-8 terminal sends: one decoder for every reader of such bytes,
// and the encoder.
//
// The decoder takes one byte at a time, as a terminal delivers them: a
// character is whole once its last byte has come, however its bytes were
// split between reads. A byte that cannot stand where it is makes the
// replacement character U+FFFD: a byte that starts no character (a
// continuation byte on its own, 0xC0, 0xC1, 0xF5 to 0xFF) makes one of its
// own; a byte that does not continue the character begun (over-long forms,
// surrogates and code points past U+10FFFF are caught at the byte that shows
// them) makes one for the unfinished character, and then counts afresh.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace se {

constexpr char32_t ReplacementCharacter = 0xFFFD;

class Utf8Decoder {
public:
    // The characters the byte completes, in order: none (a character begun
    // or continued), one, or two (U+FFFD for the unfinished character that
    // the byte broke off, then the byte's own).
    std::u32string byte(std::uint8_t b);
    // No more bytes are coming: U+FFFD for an unfinished character, which
    // is then given up; nothing when none is waiting.
    std::optional<char32_t> finish();
    bool unfinished() const { return needed_ > 0; }
    // How many U+FFFD so far stood for malformed bytes (a U+FFFD sent as
    // such is a character like any other).
    std::size_t malformed() const { return malformed_; }

private:
    void begin(char32_t bits, int continuations, std::uint8_t low, std::uint8_t high);

    char32_t code_ = 0;
    int needed_ = 0;  // continuation bytes still to come
    // The range the next continuation byte must be in (narrower than
    // 0x80-0xBF only for the second byte after 0xE0, 0xED, 0xF0 and 0xF4).
    std::uint8_t low_ = 0x80;
    std::uint8_t high_ = 0xBF;
    std::size_t malformed_ = 0;
};

// A whole text's characters, or nothing when it is not whole, well-formed
// UTF-8.
std::optional<std::u32string> decodedUtf8(std::string_view utf8);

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

// How many characters the text holds, read one after another as
// utf8CharacterAt reads them: a byte that starts none counts as one.
std::size_t utf8CharacterCount(std::string_view text);

// The longest start of the text, in bytes, that holds whole characters
// only and is at most maxBytes long (a byte that starts no character is
// one of its own).
std::size_t utf8PrefixWithin(std::string_view text, std::size_t maxBytes);

void appendUtf8(std::string& out, char32_t character);

}  // namespace se
