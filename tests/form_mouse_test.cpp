// The mouse on the form of the whole program: a click on a label of the key
// bar or a hint of the status line is its key, a click in a field puts the
// cursor on the cell clicked (leaving the field being edited as Tab does),
// and everything else the mouse does there is ignored; and the mouse in the
// boxes and the list the form opens.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "store_test_support.h"

namespace se {
namespace {

using namespace test::keys;
using namespace test::mouse;
using test::cellsUtf8;
using test::Place;
using test::rowUtf8;

// A runner's product with three stored events (the clock stands at
// 06-15-1990: the last is the one future event), run with the keys and
// mouse events given until they run out or the program ends.
struct FormRun {
    test::TestProduct product;
    std::optional<test::RecordingPlatform> platform;
    std::optional<ProgramOutcome> outcome;

    explicit FormRun(const std::vector<InputEvent>& inputs) {
        EventRecord first = product::sampleEvent(1, "Harbour Ten", 3, 5, 1990, 10, 'M');
        first.info1 = "Two laps of the harbour";
        product.contents.events.push_back(first);
        product.contents.events.push_back(product::sampleEvent(1, "Lakeside 10K", 5, 6, 1990, 10, 'K'));
        product.contents.events.push_back(product::sampleEvent(1, "Summer Run", 7, 4, 1990, 5, 'K'));
        product::makeProductDirectory(product.dir.path(), product.contents);
        platform.emplace(product.dir.path());
        for (const InputEvent& input : inputs) platform->pushInputs({input});
        outcome = test::runScripted(*platform);
    }

