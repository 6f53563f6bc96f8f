// Texts given in UTF-8 as the code-page-437 texts that records hold.
#include "text/cp437.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace se {
namespace {

TEST(Cp437Text, TakesThePrintableCharactersOfTheCodePageAndRefusesTheRest) {
    struct Row {
        const char* what;
        std::string utf8;
        std::optional<std::string> cp437;
    };
    const Row rows[] = {
        {"plain ASCII", "Walker, Alex ~", "Walker, Alex ~"},
        {"umlauts", "M\u00fcller J\u00f6rg", "M\x81ller J\x94rg"},
        {"sharp s, accents, N tilde", "\u00df\u00e9\u00e8\u00d1", "\xe1\x82\x8a\xa5"},
        {"a box character and the no-break space", "\u2550\u00a0", "\xcd\xff"},
        {"empty", "", ""},
        {"a letter the code page lacks", "\u0141ukasz", std::nullopt},
        {"the euro sign", "10 \u20ac", std::nullopt},
        {"a glyph shown for a control code", "\u263a", std::nullopt},
        {"the house glyph of code 127", "\u2302", std::nullopt},
        {"a control character", "a\tb", std::nullopt},
        {"a character beyond 16 bits", "\U0001F600", std::nullopt},
        {"a cut-off sequence", "M\xc3", std::nullopt},
        {"a lone continuation byte", "M\xbcller", std::nullopt},
        {"Latin-1 bytes instead of UTF-8", "M\xfcller", std::nullopt},
        {"an over-long form", "\xe0\x83\xa9", std::nullopt},
    };
    for (const Row& row : rows) EXPECT_EQ(cp437TextOfUtf8(row.utf8), row.cp437) << row.what;
}

// What a typed character is stored as: the code of its glyph for every
// printable code, nothing for the glyphs the control codes show.
TEST(Cp437Code, EveryPrintableCodeFromItsGlyphAndNoControlCode) {
    for (int code = 1; code <= 255; ++code) {
        const std::optional<std::uint8_t> back = cp437CodeOf(unicodeOfCp437(static_cast<std::uint8_t>(code)));
        if (code < 32 || code == 127) {
            EXPECT_EQ(back, std::nullopt) << "code " << code;
        } else {
            EXPECT_EQ(back, std::optional<std::uint8_t>(static_cast<std::uint8_t>(code))) << "code " << code;
        }
    }
    EXPECT_EQ(cp437CodeOf(U'\0'), std::nullopt);
    EXPECT_EQ(cp437CodeOf(U'\u00a4'), std::nullopt);  // the currency sign of Latin-1
    EXPECT_EQ(cp437CodeOf(U'\u4e2d'), std::nullopt);
    EXPECT_EQ(cp437CodeOf(U'\U0001F600'), std::nullopt);
}

}  // namespace
}  // namespace se
