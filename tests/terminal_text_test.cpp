// The program's UTF-8 texts as the bytes of the user's terminal: its
// locale's character set, with no control code left in them but the line
// feeds that end the lines.
#include "text/terminal_text.h"

#include <gtest/gtest.h>

#include <string>

#include "text/cp437.h"
#include "text/utf8.h"

namespace se {
namespace {

TEST(TerminalText, EachCharacterInTheSetOrAQuestionMark) {
    struct Row {
        const char* what;
        std::string utf8;
        std::string characterSet;
        std::string written;
    };
    const Row rows[] = {
        {"ASCII in UTF-8", "skipped \"Run\" (record 3)\n", "UTF-8", "skipped \"Run\" (record 3)\n"},
        {"letters and symbols in UTF-8", "M\u00fcller \u263a \u2550\u255b", "UTF-8", "M\u00fcller \u263a \u2550\u255b"},
        {"letters Latin-1 has", "M\u00fcller \u00e9\u00df\u00a3\u00a0\u00ff", "ISO-8859-1",
         "M\xfcller \xe9\xdf\xa3\xa0\xff"},
        // U+255B is E2 95 9B in UTF-8: its last byte alone is CSI in Latin-1.
        {"box lines and glyphs Latin-1 lacks", "\u2550\u255b\u263a\u2302", "ISO-8859-1", "????"},
        {"the euro sign where the set has it", "10 \u20ac", "ISO-8859-15", "10 \xa4"},
        // KOI8-R puts box lines at 0x80-0x9F, where a terminal of that set
        // takes them as control codes; its letters are above them.
        {"box lines at control bytes", "\u2500\u2502\u0416", "KOI8-R", "??\xf6"},
        {"a letter the set lacks", "\u0141ukasz", "ISO-8859-1", "?ukasz"},
        {"the plain C locale: ASCII", "M\u00fcller, J\u00f6rg \u263a", "ANSI_X3.4-1968", "M?ller, J?rg ?"},
        {"a set iconv does not know: ASCII", "M\u00fcller", "NO-SUCH-SET", "M?ller"},
        {"a lower-case name of UTF-8", "\u00e9", "utf8", "\u00e9"},
        {"C0 controls", "a\x1b[2Jb\tc\rd\x07", "UTF-8", "a?[2Jb?c?d?"},
        {"DEL", "a\x7f" "b", "ISO-8859-1", "a?b"},
        {"C1 controls as characters", "a\u009b" "31mb\u0085c", "UTF-8", "a?31mb?c"},
        {"C1 controls in Latin-1", "a\u009b" "31mb\u0090", "ISO-8859-1", "a?31mb?"},
        {"bytes that are not UTF-8", "M\xfcller \x9b" "2J \xe2\x95", "UTF-8", "M?ller ?2J ??"},
        // A text from elsewhere in the terminal's own set keeps its letters.
        {"Latin-1 bytes in a Latin-1 terminal", "caf\xe9 \x9b" "2J \x85", "ISO-8859-1", "caf\xe9 ?2J ?"},
        {"Latin-1 bytes in an ASCII terminal", "caf\xe9", "ANSI_X3.4-1968", "caf?"},
        {"KOI8-R bytes of box lines", "\x80\xf6", "KOI8-R", "?\xf6"},
        {"half a character of a set of two bytes", "\xa4", "EUC-JP", "?"},
        {"an over-long form of ESC", "\xc0\x9b", "UTF-8", "??"},
        // A name holding a direction control cannot turn the rest of its
        // line around: a name ending in U+202E would show its reason
        // backwards.
        {"direction overrides and embeddings", "a\u202eb\u202dc\u202ad\u202be\u202cf", "UTF-8", "a?b?c?d?e?f"},
        {"direction isolates", "a\u2066b\u2067c\u2068d\u2069e", "UTF-8", "a?b?c?d?e"},
        {"direction marks", "a\u200eb\u200fc\u061cd", "UTF-8", "a?b?c?d"},
        {"a direction control in Latin-1", "a\u202eb", "ISO-8859-1", "a?b"},
        {"the characters beside them stay", "\u200d\u2010\u2065\u206a\u05d0", "UTF-8", "\u200d\u2010\u2065\u206a\u05d0"},
        {"line feeds stay", "one\ntwo\n", "ISO-8859-1", "one\ntwo\n"},
        {"empty", "", "ISO-8859-1", ""},
    };
    for (const Row& row : rows) EXPECT_EQ(terminalText(row.utf8, row.characterSet), row.written) << row.what;
}

// Every character of code page 437, as the exports write a stored text,
// leaves no control byte in a Latin-1 or an ASCII terminal: a byte there is
// a line feed, "?", or a printable one.
TEST(TerminalText, NoStoredCharacterGivesAControlByte) {
    std::string everything;
    for (int code = 0; code <= 255; ++code) appendUtf8(everything, unicodeOfCp437(static_cast<std::uint8_t>(code)));
    for (const char* set : {"ISO-8859-1", "ISO-8859-15", "KOI8-R", "ANSI_X3.4-1968"}) {
        const std::string written = terminalText(everything, set);
        for (char c : written) {
            const auto byte = static_cast<unsigned char>(c);
            EXPECT_TRUE(byte >= 0x20 && byte != 0x7f && (byte < 0x80 || byte > 0x9f))
                << set << ": byte " << static_cast<int>(byte);
        }
    }
}

TEST(Utf8Text, OneCharacterAtATime) {
    struct Row {
        const char* what;
        std::string text;
        char32_t character;
        std::size_t length;
        bool valid;
    };
    const Row rows[] = {
        {"ASCII", "a", U'a', 1, true},
        {"two bytes", "\u00fc", U'\u00fc', 2, true},
        {"three bytes", "\u2550", U'\u2550', 3, true},
        {"four bytes", "\U0001F600", U'\U0001F600', 4, true},
        {"a continuation byte", "\x9b", 0x9b, 1, false},
        {"cut off", "\xe2\x95", 0xe2, 1, false},
        {"an over-long two-byte form", "\xc1\xbf", 0xc1, 1, false},
        {"an over-long three-byte form", "\xe0\x80\xaf", 0xe0, 1, false},
        {"an over-long four-byte form", "\xf0\x8f\xbf\xbf", 0xf0, 1, false},
        {"a surrogate", "\xed\xa0\x80", 0xed, 1, false},
        {"past U+10FFFF", "\xf4\x90\x80\x80", 0xf4, 1, false},
    };
    for (const Row& row : rows) {
        const Utf8Character read = utf8CharacterAt(row.text, 0);
        EXPECT_EQ(read.character, row.character) << row.what;
        EXPECT_EQ(read.length, row.length) << row.what;
        EXPECT_EQ(read.valid, row.valid) << row.what;
        if (row.valid) {
            std::string back;
            appendUtf8(back, read.character);
            EXPECT_EQ(back, row.text) << row.what;
        }
    }
}

}  // namespace
}  // namespace se
