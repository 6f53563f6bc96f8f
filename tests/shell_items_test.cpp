// Reading the hand-off and configuration items, the name line, the type
// label, the drive rule and the colour scheme.
#include <gtest/gtest.h>

#include <algorithm>

#include "screen/colour_scheme.h"
#include "shell/drive_rule.h"
#include "shell/hand_off.h"
#include "shell/item_reader.h"
#include "shell/participant.h"

namespace se {
namespace {

TEST(ItemReader, ReadsQuotedAndPlainItems) {
    struct Row {
        const char* text;
        std::vector<std::string> items;
    };
    const Row rows[] = {
        {"\"TLX\",\"MAIN\",\"n\",3,\"SE\",0\r\n", {"TLX", "MAIN", "n", "3", "SE", "0"}},
        {"  \"a b\" , plain text,  7\r\n", {"a b", "plain text", "7"}},
        {"1,2\r\n3\r\n4,5", {"1", "2", "3", "4", "5"}},
        {"\"x\"junk,2", {"x", "2"}},
        {"a,,b", {"a", "", "b"}},
        {"a,\r\nb", {"a", "", "b"}},
        {"\"\",\"\"", {"", ""}},
        {"", {}},
        {"\r\n\r\n", {}},
        {"\"with, comma\",2", {"with, comma", "2"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(readItems(row.text), row.items);
    }
}

TEST(ItemReader, ParticipantNumbers) {
    EXPECT_EQ(readInt16Item("3"), 3);
    EXPECT_EQ(readInt16Item(" 12 "), 12);
    EXPECT_EQ(readInt16Item("32767"), 32767);
    EXPECT_EQ(readInt16Item("32768"), std::nullopt);
    EXPECT_EQ(readInt16Item("x"), std::nullopt);
    EXPECT_EQ(readInt16Item("3x"), std::nullopt);
    EXPECT_EQ(readInt16Item(""), std::nullopt);
    EXPECT_EQ(readInt16Item("-4"), -4);  // a number, refused later as below 1
}

TEST(HandOffLine, TextsQuotedNumbersInPlainDecimal) {
    struct Row {
        std::array<std::string, 6> items;  // as read, quotes dropped
        const char* line;
    };
    const Row rows[] = {
        {{"TLX", "MAIN", "s", "3", "SE", "0"}, "\"TLX\",\"MAIN\",\"s\",3,\"SE\",0\r\n"},
        // Unquoted numbers keep the blanks behind them when read.
        {{"TLX", "MAIN", "s", "3 ", "SE", "7  "}, "\"TLX\",\"MAIN\",\"s\",3,\"SE\",7\r\n"},
        {{"a b", "", "s", "+12", "x", "007"}, "\"a b\",\"\",\"s\",12,\"x\",7\r\n"},
        {{"1", "2", "s", "32767", "5", "-5"}, "\"1\",\"2\",\"s\",32767,\"5\",-5\r\n"},
        // Item 6 is no 16-bit number: it goes back as read.
        {{"1", "2", "s", "4", "5", "70000"}, "\"1\",\"2\",\"s\",4,\"5\",70000\r\n"},
        // One with a comma was read in quotes: it goes back in them.
        {{"1", "2", "s", "4", "5", "6,7"}, "\"1\",\"2\",\"s\",4,\"5\",\"6,7\"\r\n"},
        // One with a double quote was read unquoted: it goes back as read.
        {{"TLX", "MA\"IN", "s", "1", "SE\"", "0"}, "\"TLX\",MA\"IN,\"s\",1,SE\",0\r\n"},
        {{"x\"\"y", "2", "s", "4", "5", "6\""}, "x\"\"y,\"2\",\"s\",4,\"5\",6\"\r\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.line);
        EXPECT_EQ(handOffLine(row.items), row.line);
    }
}

// What the menu program wrote reads back from the line written at exit as
// the same items, the change mark and the numbers' form aside.
TEST(HandOffLine, EveryTextItemReadsBackAsItWasRead) {
    const char* lines[] = {
        "\"TLX\",MA\"IN,\"n\",1,\"SE\",0\r\n",
        "TL\"X\",\"MAIN\",\"n\",1,S\"E,0\r\n",
        "\"with, comma\",  blanks before,\"n\",1,\"a\"junk,0\r\n",
        "\"unclosed, up to the line end\r\n2,\"n\",1,\"\",0\r\n",
        "plain,text  ,\"n\",1,\"SE\",0",
    };
    for (const char* line : lines) {
        SCOPED_TRACE(line);
        std::vector<std::string> read = readItems(line);
        ASSERT_GE(read.size(), 6u);
        std::array<std::string, 6> items;
        std::copy_n(read.begin(), 6, items.begin());
        items[2] = "s";
        const std::vector<std::string> again = readItems(handOffLine(items));
        ASSERT_EQ(again.size(), 6u) << handOffLine(items);
        for (std::size_t i : {0u, 1u, 2u, 4u}) EXPECT_EQ(again[i], items[i]) << "item " << i + 1;
        EXPECT_EQ(readInt16Item(again[3]), readInt16Item(items[3]));
    }
}

TEST(ParticipantLine, NameLineRule) {
    struct Row {
        const char* last;
        const char* first;
        const char* line;
    };
    const Row rows[] = {
        // 5 letters and 4 letters: all 15 characters of the first name, blanks included.
        {"Smith               ", "John           ", "Smith, John           "},
        // A last name that fills all 20 characters keeps 3 of the first name.
        {"Abcdefghijklmnopqrst", "Johnathan      ", "Abcdefghijklmnopqrst, Joh"},
        {"Vanderbilt-Ashworth ", "Elizabeth      ", "Vanderbilt-Ashworth, Eliz"},
        {"                    ", "Madonna        ", ", Madonna        "},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.last);
        std::string line = participantNameLine(row.last, row.first);
        EXPECT_EQ(line, row.line);
        EXPECT_LE(line.size(), 25u);
    }
}

TEST(ParticipantLine, TypeLabel) {
    EXPECT_EQ(typeLabelFor('r'), "Runner: ");
    EXPECT_EQ(typeLabelFor('w'), "Walker: ");
    EXPECT_EQ(typeLabelFor('c'), "Cycler: ");
    EXPECT_EQ(typeLabelFor('x'), "Cycler: ");
    EXPECT_EQ(typeLabelFor(' '), "Cycler: ");
}

TEST(DriveRule, DriveAMeansDriveB) {
    ProductFiles a = productFilesFor('A');
    EXPECT_EQ(a.handOff, "b:\\tlx.ovl");
    EXPECT_EQ(a.participants, "b:\\tlx.db2");
    EXPECT_EQ(a.config, "b:\\tlx.cnf");
    EXPECT_EQ(a.events, "b:\\tlxse.db2");
    EXPECT_EQ(exitFolderFor('A'), "a:\\vorn");
    for (char drive : {'C', 'a', 'B', '/'}) {
        SCOPED_TRACE(drive);
        ProductFiles plain = productFilesFor(drive);
        EXPECT_EQ(plain.handOff, "tlx.ovl");
        EXPECT_EQ(plain.participants, "tlx.db2");
        EXPECT_EQ(plain.config, "tlx.cnf");
        EXPECT_EQ(plain.events, "tlxse.db2");
        EXPECT_EQ(exitFolderFor(drive), "vorn");
    }
}

TEST(ColourSchemeTable, SlotsByDisplayKind) {
    struct Row {
        char kind;
        std::array<int, 10> slots;  // fgBlack fgCyan fgWhite fgBrightWhite fgYellow bgBlue bgCyan bgWhite bgBlack bgRed
        bool fixed;
    };
    const Row rows[] = {
        {'1', {0, 3, 7, 15, 14, 1, 3, 7, 0, 4}, false},
        {'2', {0, 3, 7, 15, 14, 4, 6, 7, 0, 1}, false},
        {'3', {7, 7, 7, 7, 7, 0, 0, 0, 0, 0}, true},
        {'4', {7, 7, 7, 7, 7, 0, 0, 0, 0, 0}, false},
        {' ', {7, 7, 7, 7, 7, 0, 0, 0, 0, 0}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.kind);
        ColourScheme s = buildColourScheme(displayKindOf(row.kind));
        std::array<int, 10> slots = {s.fgBlack, s.fgCyan, s.fgWhite, s.fgBrightWhite, s.fgYellow,
                                     s.bgBlue,  s.bgCyan, s.bgWhite, s.bgBlack,       s.bgRed};
        EXPECT_EQ(slots, row.slots);
        EXPECT_EQ(s.fixedMonoPairs, row.fixed);
    }
}

// The form's and the notices' elements; the boxes' are checked cell by cell
// on their screens.
TEST(ColourSchemeTable, FormElementPairs) {
    struct Row {
        const char* what;
        ScreenElement element;
        std::array<ColourPair, 4> pairs;  // display kinds "1" to "4"
    };
    const Row rows[] = {
        {"key bar", ScreenElement::KeyBar, {{{0, 7}, {0, 7}, {0, 7}, {7, 0}}}},
        {"status line", ScreenElement::StatusLine, {{{0, 7}, {0, 7}, {0, 7}, {7, 0}}}},
        {"frame", ScreenElement::FormFrame, {{{7, 1}, {7, 4}, {7, 0}, {7, 0}}}},
        {"frame tagged a", ScreenElement::FormFrameTagA, {{{7, 4}, {7, 1}, {7, 0}, {7, 0}}}},
        {"participant line", ScreenElement::ParticipantLine, {{{15, 1}, {15, 4}, {7, 0}, {7, 0}}}},
        {"field values", ScreenElement::FieldValue, {{{15, 1}, {15, 4}, {15, 0}, {7, 0}}}},
        {"message", ScreenElement::Message, {{{7, 4}, {7, 1}, {0, 7}, {7, 0}}}},
        {"notice", ScreenElement::Notice, {{{16, 7}, {16, 7}, {16, 7}, {16, 7}}}},
        {"notice ground", ScreenElement::NoticeGround, {{{0, 7}, {0, 7}, {0, 7}, {0, 7}}}},
        {"exit blank", ScreenElement::ExitBlank, {{{0, 7}, {0, 7}, {0, 7}, {7, 0}}}},
        {"exit blank after the wait", ScreenElement::ExitBlankAfterWait, {{{0, 7}, {0, 7}, {7, 7}, {7, 0}}}},
        {"abort notice", ScreenElement::AbortNotice, {{{0, 7}, {0, 7}, {0, 7}, {0, 7}}}},
    };
    for (const Row& row : rows) {
        for (int k = 0; k < 4; ++k) {
            const char kind = static_cast<char>('1' + k);
            SCOPED_TRACE(std::string(row.what) + ", display kind " + kind);
            EXPECT_EQ(buildColourScheme(displayKindOf(kind)).of(row.element), row.pairs[static_cast<std::size_t>(k)]);
        }
    }
}

}  // namespace
}  // namespace se
