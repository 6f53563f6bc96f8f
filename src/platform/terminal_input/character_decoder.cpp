#include "platform/terminal_input/character_decoder.h"

#include <langinfo.h>

#include <cstring>

namespace se {

KeyboardEncoding localeKeyboardEncoding() {
    return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0 ? KeyboardEncoding::Utf8 : KeyboardEncoding::Locale;
}

CharacterDecoder::Step CharacterDecoder::localeStep(std::uint8_t b, char32_t& character) {
    const char c = static_cast<char>(b);
    wchar_t wide = 0;
    const std::size_t length = std::mbrtowc(&wide, &c, 1, &state_);
    if (length == static_cast<std::size_t>(-2)) {
        begun_ = true;
        return Step::Unfinished;
    }
    begun_ = false;
    if (length == static_cast<std::size_t>(-1)) {
        state_ = std::mbstate_t{};  // undefined after an error: a fresh start
        return Step::Invalid;
    }
    character = static_cast<char32_t>(wide);  // 0 for a zero byte
    return Step::Character;
}

std::u32string CharacterDecoder::byte(std::uint8_t b) {
    if (encoding_ == KeyboardEncoding::Utf8) return utf8_.byte(b);
    std::u32string characters;
    const bool hadBegun = begun_;
    char32_t character = 0;
    Step step = localeStep(b, character);
    if (step == Step::Invalid && hadBegun) {
        // The byte broke off the character begun, which is given up; the
        // byte may still be a character, or the start of one, on its own.
        characters += ReplacementCharacter;
        step = localeStep(b, character);
    }
    if (step == Step::Invalid) characters += ReplacementCharacter;
    if (step == Step::Character) characters += character;
    return characters;
}

std::optional<char32_t> CharacterDecoder::finish() {
    if (encoding_ == KeyboardEncoding::Utf8) return utf8_.finish();
    if (!begun_) return std::nullopt;
    begun_ = false;
    state_ = std::mbstate_t{};
    return ReplacementCharacter;
}

bool CharacterDecoder::unfinished() const {
    return encoding_ == KeyboardEncoding::Utf8 ? utf8_.unfinished() : begun_;
}

}  // namespace se
