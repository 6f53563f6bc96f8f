/*
 * Turns UTF-8 bytes into characters and characters back into bytes. Reading goes through
 * Utf8Decoder::byte, which keeps a begun character between calls as its bits so far, the bytes
 * still due and the range allowed for the next one. The whole-text reader gives up at the first
 * malformed byte, while counting and cutting step by the length utf8CharacterAt gives and so agree
 * on where characters lie.
 */
#include "text/utf8.h"

namespace se {

void Utf8Decoder::begin(char32_t bits, int continuations, std::uint8_t low, std::uint8_t high) {
    code_ = bits;
    needed_ = continuations;
    low_ = low;
    high_ = high;
}

std::u32string Utf8Decoder::byte(std::uint8_t b) {
    std::u32string characters;
    if (needed_ > 0) {
        if (b >= low_ && b <= high_) {
            // Each continuation byte adds six bits: 0xC3 leaves 3, and 0xA9 then makes (3 << 6) |
            // 0x29, which is 0xE9.
            code_ = (code_ << 6) | (b & 0x3Fu);
            low_ = 0x80;
            high_ = 0xBF;
            if (--needed_ == 0) characters += code_;
            return characters;
        }
        characters += ReplacementCharacter;  // broken off; the byte counts afresh
        ++malformed_;
        // An ASCII byte begins no sequence, so without this reset the byte after it would still be
        // tested as a continuation.
        needed_ = 0;
    }
    if (b < 0x80) {
        characters += static_cast<char32_t>(b);
    } else if (b >= 0xC2 && b <= 0xDF) {
        begin(b & 0x1Fu, 1, 0x80, 0xBF);
    } else if (b >= 0xE0 && b <= 0xEF) {
        // After 0xE0 a second byte below 0xA0 would be an over-long form;
        // after 0xED one past 0x9F a surrogate.
        begin(b & 0x0Fu, 2, b == 0xE0 ? 0xA0 : 0x80, b == 0xED ? 0x9F : 0xBF);
    } else if (b >= 0xF0 && b <= 0xF4) {
        // After 0xF0 below 0x90 over-long; after 0xF4 past 0x8F beyond U+10FFFF.
        begin(b & 0x07u, 3, b == 0xF0 ? 0x90 : 0x80, b == 0xF4 ? 0x8F : 0xBF);
    } else {
        characters += ReplacementCharacter;
        ++malformed_;
    }
    return characters;
}

std::optional<char32_t> Utf8Decoder::finish() {
    if (needed_ == 0) return std::nullopt;
    needed_ = 0;
    ++malformed_;
    return ReplacementCharacter;
}

std::optional<std::u32string> decodedUtf8(std::string_view utf8) {
    Utf8Decoder decoder;
    std::u32string out;
    out.reserve(utf8.size());
    for (char byte : utf8) {
        out += decoder.byte(static_cast<std::uint8_t>(byte));
        if (decoder.malformed() > 0) return std::nullopt;
    }
    // A text that ends inside a character has no malformed byte, so the count is still 0 and this
    // test alone catches it.
    if (decoder.unfinished()) return std::nullopt;
    return out;
}

Utf8Character utf8CharacterAt(std::string_view text, std::size_t at) {
    const auto first = static_cast<unsigned char>(text[at]);
    Utf8Decoder decoder;
    for (std::size_t k = at; k < text.size(); ++k) {
        const std::u32string made = decoder.byte(static_cast<std::uint8_t>(text[k]));
        if (decoder.malformed() > 0) break;
        if (!made.empty()) return {made.front(), k - at + 1, true};
    }
    // The length of 1 lets the next byte be tried as a start: 0xE2 0x82 0x41 reads as two invalid
    // bytes, then "A".
    return {first, 1, false};  // malformed, or cut off by the text's end
}

std::size_t utf8CharacterCount(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size(); at += utf8CharacterAt(text, at).length) ++count;
    return count;
}

std::size_t utf8PrefixWithin(std::string_view text, std::size_t maxBytes) {
    std::size_t end = 0;
    while (end < text.size()) {
        // With maxBytes 4, "a" and two three-byte characters end at 1, 4 and 7, so the result is
        // 4.
        const std::size_t next = end + utf8CharacterAt(text, end).length;
        if (next > maxBytes) break;
        end = next;
    }
    return end;
}

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace se
