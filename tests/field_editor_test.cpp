// The form's field editor, run on a painted form: typing over the cells,
// moving in the field, the keys that end an edit and where they send the
// cursor, the goal rule, the MessageArea and the StatusLine.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "form/field_texts.h"
#include "layouts/field_table.h"
#include "store_test_support.h"

namespace se {
namespace {

using namespace test::keys;
using test::Place;

const std::string SingleLine = "  Esc-Prev Menu            (Enter, Left, Right, Tab)            (Ctrl+S = Save) ";
const std::string MultiLine = "  Esc-Prev Menu        (Enter, Left, Right, Up, Down, Tab)      (Ctrl+S = Save) ";

EventRecord bayTen() {
    EventRecord e = product::sampleEvent(1, "Bay Ten", 6, 12, 1990, 10, 'M');
    e.info1 = "Course along the bay, two laps of the harbour, flat and fast";
    e.goalHours = 1;
    e.goalMinutes = 5;
    e.goalSeconds = 30;
    e.goalPace = 7.5f;
    e.comment1 = "Windy";
    return e;
}

// The Bay Ten event stored in the file and shown on the colour display; each
// edit runs the form on it afresh, as the file holds it.
class EditorTest : public ::testing::Test, protected test::FormBenchOn<test::RecordingPlatform> {
protected:
    EditorTest() {
        writeEvents({bayTen()});
        load();
    }

    // Runs the form: Tab to field number fieldNo, Right to its cell at
    // offset, then the keys given, until they run out. Where the cursor was
    // when the form waited after the last key.
    Place edit(int fieldNo, int offset, const std::vector<Key>& keys) {
        platform.places.clear();
        for (const Key& key :
             test::keys::keys({test::tabsToField(fieldNumbered(fieldNo)), repeated(Right, offset), keys}))
            platform.pushKey(key);
        try {
            form.runForm();
            ADD_FAILURE() << "the form was left";
        } catch (const KeysExhausted&) {
        }
        return platform.places.back();
    }

