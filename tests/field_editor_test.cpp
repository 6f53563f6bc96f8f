// The two field editors on a painted form: typing over the cells, moving in
// the field, the KeyWords that end an edit, the goal rule, the MessageArea
// and the StatusLine.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "form/field_editor.h"
#include "layouts/field_table.h"
#include "screen/main_screen.h"
#include "test_support.h"

namespace se {
namespace {

using namespace test::keys;


const std::string SingleLine = "  Esc-Prev Menu            (Enter, Left, Right, Tab)            (Ctrl+S = Save) ";
const std::string MultiLine = "  Esc-Prev Menu        (Enter, Left, Right, Up, Down, Tab)      (Ctrl+S = Save) ";

// A colour display showing a new event held in memory (as the form shows it
// after help or a box), so that nothing is read from a file.
class EditorTest : public ::testing::Test {
protected:
    EditorTest() : platform(dir.path()), state(platform) {
        state.shell.displayKind = '1';
        state.colours = buildColourScheme(DisplayKind::Colour);
        state.form.formMode = ModeNew;
        EventRecord& e = state.currentEvent;
        e.eventName = "Bay Ten";
        e.info1 = "Course along the bay, two laps of the harbour, flat and fast";
        e.goalHours = 1;
        e.goalMinutes = 5;
        e.goalSeconds = 30;
        e.goalPace = 7.5f;
        e.distance = 10;
        e.distanceUnit = 'M';
        e.comment1 = "Windy";
        repaint();
    }

    void repaint() {
        state.form.keepBuffer = Yes;
        paintMainScreen(state);
        state.form.keepBuffer = No;
    }

    // Edits field fieldNo from the cell at offset with the keys given. The
    // returned text when a key ended the edit; nothing when the keys ran out
    // with the edit still going on.
    std::optional<std::string> edit(int fieldNo, int offset, std::initializer_list<Key> keys) {
        const FieldDef& def = fieldDef(fieldNo);
        state.form.currentField = static_cast<std::int16_t>(fieldNo);
        state.form.keyWord = "    ";
        platform.pushKeys(keys);
        platform.placeCursor(def.row, def.column + offset);
        platform.showCursor();
        const auto width = static_cast<std::int16_t>(def.width);
        const auto column = static_cast<std::int16_t>(def.column);
        try {
            return def.kind == FieldKindNumber ? editNumberField(state, width, column)
                                               : editTextField(state, width, column);
        } catch (const KeysExhausted&) {
            return std::nullopt;
        }
    }

    std::string keyWord() const { return state.form.keyWord.str(); }
    std::string shown(int fieldNo) const {
        const FieldDef& def = fieldDef(fieldNo);
        return test::cellsUtf8(platform, def.row, def.column, def.column + def.width - 1);
    }

