#pragma once
// How each code-page-437 character is drawn on the terminal. The locale's
// character set decides: a character it can encode is drawn as itself; the
// box, line, shade and arrow characters it cannot encode (a Latin-1 locale
// has none of the box lines) are drawn with the terminal's own line-drawing
// set; anything else it cannot encode shows as a stand-in. The choice is
// made once, when the session starts.
#include <array>
#include <cstdint>
#include <functional>

namespace se::terminal {

struct Glyph {
    enum class Kind : std::uint8_t { Character, LineDrawing };
    Kind kind = Kind::Character;
    // Character: the Unicode character drawn. LineDrawing: the letter that
    // names the character in the line-drawing set (the VT100 letters that
    // curses' ACS_ names stand for: 'q' a horizontal line, 'x' a vertical
    // one, 'l' 'k' 'm' 'j' the corners, 'a' the shade, ...).
    char32_t value = U' ';
    bool operator==(const Glyph&) const = default;
};

using GlyphTable = std::array<Glyph, 256>;

// The letter of the line-drawing set that stands for a Unicode character,
// or 0 when the set has none for it. Double lines become single ones, the
// three shades the one shade of the set, the block characters its block.
char lineDrawingLetterOf(char32_t unicode);

// The glyph of every code-page-437 character, given which Unicode
// characters the locale can encode.
GlyphTable chooseGlyphs(const std::function<bool(char32_t)>& encodable);

// Whether the character set of the locale in force (LC_CTYPE) has the
// character.
bool localeEncodes(char32_t unicode);

}  // namespace se::terminal