    std::string shown(int fieldNo) const {
        const FieldDef& def = fieldDef(fieldNumbered(fieldNo));
        return test::cellsUtf8(platform, def.row, def.column, def.column + def.width - 1);
    }
    // What field fieldNo shows of the stored event.
    static std::string shownBefore(int fieldNo) {
        return shownFieldTexts(bayTen())[indexOf(fieldNumbered(fieldNo))];
    }
    // What field fieldNo shows of the member in memory after the keys: the
    // field left, and the form painted again from memory (the help shown
    // over it and closed).
    std::string memberShown(int fieldNo, int offset, const std::vector<Key>& keys) {
        edit(fieldNo, offset, test::keys::keys({keys, {Tab, F1, Esc}}));
        return shown(fieldNo);
    }
    // Whether the keys leave a change unsaved: Esc after them asks first
    // instead of leaving the form.
    bool unsavedAfter(int fieldNo, int offset, const std::vector<Key>& keys) {
        for (const Key& key : test::keys::keys({test::tabsToField(fieldNumbered(fieldNo)), repeated(Right, offset), keys, {Esc}}))
            platform.pushKey(key);
        try {
            form.runForm();
            return false;
        } catch (const KeysExhausted&) {
        }
        EXPECT_EQ(test::cellsUtf8(platform, 14, 18, 54), "Changes made to the displayed Special");
        return true;
    }
    // The record Ctrl+S writes after the keys; the file then holds the
    // stored event again.
    EventRecord savedAfter(int fieldNo, int offset, const std::vector<Key>& keys) {
        edit(fieldNo, offset, test::keys::keys({keys, {CtrlS}}));
        const EventRecord saved = recordInFile(1);
        writeEvents({bayTen()});
        load();
        return saved;
    }
    // Whether saving after the keys works the goal out again: the goal as
    // the keys left it is not the goal written.
    bool goalWorkedOutAfter(int fieldNo, int offset, const std::vector<Key>& keys, const EventRecord& keyedGoal) {
        const EventRecord saved = savedAfter(fieldNo, offset, keys);
        return saved.goalHours != keyedGoal.goalHours || saved.goalMinutes != keyedGoal.goalMinutes ||
               saved.goalSeconds != keyedGoal.goalSeconds || saved.goalPace != keyedGoal.goalPace;
    }
};

TEST_F(EditorTest, TypingOverwritesTheCellsUnderTheCursorOnly) {
    EXPECT_EQ(edit(2, 0, {charKey('T'), charKey('h'), Tab}), (Place{9, 16}));
    const std::string expected = "Thurse along the bay, two laps of the harbour, flat and fast";
    EXPECT_EQ(shown(2), expected);
    // The typed cells take the field colour.
    EXPECT_EQ(platform.screen().at(8, 16), (Cell{'T', 15, 1}));
    // What is typed is the member's text at once; the file is not written.
    EXPECT_EQ(memberShown(2, 0, {charKey('T'), charKey('h')}), expected);
    EXPECT_EQ(recordInFile(1), bayTen());
    EXPECT_TRUE(unsavedAfter(2, 0, {charKey('T'), charKey('h'), Tab}));
    EXPECT_FALSE(goalWorkedOutAfter(2, 0, {charKey('T'), charKey('h'), Tab}, bayTen()));
}

TEST_F(EditorTest, TypingTheLastCellGoesOnToTheNextField) {
    EXPECT_EQ(edit(2, 59, {charKey('!')}), (Place{9, 16}));
    EXPECT_EQ(shown(2), "Course along the bay, two laps of the harbour, flat and fas!");
    EXPECT_EQ(edit(5, 0, {charKey('0'), charKey('4')}), (Place{12, 18}));
    EXPECT_EQ(shown(5), "04");
    EXPECT_EQ(savedAfter(5, 0, {charKey('0'), charKey('4')}).month, 4);
}

// The month "06" with its first cell deleted shows "6 ", though the member,
// 6, shows as "06" when the form is painted: after a box over the form, or on
// coming back to the field, the edit goes on from "6 ".
TEST_F(EditorTest, TheEditGoesOnFromWhatTheFieldShowsNotFromTheMembersFormat) {
    EXPECT_EQ(edit(5, 0, {Delete, F1, Esc}), (Place{12, 15}));
    EXPECT_EQ(shown(5), "6 ");
    EXPECT_EQ(savedAfter(5, 0, {Delete}).month, 6);
    for (const std::vector<Key>& between : {std::vector<Key>{F1, Esc}, std::vector<Key>{Tab, ShiftTab}}) {
        SCOPED_TRACE(between.front() == F1 ? "help shown" : "field left and entered again");
        edit(5, 0, keys({{Delete}, between, {Right, charKey('1')}}));
        EXPECT_EQ(shown(5), "61");
        // The month is refused on save, as the field shows it.
        EXPECT_EQ(memberShown(5, 0, keys({{Delete}, between, {Right, charKey('1')}})), "61");
    }
}

TEST_F(EditorTest, KeysThatEndAnEditOrMoveInsideIt) {
    struct Row {
        const char* what;
        int fieldNo;
        int offset;
        Key key;
        Place place;  // where the cursor waits after the key
    };
    const Row rows[] = {
        {"Tab", 2, 5, Tab, {9, 16}},
        {"Enter", 2, 5, Enter, {9, 16}},
        {"Shift+Tab", 2, 5, ShiftTab, {6, 16}},
        {"Left on the first cell", 2, 0, Left, {6, 65}},
        {"Left inside", 2, 5, Left, {8, 20}},
        {"Right on the last cell", 2, 59, Right, {9, 16}},
        {"Right inside", 2, 5, Right, {8, 22}},
        {"Up", 2, 5, Up, {10, 21}},
        {"Down", 21, 7, Down, {23, 23}},
        {"Home", 2, 5, Home, {8, 16}},
        {"End", 2, 5, End, {8, 75}},
        {"Ctrl+Home", 3, 5, CtrlHome, {8, 16}},
        {"Ctrl+End", 3, 5, CtrlEnd, {10, 75}},
        {"Up on the event name", 1, 3, Up, {6, 19}},
        {"Home in the one-cell unit", 9, 0, Home, {12, 50}},
        {"text: Page Down ignored", 2, 5, scanKey(ScanPageDown), {8, 21}},
        {"text: character 127 ignored", 2, 5, charKey(127), {8, 21}},
        {"text: Ctrl+A ignored", 2, 5, charKey(1), {8, 21}},
        {"text: a key without a use ignored", 2, 5, UnusedKey, {8, 21}},
        {"number: Tab", 11, 1, Tab, {15, 17}},
        {"number: Shift+Tab", 11, 1, ShiftTab, {15, 6}},
        {"number: Left on the first cell", 11, 0, Left, {15, 8}},
        {"number: Left inside", 11, 1, Left, {15, 12}},
        {"number: Right on the last cell", 11, 1, Right, {15, 17}},
        {"number: Right inside", 7, 1, Right, {12, 23}},
        {"number: Up ignored", 11, 1, Up, {15, 13}},
        {"number: Down ignored", 11, 1, Down, {15, 13}},
        {"number: Home ignored", 8, 3, Home, {12, 45}},
        {"number: End ignored", 8, 1, End, {12, 43}},
        {"number: Ctrl+Home ignored", 8, 3, CtrlHome, {12, 45}},
        {"number: Ctrl+End ignored", 8, 1, CtrlEnd, {12, 43}},
        {"number: a key without a use ignored", 8, 1, UnusedKey, {12, 43}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(edit(row.fieldNo, row.offset, {row.key}), row.place);
        EXPECT_TRUE(platform.screen().cursorVisible());
        EXPECT_EQ(shown(row.fieldNo), shownBefore(row.fieldNo));
        EXPECT_FALSE(unsavedAfter(row.fieldNo, row.offset, {row.key}));
    }
}

TEST_F(EditorTest, BackspaceBlanksACellWithoutShifting) {
    // On the first cell: that cell becomes blank and the cursor stays.
    EXPECT_EQ(edit(1, 0, {Backspace}), (Place{6, 16}));
    EXPECT_EQ(shown(1), fitText(" ay Ten", 50));
    EXPECT_EQ(memberShown(1, 0, {Backspace}), fitText(" ay Ten", 50));
    EXPECT_TRUE(unsavedAfter(1, 0, {Backspace}));

    // Elsewhere: the cell left of the cursor, and the cursor moves onto it.
    EXPECT_EQ(edit(1, 4, {Backspace, Backspace}), (Place{6, 18}));
    EXPECT_EQ(shown(1), fitText("Ba  Ten", 50));
    EXPECT_TRUE(unsavedAfter(1, 4, {Backspace, Backspace}));
}

TEST_F(EditorTest, DeleteShiftsTheRestOfTheFieldLeft) {
    // The goal seconds show "30".
    EXPECT_EQ(edit(12, 0, {Delete}), (Place{15, 17}));
    EXPECT_EQ(shown(12), "0 ");
    EXPECT_EQ(memberShown(12, 0, {Delete}), "0 ");

    EXPECT_EQ(edit(1, 3, {Delete}), (Place{6, 19}));
    EXPECT_EQ(shown(1), fitText("BayTen", 50));
    EXPECT_TRUE(unsavedAfter(1, 3, {Delete}));
}

TEST_F(EditorTest, NumberFieldsRefuseEverythingButDigitsBlankAndPoint) {
    for (char refused : std::string("a-/+Z,e")) {
        SCOPED_TRACE(std::string("character ") + refused);
        EXPECT_EQ(edit(8, 0, {charKey(static_cast<std::uint8_t>(refused))}), (Place{12, 42}));
        EXPECT_EQ(shown(8), "10   ");
        EXPECT_FALSE(unsavedAfter(8, 0, {charKey(static_cast<std::uint8_t>(refused))}));
    }
    edit(8, 0, keys({typed("2 .5"), {Tab}}));
    EXPECT_EQ(shown(8), "2 .5 ");
    EXPECT_EQ(memberShown(8, 0, typed("2 .5")), "2.5  ");
    EXPECT_TRUE(unsavedAfter(8, 0, typed("2 .5")));
}

TEST_F(EditorTest, TextFieldsTakeEveryPrintableCharacter) {
    EXPECT_EQ(edit(9, 0, {charKey('-')}), (Place{15, 6}));  // the one cell typed: on to the goal hours
    EXPECT_EQ(shown(9), "-");
    EXPECT_EQ(memberShown(9, 0, {charKey('-')}), "-");
    edit(1, 0, keys({typed("~ /"), {Tab}}));
    EXPECT_EQ(shown(1), fitText("~ / Ten", 50));
}

// Text fields take every printable character of code page 437 (what the
// key decoder makes of a typed "ü" is the key of code 0x81), show it as its
// glyph and keep its code in the member; a character outside the code page
// is refused with a beep and changes nothing. Number fields ignore both
// without a beep.
TEST_F(EditorTest, TextFieldsTakeTheCodePageAndRefuseOtherCharactersWithABeep) {
    const Key outside = OutsideCodePageKey;
    struct Row {
        const char* what;
        int fieldNo;
        std::vector<Key> keys;  // typed from the field's first cell
        std::string stored;     // the field's text after them, code page 437
        int beeps;
        Place place;  // where the cursor waits after the keys
    };
    const Row rows[] = {
        {"letters with accents in the name", 1, typed("Caf\x82 M\x81ller"), fitText("Caf\x82 M\x81ller", 50), 0,
         {6, 27}},
        {"n tilde, sharp s, pound, A ring in a comment line", 19, typed("\xa4\xe1\x9c\x8f"),
         "\xa4\xe1\x9c\x8f" + shownBefore(19).substr(4), 0, {20, 20}},
        {"a box line and the no-break space", 2, typed("\xcd\xff"), "\xcd\xff" + shownBefore(2).substr(2), 0,
         {8, 18}},
        {"a character outside the code page", 1, {charKey('X'), outside, charKey('Y')},
         fitText("XYy Ten", 50), 1, {6, 18}},
        {"only outside characters", 19, {outside, outside}, shownBefore(19), 2, {20, 16}},
        {"number field: letters with accents", 8, {charKey(0x82), charKey(0x81), charKey(0xfd)}, shownBefore(8), 0,
         {12, 42}},
        {"number field: a character outside the code page", 8, {outside}, shownBefore(8), 0, {12, 42}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const int beepsBefore = platform.beeps();
        EXPECT_EQ(edit(row.fieldNo, 0, row.keys), row.place);
        EXPECT_EQ(platform.beeps() - beepsBefore, row.beeps);
        EXPECT_EQ(shown(row.fieldNo), utf8OfCp437(row.stored));
        EXPECT_EQ(unsavedAfter(row.fieldNo, 0, row.keys), row.stored != shownBefore(row.fieldNo));
        // The member holds the field's text, code for code: painted again
        // from memory, the field shows it.
        EXPECT_EQ(memberShown(row.fieldNo, 0, row.keys), utf8OfCp437(row.stored));
    }
}

// Saved, the letters are the code page 437 bytes of the record's text.
TEST_F(EditorTest, LettersWithAccentsAreSavedAsTheirCodePage437Bytes) {
    edit(1, 0, keys({typed("Caf\x82 M\x81ller"), {Delete, Delete, Delete, Delete, CtrlS}}));
    ASSERT_EQ(platform.beeps(), 0) << test::rowUtf8(platform, 4);
    const std::string record = recordBytes(1);
    EXPECT_EQ(record.substr(3, 50), fitText("Caf\x82 M\x81ller", 50));
    EXPECT_EQ(recordInFile(1).eventName.view(), fitText("Caf\x82 M\x81ller", 50));
    EXPECT_EQ(test::cellsUtf8(platform, 6, 16, 27), "Café Müller ");
}

// Keying the goal time zeroes the goal pace, keying the goal pace zeroes the
// goal time; keying the distance, the unit or a goal field marks the goal
// edited, so that saving works it out again.
TEST_F(EditorTest, GoalRuleKeepsTheGoalStatedOneWay) {
    struct Goal {
        int hours, minutes, seconds;
        float pace;
        bool operator==(const Goal&) const = default;
    };
    const Goal asStored{1, 5, 30, 7.5f};
    struct Row {
        const char* what;
        int fieldNo;
        int offset;
        Key key;
        Goal goal;  // the goal members afterwards
        bool goalEdited;
    };
    const Row rows[] = {
        {"digit in goal hours", 10, 0, charKey('2'), {2, 5, 30, 0}, true},
        {"digit in goal minutes", 11, 0, charKey('4'), {1, 4, 30, 0}, true},
        {"Backspace in goal seconds", 12, 1, Backspace, {1, 5, 0, 0}, true},
        {"Delete in goal minutes", 11, 0, Delete, {1, 0, 30, 0}, true},
        {"digit in goal pace", 13, 2, charKey('8'), {0, 0, 0, 8.5f}, true},
        // "  7 5": the blank is skipped.
        {"Backspace in goal pace", 13, 4, Backspace, {0, 0, 0, 75}, true},
        {"Delete in goal pace", 13, 0, Delete, {0, 0, 0, 7.5f}, true},
        {"digit in the distance", 8, 0, charKey('5'), asStored, true},
        {"unit typed", 9, 0, charKey('K'), asStored, true},
        {"digit in actual hours", 14, 0, charKey('1'), asStored, false},
        {"digit in the year", 7, 0, charKey('1'), asStored, false},
        {"refused letter in goal minutes", 11, 0, charKey('x'), asStored, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const FieldDef& def = fieldDef(fieldNumbered(row.fieldNo));
        const Place place = edit(row.fieldNo, row.offset, {row.key});
        if (def.width > 1) {
            // The cursor is back in the edited field, after the typed character.
            const int after = row.key.ch >= '0' && row.key.ch <= '9' ? 1 : 0;
            const int back = row.key == Backspace ? 1 : 0;
            EXPECT_EQ(place, (Place{def.row, def.column + row.offset + after - back}));
        }
        const bool paceZeroed = row.goal.pace == 0;
        const bool timeZeroed = row.goal.hours == 0 && row.goal.minutes == 0 && row.goal.seconds == 0;
        if (paceZeroed) {
            EXPECT_EQ(test::cellsUtf8(platform, 15, 27, 31), "0    ");
        } else if (!timeZeroed) {
            EXPECT_EQ(test::cellsUtf8(platform, 15, 27, 31), "  7.5");
        }
        if (timeZeroed) {
            EXPECT_EQ(test::cellsUtf8(platform, 15, 5, 19), "[0  ] [0 ] [0 ]");
        }

        // The goal members as the key left them: painted again from memory,
        // the goal fields show them (the one the cursor is in as it shows
        // it, "0" for a zeroed member).
        memberShown(row.fieldNo, row.offset, {row.key});
        EventRecord read;
        for (Field goalField : {Field::GoalHours, Field::GoalMinutes, Field::GoalSeconds, Field::GoalPace})
            fieldDef(goalField).storeText(read, shown(numberOf(goalField)));
        EXPECT_TRUE((Goal{read.goalHours, read.goalMinutes, read.goalSeconds, read.goalPace} == row.goal))
            << read.goalHours << ":" << read.goalMinutes << ":" << read.goalSeconds << ", pace " << read.goalPace;
        EventRecord keyed = bayTen();
        keyed.goalHours = row.goal.hours;
        keyed.goalMinutes = row.goal.minutes;
        keyed.goalSeconds = row.goal.seconds;
        keyed.goalPace = row.goal.pace;
        // Saving works the goal out again only after an edit the rule names.
        EXPECT_EQ(goalWorkedOutAfter(row.fieldNo, row.offset, {row.key}, keyed), row.goalEdited);
    }
}

TEST_F(EditorTest, TypingIntoGoalPaceShowsTheKeyedCharacterAndZeroTimes) {
    edit(13, 0, keys({typed("9.2"), {Tab}}));
    EXPECT_EQ(test::cellsUtf8(platform, 15, 1, 38), "║   [0  ] [0 ] [0 ]      [9.2.5]      ");
    // The zeroed fields are written in the field colour.
    EXPECT_EQ(platform.screen().at(15, 6), (Cell{'0', 15, 1}));
    EXPECT_EQ(platform.screen().at(15, 7), (Cell{' ', 15, 1}));
    EXPECT_EQ(memberShown(13, 0, typed("9.2")), "  9.2");
}

// A save refused in the goal minutes leaves its message in the MessageArea;
// the next key, whatever it is, blanks the area in the field colour.
TEST_F(EditorTest, EveryKeyBlanksTheMessageAreaInTheFieldColour) {
    const std::vector<Key> refusedSave = keys({typed("75"), {ShiftTab, CtrlS}});
    EXPECT_EQ(edit(11, 0, refusedSave), (Place{15, 12}));
    ASSERT_EQ(test::cellsUtf8(platform, 4, 35, 72), "   Minutes must be less than 60       ");

    const Key keys[] = {charKey('x'), scanKey(ScanPageUp), Right, charKey('7'), Backspace, UnusedKey, charKey(1)};
    for (const Key& key : keys) {
        SCOPED_TRACE(testing::Message() << "key " << int(key.ch) << "/" << int(key.scan));
        EXPECT_EQ(edit(11, 0, test::keys::keys({refusedSave, {key}})).first, 15);
        EXPECT_EQ(test::cellsUtf8(platform, 4, 35, 72), std::string(38, ' '));
        for (int col = 35; col <= 72; ++col) EXPECT_EQ(platform.screen().at(4, col), (Cell{' ', 15, 1})) << col;
        // The frame around the area is untouched.
        EXPECT_EQ(test::cellsUtf8(platform, 4, 73, 80), "       ║");
    }
}

// Notes row 25 each time the form waits for a key, then writes "#" over it,
// so that the next wait shows whether the new edit painted its StatusLine.
class StatusPlatform : public test::RecordingPlatform {
public:
    using RecordingPlatform::RecordingPlatform;
    struct Wait {
        std::string status;
        Cell first;
        ColourPair colour;
        bool cursorVisible;
    };
    Key waitKey() override {
        waits.push_back({test::rowUtf8(*this, 25), screen().at(25, 1),
                         ColourPair{screen().colourFg(), screen().colourBg()}, screen().cursorVisible()});
        for (int col = 1; col <= ScreenCols; ++col) screen().at(25, col).ch = '#';
        return RecordingPlatform::waitKey();
    }
    std::vector<Wait> waits;
};

TEST(FieldEditor, EachEditPaintsTheStatusLineOfItsFieldAndSetsTheFieldColour) {
    test::FormBenchOn<StatusPlatform> bench;
    bench.writeEvents({bayTen()});
    bench.load();
    for (const Key& key : repeated(Tab, 19)) bench.platform.pushKey(key);
    EXPECT_THROW(bench.form.runForm(), KeysExhausted);

    // Field by field in Tab order: the event name, the date, the unit and
    // the number fields take the single-line variant, the other text fields
    // the multi-line one.
    const std::vector<int> order = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 19, 20, 21, 22};
    const auto& waits = bench.platform.waits;
    ASSERT_EQ(waits.size(), order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        const int fieldNo = order[i];
        SCOPED_TRACE(testing::Message() << "field " << fieldNo);
        const bool multi = (fieldNo >= 2 && fieldNo <= 4) || fieldNo >= 19;
        EXPECT_EQ(waits[i].status, multi ? MultiLine : SingleLine);
        EXPECT_EQ(waits[i].first, (Cell{' ', 0, 7}));
        EXPECT_EQ(waits[i].colour.fg, 15);
        EXPECT_EQ(waits[i].colour.bg, 1);
        EXPECT_TRUE(waits[i].cursorVisible);
        EXPECT_EQ(bench.platform.places[i], (Place{fieldDef(fieldNumbered(fieldNo)).row, fieldDef(fieldNumbered(fieldNo)).column}));
    }
}

TEST(FieldEditor, MonochromeDisplayEditsInFifteenOnZero) {
    test::FormBenchOn<test::RecordingPlatform> bench('3');
    bench.writeEvents({bayTen()});
    bench.load();
    bench.platform.pushKey(charKey('Z'));
    EXPECT_THROW(bench.form.runForm(), KeysExhausted);
    EXPECT_EQ(bench.platform.screen().at(6, 16), (Cell{'Z', 15, 0}));
    EXPECT_EQ(bench.platform.screen().at(25, 3), (Cell{'E', 0, 7}));
}

}  // namespace
}  // namespace se
