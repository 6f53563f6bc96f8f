#pragma once
// The characters typed on the keyboard, from the bytes the terminal sends in
// the locale's encoding: UTF-8 by the program's own decoder, any other
// encoding (Latin-1, where each byte is one character, or a multibyte one)
// through the C library's conversion in the locale set at the start. What a
// character begun holds is kept from one byte to the next, so a character
// whose bytes arrive in separate reads is whole all the same; a byte that is
// no character of the encoding, or breaks one off, is the replacement
// character U+FFFD (see text/utf8.h), and nothing after it is lost.
#include <cstdint>
#include <cwchar>
#include <optional>
#include <string>

#include "text/utf8.h"

namespace se {

enum class KeyboardEncoding {
    Utf8,
    Locale,  // the current locale's own, through mbrtowc
};

// The encoding of the current locale's character set (LC_CTYPE).
KeyboardEncoding localeKeyboardEncoding();

class CharacterDecoder {
public:
    explicit CharacterDecoder(KeyboardEncoding encoding = KeyboardEncoding::Utf8) : encoding_(encoding) {}

    // The characters the byte completes, in order: none, one, or two (U+FFFD
    // for an unfinished character the byte broke off, then the byte's own).
    std::u32string byte(std::uint8_t b);
    // No more bytes are coming for the character begun: U+FFFD for it, and
    // it is given up; nothing when none is waiting.
    std::optional<char32_t> finish();
    bool unfinished() const;

private:
    // One byte through mbrtowc: the character, nothing while it is
    // unfinished, U+FFFD when the byte cannot stand there.
    enum class Step { Character, Unfinished, Invalid };
    Step localeStep(std::uint8_t b, char32_t& character);

    KeyboardEncoding encoding_;
    Utf8Decoder utf8_;
    std::mbstate_t state_{};
    bool begun_ = false;  // state_ holds the first bytes of a character
};

}  // namespace se
