#include "platform/terminal_curses/terminal_glyphs.h"

#include <climits>
#include <cwchar>

#include "text/cp437.h"

namespace se::terminal {

namespace {

// A character of a locale that has no glyph for it, and no line-drawing
// character to stand in.
constexpr char32_t StandIn = U'?';

struct LineDrawing {
    char32_t unicode;
    char letter;
};

// Code page 437's box, shade, block and arrow characters, and the few
// others the line-drawing set has, with the set's letter for each.
constexpr LineDrawing LineDrawings[] = {
    // Lines, single and double alike: ACS_HLINE, ACS_VLINE.
    {U'─', 'q'}, {U'═', 'q'}, {U'│', 'x'}, {U'║', 'x'},
    // Corners: ACS_ULCORNER, ACS_URCORNER, ACS_LLCORNER, ACS_LRCORNER.
    {U'┌', 'l'}, {U'╒', 'l'}, {U'╓', 'l'}, {U'╔', 'l'},
    {U'┐', 'k'}, {U'╕', 'k'}, {U'╖', 'k'}, {U'╗', 'k'},
    {U'└', 'm'}, {U'╘', 'm'}, {U'╙', 'm'}, {U'╚', 'm'},
    {U'┘', 'j'}, {U'╛', 'j'}, {U'╜', 'j'}, {U'╝', 'j'},
    // Tees: ACS_LTEE (pointing right), ACS_RTEE, ACS_TTEE (pointing down),
    // ACS_BTEE; and crossings: ACS_PLUS.
    {U'├', 't'}, {U'╞', 't'}, {U'╟', 't'}, {U'╠', 't'},
    {U'┤', 'u'}, {U'╡', 'u'}, {U'╢', 'u'}, {U'╣', 'u'},
    {U'┬', 'w'}, {U'╤', 'w'}, {U'╥', 'w'}, {U'╦', 'w'},
    {U'┴', 'v'}, {U'╧', 'v'}, {U'╨', 'v'}, {U'╩', 'v'},
    {U'┼', 'n'}, {U'╪', 'n'}, {U'╫', 'n'}, {U'╬', 'n'},
    // Shades: ACS_CKBOARD; blocks: ACS_BLOCK.
    {U'░', 'a'}, {U'▒', 'a'}, {U'▓', 'a'},
    {U'█', '0'}, {U'▄', '0'}, {U'▌', '0'}, {U'▐', '0'}, {U'▀', '0'}, {U'■', '0'},
    // Arrows and pointers: ACS_UARROW, ACS_DARROW, ACS_RARROW, ACS_LARROW.
    {U'↑', '-'}, {U'▲', '-'}, {U'↓', '.'}, {U'▼', '.'},
    {U'→', '+'}, {U'►', '+'}, {U'←', ','}, {U'◄', ','},
    // ACS_DIAMOND, ACS_BULLET, ACS_DEGREE, ACS_PLMINUS, ACS_LEQUAL,
    // ACS_GEQUAL, ACS_PI, ACS_STERLING.
    {U'♦', '`'}, {U'•', '~'}, {U'∙', '~'}, {U'·', '~'}, {U'°', 'f'}, {U'±', 'g'},
    {U'≤', 'y'}, {U'≥', 'z'}, {U'π', '{'}, {U'£', '}'},
};

}  // namespace

char lineDrawingLetterOf(char32_t unicode) {
    for (const LineDrawing& entry : LineDrawings)
        if (entry.unicode == unicode) return entry.letter;
    return 0;
}

GlyphTable chooseGlyphs(const std::function<bool(char32_t)>& encodable) {
    GlyphTable glyphs{};
    for (int code = 0; code < 256; ++code) {
        const char32_t unicode = unicodeOfCp437(static_cast<std::uint8_t>(code));
        Glyph& glyph = glyphs[static_cast<std::size_t>(code)];
        if (encodable(unicode)) {
            glyph = {Glyph::Kind::Character, unicode};
        } else if (const char letter = lineDrawingLetterOf(unicode)) {
            glyph = {Glyph::Kind::LineDrawing, static_cast<char32_t>(letter)};
        } else {
            glyph = {Glyph::Kind::Character, StandIn};
        }
    }
    return glyphs;
}

bool localeEncodes(char32_t unicode) {
    char bytes[MB_LEN_MAX];
    std::mbstate_t state{};
    return std::wcrtomb(bytes, static_cast<wchar_t>(unicode), &state) != static_cast<std::size_t>(-1);
}

}  // namespace se::terminal
