// How the code-page-437 characters are drawn in the locale in force: as
// themselves where the locale's character set has them; the box, shade and
// arrow characters with the terminal's line-drawing set where it has not;
// anything else as a stand-in.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <string>

#include "platform/terminal_curses/terminal_glyphs.h"
#include "text/cp437.h"

namespace se::terminal {
namespace {

bool latin1(char32_t c) { return c < 0x100; }
bool ascii(char32_t c) { return c < 0x80; }
bool unicode(char32_t) { return true; }

constexpr Glyph character(char32_t c) { return {Glyph::Kind::Character, c}; }
constexpr Glyph lineDrawing(char letter) { return {Glyph::Kind::LineDrawing, static_cast<char32_t>(letter)}; }

std::string describe(const Glyph& glyph) {
    char text[48];
    std::snprintf(text, sizeof text, "%s U+%04X",
                  glyph.kind == Glyph::Kind::LineDrawing ? "line drawing" : "character",
                  static_cast<unsigned>(glyph.value));
    return text;
}

TEST(Glyphs, Latin1DrawsTheBoxesWithTheLineDrawingSetAndItsOwnLettersAsThemselves) {
    struct Row {
        int cp437;
        Glyph drawn;
    };
    const Row rows[] = {
        {0xCD, lineDrawing('q')},  // ═ the frames' lines
        {0xBA, lineDrawing('x')},  // ║
        {0xC9, lineDrawing('l')},  // ╔
        {0xBB, lineDrawing('k')},  // ╗
        {0xC8, lineDrawing('m')},  // ╚
        {0xBC, lineDrawing('j')},  // ╝
        {0xCC, lineDrawing('t')},  // ╠
        {0xB9, lineDrawing('u')},  // ╣
        {0xCB, lineDrawing('w')},  // ╦
        {0xCF, lineDrawing('v')},  // ╧ the bottom of the form
        {0xCE, lineDrawing('n')},  // ╬
        {0xC4, lineDrawing('q')},  // ─
        {0xB3, lineDrawing('x')},  // │
        {0xD9, lineDrawing('j')},  // ┘
        {0xDA, lineDrawing('l')},  // ┌
        {0xB1, lineDrawing('a')},  // ▒ the monochrome shadow
        {0xB0, lineDrawing('a')},  // ░
        {0xDB, lineDrawing('0')},  // █
        {0x18, lineDrawing('-')},  // ↑ the help's scroll mark
        {0x19, lineDrawing('.')},  // ↓
        {0x10, lineDrawing('+')},  // ► the schedule's pointer
        {0x11, lineDrawing(',')},  // ◄
        {0xE3, lineDrawing('{')},  // π
        {0xF3, lineDrawing('y')},  // ≤
        {0x82, character(U'é')},
        {0x81, character(U'ü')},
        {0x9A, character(U'Ü')},
        {0xE1, character(U'ß')},
        {0xF8, character(U'°')},   // Latin-1 has it: not the set's degree sign
        {0x9C, character(U'£')},
        {0xE0, character(U'?')},   // α: neither in Latin-1 nor in the set
        {0x03, character(U'?')},   // ♥
        {'A', character(U'A')},
        {0x00, character(U' ')},
    };
    const GlyphTable glyphs = chooseGlyphs(latin1);
    for (const Row& row : rows) {
        const Glyph& got = glyphs[static_cast<std::size_t>(row.cp437)];
        EXPECT_EQ(got, row.drawn) << "code " << row.cp437 << ": " << describe(got) << ", not " << describe(row.drawn);
    }
}

TEST(Glyphs, EveryBoxShadeAndBlockCharacterHasALineDrawing) {
    // 0xB0-0xDF: the shades, the single, double and mixed box lines, the
    // blocks.
    const GlyphTable glyphs = chooseGlyphs(latin1);
    for (int code = 0xB0; code <= 0xDF; ++code)
        EXPECT_EQ(glyphs[static_cast<std::size_t>(code)].kind, Glyph::Kind::LineDrawing) << "code " << code;
}

TEST(Glyphs, ALocaleWithEveryCharacterDrawsEachAsItself) {
    const GlyphTable glyphs = chooseGlyphs(unicode);
    for (int code = 0; code < 256; ++code) {
        const Glyph want = character(unicodeOfCp437(static_cast<std::uint8_t>(code)));
        EXPECT_EQ(glyphs[static_cast<std::size_t>(code)], want) << "code " << code;
    }
}

TEST(Glyphs, AsciiHasNoAccentedLetters) {
    const GlyphTable glyphs = chooseGlyphs(ascii);
    EXPECT_EQ(glyphs[0x82], character(U'?'));
    EXPECT_EQ(glyphs[0xF8], lineDrawing('f'));  // ° from the set
    EXPECT_EQ(glyphs[0xCD], lineDrawing('q'));
    EXPECT_EQ(glyphs['~'], character(U'~'));
}

// The real locales: the Latin-1 one that scripts/setup.sh generates, and
// the C library's UTF-8 one.
class LocaleGlyphs : public ::testing::Test {
protected:
    void SetUp() override { before_ = std::setlocale(LC_CTYPE, nullptr); }
    void TearDown() override { std::setlocale(LC_CTYPE, before_.c_str()); }
    std::string before_;
};

TEST_F(LocaleGlyphs, TheLatin1LocaleEncodesLatin1Alone) {
    ASSERT_NE(std::setlocale(LC_CTYPE, "en_US.ISO-8859-1"), nullptr)
        << "the locale en_US.ISO-8859-1 is missing (scripts/setup.sh generates it)";
    EXPECT_EQ(chooseGlyphs(localeEncodes), chooseGlyphs(latin1));
}

TEST_F(LocaleGlyphs, TheUtf8LocaleEncodesEveryCharacter) {
    ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
    EXPECT_EQ(chooseGlyphs(localeEncodes), chooseGlyphs(unicode));
}

}  // namespace
}  // namespace se::terminal
