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
        {"an over-long form of four bytes", "\xf0\x80\x81\x81", std::nullopt},
        {"a surrogate", "\xed\xa0\x80", std::nullopt},
    };
    for (const Row& row : rows) EXPECT_EQ(cp437TextOfUtf8(row.utf8), row.cp437) << row.what;
}

// Another program's message, as the screen shows it: its letters as the
// code page's own, whether it came in UTF-8 or in Latin-1, and "?" for the
// rest, so that no character is lost or eats its neighbours.
TEST(Cp437Message, ShowsWhatTheCodePageHasAndAStandInForTheRest) {
    struct Row {
        const char* what;
        std::string text;
        std::string shown;
    };
    const Row rows[] = {
        {"plain ASCII", "lp: Error - no default destination available.",
         "lp: Error - no default destination available."},
        {"German in UTF-8", "Druckziel verf\u00fcgbar", "Druckziel verf\x81gbar"},
        {"French guillemets, which the code page has", "\u00ab PDF \u00bb", "\xae PDF \xaf"},
        {"typographic quotes, dashes and blanks in their plain form",
         "n\u2019existe \u201eDrucker\u201c \u2013 fin\u2026 a\u202fb", "n'existe \"Drucker\" - fin... a b"},
        {"letters the code page lacks", "\u041f\u0440\u0438\u043d\u0442\u0435\u0440 \u20ac", "??????? ?"},
        {"a character beyond 16 bits", "a\U0001F600b", "a?b"},
        {"Latin-1 bytes, as a Latin-1 locale writes them", "verf\xfcgbar f\xfcr M\xfcller", "verf\x81gbar f\x81r M\x81ller"},
        {"a Latin-1 byte before ASCII is no UTF-8 sequence", "\xe9t\xe9", "\x82t\x82"},
        {"a cut-off sequence at the end", "M\xc3", "M?"},
        {"a C1 control byte and a control character", "a\x85" "b\tc", "a?b?c"},
        {"an over-long form is bytes, not a letter", "\xc1\x81", "??"},
    };
    for (const Row& row : rows) EXPECT_EQ(cp437OfMessageText(row.text), row.shown) << row.what;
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

// A text of the program's own (a screen text, a message) comes back to the
// same codes, the control codes' glyphs too; 0 shows as the blank.
TEST(Cp437OfUtf8, EveryCodesGlyphComesBackToItsCode) {
    std::string all;
    for (int code = 1; code <= 255; ++code) all += static_cast<char>(code);
    EXPECT_EQ(cp437OfUtf8(utf8OfCp437(all)), all);
    EXPECT_EQ(cp437OfUtf8(utf8OfCp437(std::string(1, '\0'))), " ");
    EXPECT_EQ(cp437OfUtf8("\u4e2d\xff"), "??");  // no glyph of the code page; a byte that starts no character
}

}  // namespace
}  // namespace se