    test::TempDir dir;
    VirtualPlatform platform;
    ProgramState state;
};

TEST_F(EditorTest, TypingOverwritesTheCellsUnderTheCursorOnly) {
    std::optional<std::string> text = edit(2, 0, {charKey('T'), charKey('h'), Tab});
    const std::string expected = "Thurse along the bay, two laps of the harbour, flat and fast";
    ASSERT_EQ(text, expected);
    EXPECT_EQ(state.fieldText, expected);
    EXPECT_EQ(shown(2), expected);
    EXPECT_EQ(keyWord(), "tabr");
    EXPECT_EQ(state.form.unsavedChanges, Yes);
    EXPECT_EQ(state.form.goalEdited, No);
    EXPECT_FALSE(platform.screen().cursorVisible());
    // Typing is not stored into the event by the editor.
    EXPECT_EQ(state.currentEvent.info1.str(), "Course along the bay, two laps of the harbour, flat and fast");
    // The typed cells take the field colour.
    EXPECT_EQ(platform.screen().at(8, 16), (Cell{'T', 15, 1}));
}

TEST_F(EditorTest, TypingTheLastCellEndsTheEditWithRite) {
    ASSERT_EQ(edit(2, 59, {charKey('!')}),
              std::string("Course along the bay, two laps of the harbour, flat and fas!"));
    EXPECT_EQ(keyWord(), "rite");
    ASSERT_EQ(edit(5, 0, {charKey('0'), charKey('4')}), std::string("04"));
    EXPECT_EQ(keyWord(), "rite");
}

TEST_F(EditorTest, TheEditorStartsFromTheScreenNotFromTheMember) {
    // Typing left in field 1 by an earlier edit that was not stored yet.
    platform.placeCursor(6, 16);
    platform.printText("Harbour");
    EXPECT_EQ(edit(1, 0, {Tab}), fitText("Harbour", 50));
}

TEST_F(EditorTest, KeysThatEndAnEditOrMoveInsideIt) {
    struct Row {
        const char* what;
        int fieldNo;
        int offset;
        Key key;
        const char* keyWord;  // nullptr: the edit goes on
        int cursorOffset;     // where the cursor is after the key
    };
    const Row rows[] = {
        {"Tab", 2, 5, Tab, "tabr", 5},
        {"Enter", 2, 5, charKey(KeyEnter), "tabr", 5},
        {"Shift+Tab", 2, 5, scanKey(ScanShiftTab), "tabl", 5},
        {"Left on the first cell", 2, 0, Left, "left", 0},
        {"Left inside", 2, 5, Left, nullptr, 4},
        {"Right on the last cell", 2, 59, Right, "rite", 59},
        {"Right inside", 2, 5, Right, nullptr, 6},
        {"Up", 2, 5, scanKey(ScanUp), "up  ", 5},
        {"Down", 21, 7, scanKey(ScanDown), "down", 7},
        {"Home", 2, 5, scanKey(ScanHome), "home", 5},
        {"End", 2, 5, scanKey(ScanEnd), "endd", 5},
        {"Ctrl+Home", 3, 5, scanKey(ScanCtrlHome), "chom", 5},
        {"Ctrl+End", 3, 5, scanKey(ScanCtrlEnd), "cend", 5},
        {"Up on the event name", 1, 3, scanKey(ScanUp), "up  ", 3},
        {"Home in the one-cell unit", 9, 0, scanKey(ScanHome), "home", 0},
        {"text: Page Down ignored", 2, 5, scanKey(ScanPageDown), nullptr, 5},
        {"text: character 127 ignored", 2, 5, charKey(127), nullptr, 5},
        {"text: Ctrl+A ignored", 2, 5, charKey(1), nullptr, 5},
        {"text: a key without a use ignored", 2, 5, UnusedKey, nullptr, 5},
        {"number: Tab", 11, 1, Tab, "tabr", 1},
        {"number: Shift+Tab", 11, 1, scanKey(ScanShiftTab), "tabl", 1},
        {"number: Left on the first cell", 11, 0, Left, "left", 0},
        {"number: Left inside", 11, 1, Left, nullptr, 0},
        {"number: Right on the last cell", 11, 1, Right, "rite", 1},
        {"number: Right inside", 7, 1, Right, nullptr, 2},
        {"number: Up ignored", 11, 1, scanKey(ScanUp), nullptr, 1},
        {"number: Down ignored", 11, 1, scanKey(ScanDown), nullptr, 1},
        {"number: Home ignored", 8, 3, scanKey(ScanHome), nullptr, 3},
        {"number: End ignored", 8, 1, scanKey(ScanEnd), nullptr, 1},
        {"number: Ctrl+Home ignored", 8, 3, scanKey(ScanCtrlHome), nullptr, 3},
        {"number: Ctrl+End ignored", 8, 1, scanKey(ScanCtrlEnd), nullptr, 1},
        {"number: a key without a use ignored", 8, 1, UnusedKey, nullptr, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        repaint();
        state.form.unsavedChanges = No;
        const FieldDef& def = fieldDef(row.fieldNo);
        const std::string before = shown(row.fieldNo);
        std::optional<std::string> text = edit(row.fieldNo, row.offset, {row.key});
        if (row.keyWord == nullptr) {
            EXPECT_FALSE(text.has_value());
            EXPECT_EQ(keyWord(), "    ");
            EXPECT_TRUE(platform.screen().cursorVisible());
        } else {
            EXPECT_TRUE(text.has_value());
            EXPECT_EQ(keyWord(), row.keyWord);
            EXPECT_FALSE(platform.screen().cursorVisible());
        }
        EXPECT_EQ(platform.cursorRow(), def.row);
        EXPECT_EQ(platform.cursorCol(), def.column + row.cursorOffset);
        EXPECT_EQ(shown(row.fieldNo), before);
        EXPECT_EQ(state.form.unsavedChanges, No);
    }
}

TEST_F(EditorTest, BackspaceBlanksACellWithoutShifting) {
    // On the first cell: that cell becomes blank and the cursor stays.
    EXPECT_FALSE(edit(1, 0, {Backspace}).has_value());
    EXPECT_EQ(shown(1), fitText(" ay Ten", 50));
    EXPECT_EQ(platform.cursorCol(), 16);
    EXPECT_EQ(state.form.unsavedChanges, Yes);

    // Elsewhere: the cell left of the cursor, and the cursor moves onto it.
    repaint();
    EXPECT_EQ(edit(1, 4, {Backspace, Backspace, Tab}), fitText("Ba  Ten", 50));
    EXPECT_EQ(platform.cursorCol(), 18);
    EXPECT_EQ(state.form.unsavedChanges, Yes);
}

TEST_F(EditorTest, DeleteShiftsTheRestOfTheFieldLeft) {
    // Goal minutes shows "5" and a blank; the goal seconds "30".
    EXPECT_EQ(edit(12, 0, {Delete, Tab}), std::string("0 "));
    EXPECT_EQ(shown(12), "0 ");
    EXPECT_EQ(platform.cursorCol(), 17);

    repaint();
    EXPECT_FALSE(edit(1, 3, {Delete}).has_value());
    EXPECT_EQ(shown(1), fitText("BayTen", 50));
    EXPECT_EQ(platform.cursorCol(), 19);
    EXPECT_EQ(state.form.unsavedChanges, Yes);
}

TEST_F(EditorTest, NumberFieldsRefuseEverythingButDigitsBlankAndPoint) {
    for (char refused : std::string("a-/+Z,e")) {
        SCOPED_TRACE(std::string("character ") + refused);
        repaint();
        EXPECT_FALSE(edit(8, 0, {charKey(static_cast<std::uint8_t>(refused))}).has_value());
        EXPECT_EQ(shown(8), "10   ");
        EXPECT_EQ(platform.cursorCol(), 42);
        EXPECT_EQ(state.form.unsavedChanges, No);
        EXPECT_EQ(state.form.goalEdited, No);
    }
    repaint();
    EXPECT_EQ(edit(8, 0, {charKey('2'), charKey(' '), charKey('.'), charKey('5'), Tab}), std::string("2 .5 "));
    EXPECT_EQ(state.form.unsavedChanges, Yes);
}

TEST_F(EditorTest, TextFieldsTakeEveryPrintableCharacter) {
    EXPECT_EQ(edit(9, 0, {charKey('-')}), std::string("-"));
    EXPECT_EQ(keyWord(), "rite");
    EXPECT_EQ(edit(1, 0, {charKey('~'), charKey(' '), charKey('/'), Tab}), fitText("~ / Ten", 50));
}

TEST_F(EditorTest, GoalRuleKeepsTheGoalStatedOneWay) {
    struct Row {
        const char* what;
        int fieldNo;
        int offset;
        Key key;
        bool paceZeroed;
        bool timeZeroed;
        bool goalEdited;
    };
    const Row rows[] = {
        {"digit in goal hours", 10, 0, charKey('2'), true, false, true},
        {"digit in goal minutes", 11, 0, charKey('4'), true, false, true},
        {"Backspace in goal seconds", 12, 1, Backspace, true, false, true},
        {"Delete in goal minutes", 11, 0, Delete, true, false, true},
        {"digit in goal pace", 13, 2, charKey('8'), false, true, true},
        {"Backspace in goal pace", 13, 4, Backspace, false, true, true},
        {"Delete in goal pace", 13, 0, Delete, false, true, true},
        {"digit in the distance", 8, 0, charKey('5'), false, false, true},
        {"unit typed", 9, 0, charKey('K'), false, false, true},
        {"digit in actual hours", 14, 0, charKey('1'), false, false, false},
        {"digit in the year", 7, 0, charKey('1'), false, false, false},
        {"refused letter in goal minutes", 11, 0, charKey('x'), false, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        state.currentEvent.goalHours = 1;
        state.currentEvent.goalMinutes = 5;
        state.currentEvent.goalSeconds = 30;
        state.currentEvent.goalPace = 7.5f;
        repaint();
        const FieldDef& def = fieldDef(row.fieldNo);
        std::optional<std::string> text = edit(row.fieldNo, row.offset, {row.key});
        if (def.width > 1) {
            ASSERT_FALSE(text.has_value());
            // The cursor is back in the edited field, after the typed character.
            const int after = row.key.ch >= '0' && row.key.ch <= '9' ? 1 : 0;
            const int back = row.key == Backspace ? 1 : 0;
            EXPECT_EQ(platform.cursorRow(), def.row);
            EXPECT_EQ(platform.cursorCol(), def.column + row.offset + after - back);
        }
        EXPECT_EQ(state.form.goalEdited, row.goalEdited ? Yes : No);
        EXPECT_EQ(state.currentEvent.goalPace, row.paceZeroed ? 0.0f : 7.5f);
        if (row.fieldNo != 13) {
            EXPECT_EQ(test::cellsUtf8(platform, 15, 27, 31), row.paceZeroed ? "0    " : "  7.5");
        }
        if (row.timeZeroed) {
            EXPECT_EQ(state.currentEvent.goalHours, 0);
            EXPECT_EQ(state.currentEvent.goalMinutes, 0);
            EXPECT_EQ(state.currentEvent.goalSeconds, 0);
            EXPECT_EQ(test::cellsUtf8(platform, 15, 5, 19), "[0  ] [0 ] [0 ]");
        } else {
            EXPECT_EQ(state.currentEvent.goalHours, 1);
            EXPECT_EQ(state.currentEvent.goalMinutes, 5);
            EXPECT_EQ(state.currentEvent.goalSeconds, 30);
        }
    }
}

TEST_F(EditorTest, TypingIntoGoalPaceShowsTheKeyedCharacterAndZeroTimes) {
    EXPECT_EQ(edit(13, 0, {charKey('9'), charKey('.'), charKey('2'), Tab}), std::string("9.2.5"));
    EXPECT_EQ(test::cellsUtf8(platform, 15, 1, 38), "║   [0  ] [0 ] [0 ]      [9.2.5]      ");
    // The zeroed fields are written in the field colour.
    EXPECT_EQ(platform.screen().at(15, 6), (Cell{'0', 15, 1}));
    EXPECT_EQ(platform.screen().at(15, 7), (Cell{' ', 15, 1}));
}

TEST_F(EditorTest, EveryKeyBlanksTheMessageAreaInTheFieldColour) {
    const std::string message = "The event name must not be blank.     ";
    const Key keys[] = {charKey('x'), scanKey(ScanPageUp), Right, charKey('7'), Backspace, UnusedKey, charKey(1)};
    for (const Key& key : keys) {
        SCOPED_TRACE(testing::Message() << "key " << int(key.ch) << "/" << int(key.scan));
        repaint();
        platform.setColour(7, 4);
        platform.placeCursor(4, 35);
        platform.printText(message);
        EXPECT_FALSE(edit(11, 0, {key}).has_value());
        EXPECT_EQ(test::cellsUtf8(platform, 4, 35, 72), std::string(38, ' '));
        for (int col = 35; col <= 72; ++col) EXPECT_EQ(platform.screen().at(4, col), (Cell{' ', 15, 1})) << col;
        // The frame around the area is untouched.
        EXPECT_EQ(test::cellsUtf8(platform, 4, 73, 80), "       ║");
        EXPECT_EQ(platform.cursorRow(), 15);
    }
}

TEST_F(EditorTest, StatusLineVariantAndFieldSetUp) {
    struct Row {
        int fieldNo;
        const std::string& status;
    };
    const Row rows[] = {{1, SingleLine}, {9, SingleLine}, {8, SingleLine},  {13, SingleLine},
                        {2, MultiLine},  {4, MultiLine},  {19, MultiLine}, {22, MultiLine}};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "field " << row.fieldNo);
        platform.placeCursor(25, 1);
        platform.setColour(7, 0);
        platform.printText(std::string(80, '#'));
        state.shell.dialogResult = "esc      ";
        EXPECT_FALSE(edit(row.fieldNo, 0, {}).has_value());
        EXPECT_EQ(test::rowUtf8(platform, 25), row.status);
        EXPECT_EQ(platform.screen().at(25, 1), (Cell{' ', 0, 7}));
        EXPECT_EQ(state.shell.dialogResult, "         ");
        EXPECT_TRUE(platform.screen().cursorVisible());
        EXPECT_EQ(platform.screen().colourFg(), 15);
        EXPECT_EQ(platform.screen().colourBg(), 1);
    }
}

TEST_F(EditorTest, MonochromeDisplayEditsInFifteenOnZero) {
    state.shell.displayKind = '3';
    state.colours = buildColourScheme(DisplayKind::Monochrome);
    repaint();
    EXPECT_FALSE(edit(1, 0, {charKey('Z')}).has_value());
    EXPECT_EQ(platform.screen().at(6, 16), (Cell{'Z', 15, 0}));
    EXPECT_EQ(platform.screen().at(25, 3), (Cell{'E', 0, 7}));
}

}  // namespace
}  // namespace se
