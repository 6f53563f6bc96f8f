#include "text/cp437.h"

#include <algorithm>
#include <array>

#include "text/utf8.h"

namespace se {

namespace {

// The glyph of every code-page-437 character; the control codes 1-31 and 127
// have the glyphs the text screen shows for them, 0 shows as a blank.
constexpr std::array<char32_t, 256> Glyphs = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027,
    0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,
    0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302,
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// What a message shows for a character the code page lacks: the plain form
// of the typographic quotes, dashes and blanks that translated messages
// use, else "?".
std::string plainStandIn(char32_t c) {
    // The ellipsis becomes three characters, so a converted message can have more characters than
    // the one it came from.
    switch (c) {
        case U'\u2018': case U'\u2019': case U'\u201A': case U'\u201B': case U'\u2032': return "'";
        case U'\u201C': case U'\u201D': case U'\u201E': case U'\u201F': case U'\u2033': return "\"";
        case U'\u2010': case U'\u2011': case U'\u2012': case U'\u2013': case U'\u2014': case U'\u2015':
        case U'\u2212': return "-";
        case U'\u2026': return "...";
        case U'\u2002': case U'\u2003': case U'\u2009': case U'\u202F': return " ";
        default: return "?";
    }
}

// The one code of each glyph: the codes 1-255 each have a glyph of their
// own (0 shows as the blank of 32). A table made when the program is
// compiled, in the glyphs' order, searched by halves: nothing to build at
// the start.
struct GlyphCode {
    char32_t glyph;
    std::uint8_t code;
};

constexpr std::array<GlyphCode, Glyphs.size() - 1> CodesByGlyph = [] {
    std::array<GlyphCode, Glyphs.size() - 1> codes{};
    for (std::size_t code = 1; code < Glyphs.size(); ++code)
        codes[code - 1] = GlyphCode{Glyphs[code], static_cast<std::uint8_t>(code)};
    std::sort(codes.begin(), codes.end(), [](const GlyphCode& a, const GlyphCode& b) {
        return a.glyph != b.glyph ? a.glyph < b.glyph : a.code < b.code;
    });
    return codes;
}();

static_assert(
    [] {
        for (char32_t c = 0x20; c < 0x7F; ++c)
            if (Glyphs[c] != c) return false;
        return true;
    }(),
    "the printable ASCII codes are their own glyphs");

std::optional<std::uint8_t> codeOfGlyph(char32_t glyph) {
    // The printable ASCII characters are their own codes, and most of any text.
    if (glyph >= 0x20 && glyph < 0x7F) return static_cast<std::uint8_t>(glyph);
    const auto found = std::lower_bound(CodesByGlyph.begin(), CodesByGlyph.end(), glyph,
                                        [](const GlyphCode& entry, char32_t wanted) { return entry.glyph < wanted; });
    if (found == CodesByGlyph.end() || found->glyph != glyph) return std::nullopt;
    return found->code;
}

}  // namespace

char32_t unicodeOfCp437(std::uint8_t ch) { return Glyphs[ch]; }

std::string utf8OfCp437(std::string_view cp437) {
    std::string out;
    out.reserve(cp437.size());
    // The cast matters where char is signed: the byte 0x82 would otherwise be the index -126
    // instead of 130.
    for (char c : cp437) appendUtf8(out, Glyphs[static_cast<std::uint8_t>(c)]);
    return out;
}

std::optional<std::uint8_t> cp437CodeOf(char32_t unicode) {
    // U+00E9 is found at 130 and returned. U+263A is found at 1 and U+2302 at 127, and both give
    // nothing.
    const std::optional<std::uint8_t> code = codeOfGlyph(unicode);
    // The control codes' glyphs stand for no character of a text.
    if (!code || *code < 32 || *code == 127) return std::nullopt;
    return code;
}

// All or nothing: a single character without a printable code makes the whole result empty, so a
// caller never gets a text with parts missing or replaced. An empty text gives an empty text, not
// a failure.
std::optional<std::string> cp437TextOfUtf8(std::string_view utf8) {
    const std::optional<std::u32string> characters = decodedUtf8(utf8);
    if (!characters) return std::nullopt;
    std::string out;
    for (char32_t c : *characters) {
        const std::optional<std::uint8_t> code = cp437CodeOf(c);
        if (!code) return std::nullopt;
        out += static_cast<char>(*code);
    }
    return out;
}

std::string cp437OfMessageText(std::string_view text) {
    std::string out;
    // The text is taken as UTF-8 only when all of it decodes; one bad byte sends the whole message
    // to the byte-by-byte reading below.
    if (const std::optional<std::u32string> characters = decodedUtf8(text)) {
        for (char32_t c : *characters) {
            if (const std::optional<std::uint8_t> code = cp437CodeOf(c)) out += static_cast<char>(*code);
            else out += plainStandIn(c);
        }
        return out;
    }
    // Not UTF-8: a single-byte character set's text, as a Latin-1 locale
    // writes it; the bytes 0x80-0x9F are its control codes.
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // A Latin-1 byte has the same number as its Unicode character, so 0xE9 is looked up as
        // U+00E9 and gives code 130. Bytes below 32, such as a line feed, find no printable code
        // and become "?".
        const std::optional<std::uint8_t> code =
            byte < 0x80 || byte >= 0xA0 ? cp437CodeOf(static_cast<char32_t>(byte)) : std::nullopt;
        out += code ? static_cast<char>(*code) : '?';
    }
    return out;
}

// Looks glyphs up with codeOfGlyph and not cp437CodeOf, so that U+2192, the right arrow, gives
// code 26 rather than "?".
std::string cp437OfUtf8(std::string_view utf8) {
    std::string out;
    auto append = [&out](char32_t c) {
        const std::optional<std::uint8_t> code = codeOfGlyph(c);
        out += code ? static_cast<char>(*code) : '?';
    };
    // Decodes byte by byte instead of all at once, so damaged UTF-8 does not spoil the rest of the
    // text.
    Utf8Decoder decoder;
    for (char byte : utf8)
        for (char32_t c : decoder.byte(static_cast<std::uint8_t>(byte))) append(c);
    // A character broken off at the end of the text comes out only here; without this call it
    // would vanish unseen.
    if (const std::optional<char32_t> unfinished = decoder.finish()) append(*unfinished);
    return out;
}

}  // namespace se