    std::vector<std::string> screen() const {
        std::vector<std::string> rows;
        for (int row = 1; row <= ScreenRows; ++row) rows.push_back(rowUtf8(*platform, row));
        return rows;
    }
    Place cursor() const { return {platform->cursorRow(), platform->cursorCol()}; }
    std::string cells(int row, int from, int to) const { return cellsUtf8(*platform, row, from, to); }
    std::string eventsFile() const { return test::readBytes(product.file("tlxse.db2")); }
};

// What a run comes to: its screen, its cursor, how it ended, its file.
void expectSameRun(const FormRun& run, const FormRun& as) {
    EXPECT_EQ(run.screen(), as.screen());
    EXPECT_EQ(run.cursor(), as.cursor());
    EXPECT_EQ(run.platform->screen().cursorVisible(), as.platform->screen().cursorVisible());
    EXPECT_EQ(run.outcome.has_value(), as.outcome.has_value());
    if (run.outcome && as.outcome) {
        EXPECT_EQ(run.outcome->status, as.outcome->status);
    }
    EXPECT_EQ(run.eventsFile(), as.eventsFile());
    EXPECT_EQ(run.platform->printJobs().size(), as.platform->printJobs().size());
}

// " F1-Help   F2-Print   F3-New   F4-Schedule   F7-Previous   F8-Next   F10-Delete"
struct Label {
    const char* label;
    int first;
    int last;
    Key key;
};
const Label KeyBarLabels[] = {
    {"F1-Help", 2, 8, F1},         {"F2-Print", 12, 19, F2},    {"F3-New", 23, 28, F3},
    {"F4-Schedule", 32, 42, F4},   {"F7-Previous", 46, 56, F7}, {"F8-Next", 60, 66, F8},
    {"F10-Delete", 70, 79, F10},
};

TEST(FormMouse, AClickOnALabelOfTheKeyBarIsItsKey) {
    // On the second event, after a move into information line 1, so that
    // F7 and F8 both have an event to go to and the cursor has a place to
    // come back to.
    for (const Label& label : KeyBarLabels) {
        const FormRun byKey({F8, Tab, Right, label.key});
        for (const int col : {label.first, (label.first + label.last) / 2, label.last}) {
            SCOPED_TRACE(std::string(label.label) + ", column " + std::to_string(col));
            const FormRun byClick({F8, Tab, Right, click(1, col), release(1, col)});
            expectSameRun(byClick, byKey);
        }
    }
}

TEST(FormMouse, AClickBesideTheLabelsDoesNothing) {
    const FormRun before({F8, Tab, Right});
    for (const int col : {1, 9, 10, 11, 20, 22, 29, 31, 43, 45, 57, 59, 67, 69, 80}) {
        SCOPED_TRACE("column " + std::to_string(col));
        const FormRun clicked({F8, Tab, Right, click(1, col), release(1, col)});
        expectSameRun(clicked, before);
    }
}

// "  Esc-Prev Menu ... (Ctrl+S = Save) ": Esc on columns 3 to 15, Ctrl+S on
// 65 to 79, in both variants of the status line.
TEST(FormMouse, AClickOnAHintOfTheStatusLineIsItsKey) {
    const struct {
        const char* what;
        std::vector<InputEvent> before;  // the field edited
        int col;
        std::optional<Key> key;  // nothing: the click does nothing
    } rows[] = {
        {"Esc, on the event name", {}, 3, Esc},
        {"Esc's last cell", {}, 15, Esc},
        {"Esc after typing: the warning", {charKey('x')}, 8, Esc},
        {"Esc on an information line", {Tab}, 15, Esc},
        {"Ctrl+S after typing", {charKey('x')}, 65, CtrlS},
        {"Ctrl+S's last cell, in a number field", {Tab, Tab, Tab, Tab, charKey('4')}, 79, CtrlS},
        {"Ctrl+S on a comment line", {ShiftTab, charKey('x')}, 70, CtrlS},
        {"before Esc", {}, 2, std::nullopt},
        {"after Esc-Prev Menu", {}, 16, std::nullopt},
        {"the keys between", {Tab}, 40, std::nullopt},
        {"before Ctrl+S", {charKey('x')}, 64, std::nullopt},
        {"the last cell", {charKey('x')}, 80, std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        std::vector<InputEvent> clicked = row.before;
        clicked.push_back(click(25, row.col));
        std::vector<InputEvent> keyed = row.before;
        if (row.key) keyed.push_back(*row.key);
        expectSameRun(FormRun(clicked), FormRun(keyed));
    }
}

TEST(FormMouse, AClickInTheFieldBeingEditedPutsTheCursorOnTheCellClicked) {
    // The event name: typing goes on at the cell clicked.
    FormRun name({click(6, 20), release(6, 20), charKey('Z')});
    EXPECT_EQ(name.cells(6, 16, 26), "HarbZur Ten");
    EXPECT_EQ(name.cursor(), (Place{6, 21}));
    // Its last cell, and the blank cells past the text.
    FormRun last({click(6, 65), charKey('!')});
    EXPECT_EQ(last.cells(6, 65, 65), "!");
    // A number field: the year's third cell.
    FormRun year({Tab, Tab, Tab, Tab, Tab, Tab, click(12, 23), charKey('8')});
    EXPECT_EQ(year.cells(12, 15, 24), "03-05-1980");
    EXPECT_EQ(year.cursor(), (Place{12, 24}));
}

// A click in another field leaves the field being edited as Tab leaves it:
// what was typed there stays as typed, in the field and in the event.
TEST(FormMouse, AClickInAnotherFieldLeavesTheFieldAsTabDoes) {
    const struct {
        const char* what;
        std::vector<InputEvent> before;
        Place clicked;
        std::vector<InputEvent> byKeys;  // the same field and cell by keys
    } rows[] = {
        {"from the name to information line 1", {charKey('Q')}, {8, 16}, {charKey('Q'), Tab}},
        {"to a cell inside a line", {charKey('Q')}, {8, 20}, {charKey('Q'), Tab, Right, Right, Right, Right}},
        {"from the month, a digit typed, to the day", {Tab, Tab, Tab, Tab, charKey('1')}, {12, 18},
         {Tab, Tab, Tab, Tab, charKey('1'), Tab}},
        {"from a goal field to the comment lines", {Tab, Tab, Tab, Tab, Tab, Tab, Tab, Tab, Tab, charKey('2')},
         {22, 16}, {Tab, Tab, Tab, Tab, Tab, Tab, Tab, Tab, Tab, charKey('2'), Tab, Tab, Tab, Tab, Tab, Tab, Tab, Tab, Tab}},
        {"backwards, from a comment line to the unit", {ShiftTab, charKey('c')}, {12, 50},
         {ShiftTab, charKey('c'), ShiftTab, ShiftTab, ShiftTab, ShiftTab, ShiftTab, ShiftTab, ShiftTab, ShiftTab,
          ShiftTab, ShiftTab, ShiftTab}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        std::vector<InputEvent> clicked = row.before;
        clicked.push_back(click(row.clicked.first, row.clicked.second));
        clicked.push_back(release(row.clicked.first, row.clicked.second));
        FormRun byClick(clicked);
        FormRun byKeys(row.byKeys);
        EXPECT_EQ(byClick.cursor(), row.clicked);
        expectSameRun(byClick, byKeys);
        // Typing goes on in the cell clicked, and saving saves what was
        // typed in both fields.
        std::vector<InputEvent> saved = clicked;
        saved.push_back(charKey('7'));
        saved.push_back(CtrlS);
        std::vector<InputEvent> savedByKeys = row.byKeys;
        savedByKeys.push_back(charKey('7'));
        savedByKeys.push_back(CtrlS);
        expectSameRun(FormRun(saved), FormRun(savedByKeys));
    }
}

TEST(FormMouse, TheShownOnlyFieldsAndTheRestOfTheFormIgnoreClicksAndTheWheel) {
    const FormRun before({Tab, Right});
    const std::vector<InputEvent> ignored[] = {
        {click(15, 67), release(15, 67)},  // the actual pace
        {click(18, 73)},                   // the percent of goal
        {click(6, 15)},                    // the bracket before the event name
        {click(6, 66)},                    // after its last cell
        {click(6, 5)},                     // "Event Name:"
        {click(4, 40)},                    // the message area
        {click(13, 30)},                   // a rule of the frame
        {click(2, 1), click(24, 80)},      // the corners
        {click(12, 17)},                   // the dash of the date
        {pressOf(MouseButton::Right, 8, 30), pressOf(MouseButton::Middle, 20, 30)},
        {pressOf(MouseButton::Left, 20, 30, true)},  // with Shift (or Ctrl, Alt)
        {wheelDown(8, 30), wheelUp(8, 30), wheelDown(1, 25)},
        {release(20, 30)},
        {[] {
            MouseEvent drag = click(20, 30);
            drag.action = MouseAction::Drag;
            return drag;
        }()},
    };
    for (const auto& inputs : ignored) {
        SCOPED_TRACE("at " + std::to_string(inputs.front().mouse()->row) + "," +
                     std::to_string(inputs.front().mouse()->col));
        std::vector<InputEvent> run = {Tab, Right};
        run.insert(run.end(), inputs.begin(), inputs.end());
        FormRun after(run);
        expectSameRun(after, before);
        // Nothing unsaved came of it: Esc leaves at once.
        run.push_back(Esc);
        FormRun left(run);
        ASSERT_TRUE(left.outcome.has_value());
        EXPECT_EQ(left.outcome->status, 0);
    }
}

// The message of a refused save stays through a click that does nothing,
// and goes with a click that moves the cursor, as with a key.
TEST(FormMouse, AClickInAFieldWipesTheMessageOfTheLastKey) {
    const std::string refused = "   Event Name cannot be blank         ";
    const std::vector<InputEvent> refusedSave = {F3, CtrlS};
    FormRun shown(refusedSave);
    ASSERT_EQ(shown.cells(4, 35, 72), refused);

    std::vector<InputEvent> ignoredClick = refusedSave;
    ignoredClick.push_back(click(13, 30));
    EXPECT_EQ(FormRun(ignoredClick).cells(4, 35, 72), refused);

    for (const Place& at : {Place{6, 30}, Place{20, 30}}) {
        std::vector<InputEvent> moved = refusedSave;
        moved.push_back(click(at.first, at.second));
        FormRun run(moved);
        EXPECT_EQ(run.cells(4, 35, 72), std::string(38, ' '));
        EXPECT_EQ(run.cursor(), at);
    }
}

// --- What the form opens ----------------------------------------------------------

TEST(FormMouse, TheScheduleOpenedWithAClickAndAnEventPickedWithADoubleClick) {
    // F4-Schedule, then a double click on the one future event: it is on
    // the form, the cursor on its name.
    FormRun picked({click(1, 35), release(1, 35), click(11, 30), release(11, 30), secondClick(11, 30),
                    release(11, 30)});
    EXPECT_EQ(picked.cells(6, 16, 25), "Summer Run");
    EXPECT_EQ(picked.cursor(), (Place{6, 16}));
    EXPECT_TRUE(picked.platform->screen().cursorVisible());
    expectSameRun(picked, FormRun({F4, Tab, Enter}));

    // With a change unsaved, the warning first: a click on its Continue.
    FormRun warned({charKey('x'), click(1, 35), click(18, 45), click(11, 30), secondClick(11, 30)});
    EXPECT_EQ(warned.cells(6, 16, 25), "Summer Run");
    // A click on its Cancel: the form as it was, the change kept.
    FormRun cancelled({charKey('x'), click(1, 35), click(18, 20)});
    expectSameRun(cancelled, FormRun({charKey('x'), F4, Esc}));
}

TEST(FormMouse, TheHelpOpenedWithAClickAndClosedWithAClick) {
    expectSameRun(FormRun({Tab, click(1, 3), wheelDown(8, 20)}), FormRun({Tab, F1, Down, Down, Down}));
    FormRun closed({Tab, click(1, 3), wheelDown(8, 20), click(25, 41), charKey('a')});
    expectSameRun(closed, FormRun({Tab, F1, Down, Down, Down, Esc, charKey('a')}));
}

}  // namespace
}  // namespace se
