// The Special Event screen: KeyBar, frame, participant line, unit captions and
// values, in every display kind; and the StatusLine variants on row 25.
#include <gtest/gtest.h>

#include <vector>

#include "screen/main_screen.h"
#include "screen/status_line.h"
#include "store_test_support.h"

namespace se {
namespace {

using namespace test::keys;
using test::rowUtf8;
using test::tabsToField;

// A screen covered with "x" in green on cyan, so that every cell a painter
// leaves alone shows.
void fillScreen(Terminal& terminal) {
    terminal.setColour(2, 3);
    terminal.placeCursor(1, 1);
    terminal.printText(std::string(ScreenRows * ScreenCols, 'x'));
}

// "Smith, John", by default a runner who counts in miles on the colour
// display, over a filled screen.
struct Screen : test::FormBench {
    // The bench is constructed before this body runs, so its platform exists by the time it is
    // filled. The fill comes before any painting, which lets each test see the cells its painter
    // did not touch.
    explicit Screen(char displayKind = '1', char type = 'r', char unit = 'm')
        : FormBenchOn(displayKind, type, unit) {
        fillScreen(platform);
    }
    void paint(const EventRecord* values = nullptr) { paintMainScreen(platform, colours, participant, values); }
};

// Hours and the goal's seconds are not set here and keep the record's defaults, which the form
// shows as 0. The tests below rely on these exact values, both for the text of the rows and for
// the width of the coloured spans.
EventRecord peachtree() {
    EventRecord e;
    e.participantNo = 1;
    e.eventName = "Peachtree Road Race";
    e.info1 = "Atlanta, Georgia";
    e.month = 7;
    e.day = 4;
    e.year = 1990;
    e.distance = 6.2f;
    e.distanceUnit = 'M';
    e.goalMinutes = 45;
    // 7.25 is exact in binary and is expected on the form as 7.3, so a half is rounded up.
    // Rounding to even, as printf commonly does, would show 7.2.
    e.goalPace = 7.25f;
    e.actualMinutes = 47;
    e.actualSeconds = 12;
    e.actualPace = 7.6f;
    e.percentOfGoal = 95.3f;
    e.comment1 = "Hot and humid";
    return e;
}

TEST(MainScreen, NewEventForARunnerInMiles) {
    Screen s;
    s.paint();
    // The entry at index 0 is screen row 1. The key bar appears with 80 characters, without the
    // two blanks that its text has beyond the row.
    const std::vector<std::string> rows = {
        " F1-Help   F2-Print   F3-New   F4-Schedule   F7-Previous   F8-Next   F10-Delete ",
        "╔══════════════════════════════════════════════════════════════════════════════╗",
        "║                          S P E C I A L    E V E N T                          ║",
        "║ Runner: Smith, John                                                          ║",
        "╠══════════════════════════════════════════════════════════════════════════════║",
        "║ Event Name: [                                                  ]             ║",
        "║                                                                              ║",
        "║ Additional: [                                                            ]   ║",
        "║ Info.       [                                                            ]   ║",
        "║             [                                                            ]   ║",
        "║             mm dd yyyy                                                       ║",
        "║       Date:   -  -          Distance: [     ] ( )  (M/K) Miles or Kilometers ║",
        "╠══════════════════════════════════════════════════════════════════════════════║",
        "║  ---------------GOAL---------------  ║  ---------------ACTUAL--------------  ║",
        "║   [   ] [  ] [  ]      [     ]       ║    [   ] [  ] [  ]      [     ]       ║",
        "║     Hr   Min  Sec      Minutes       ║      Hr   Min  Sec      Minutes       ║",
        "║                       Per Mile       ║                        Per Mile       ║",
        "║                                      ║    Percent of Goal Achieved: [     ]  ║",
        "╠══════════════════════════════════════════════════════════════════════════════║",
        "║    Comment: [                                                            ]   ║",
        "║             [                                                            ]   ║",
        "║             [                                                            ]   ║",
        "║             [                                                            ]   ║",
        "╚═══════════╧════╧═══════╧══════╧════════╧═════════╧═══════════╧═══════════════╝",
    };
    for (int row = 1; row <= 24; ++row) EXPECT_EQ(rowUtf8(s.platform, row), rows[row - 1]) << "row " << row;
    // Row 25 still holds the filling, so the main screen painter neither writes the status line
    // nor runs over into it.
    EXPECT_EQ(rowUtf8(s.platform, 25), std::string(80, 'x'));
}

TEST(MainScreen, TypeLabelOnTheParticipantLine) {
    struct Row {
        char type;
        const char* line;
    };
    const Row rows[] = {
        {'r', "║ Runner: Smith, John                                                          ║"},
        {'w', "║ Walker: Smith, John                                                          ║"},
        {'c', "║ Cycler: Smith, John                                                          ║"},
        // No label: the name starts at column 3 and covers the place holder.
        {'x', "║ Smith, John                                                                  ║"},
        {' ', "║ Smith, John                                                                  ║"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(1, row.type));
        // Each type gets a newly filled screen, so nothing of an earlier label or name can be left
        // on the row.
        Screen s('1', row.type);
        s.paint();
        EXPECT_EQ(rowUtf8(s.platform, 4), row.line);
    }
}

// The captions follow the participant's type and unit.
TEST(MainScreen, CaptionsOfACyclerInKilometres) {
    Screen s('1', 'c', 'k');
    s.paint();
    // "Kmtrs" begins in columns 27 and 67, the places unitCaptions gives for the five-letter
    // captions. The cells around it must be blank again, with nothing left of the filling.
    EXPECT_EQ(rowUtf8(s.platform, 16), "║     Hr   Min  Sec       Kmtrs        ║      Hr   Min  Sec       Kmtrs        ║");
    EXPECT_EQ(rowUtf8(s.platform, 17), "║                       Per Hour       ║                        Per Hour       ║");

    Screen miles('1', 'c', 'm');
    miles.paint();
    EXPECT_EQ(rowUtf8(miles.platform, 16), "║     Hr   Min  Sec       Miles        ║      Hr   Min  Sec       Miles        ║");
    EXPECT_EQ(rowUtf8(miles.platform, 17), "║                       Per Hour       ║                        Per Hour       ║");

    // For a runner the distance unit changes only the lower caption. The upper one stays
    // "Minutes", one column further left than "Miles" or "Kmtrs".
    Screen kmRunner('1', 'r', 'k');
    kmRunner.paint();
    EXPECT_EQ(rowUtf8(kmRunner.platform, 16), "║     Hr   Min  Sec      Minutes       ║      Hr   Min  Sec      Minutes       ║");
    EXPECT_EQ(rowUtf8(kmRunner.platform, 17), "║                       Per Kmtr       ║                        Per Kmtr       ║");
}

// With an event the screen shows its values, from memory; without one the
// fields stay as the frame draws them.
TEST(MainScreen, ValuesOnlyOfTheEventGiven) {
    Screen kept;
    const EventRecord event = peachtree();
    // The counter is read before painting, so the comparison at the end covers only what paint
    // does and not what setting up the bench may have cost.
    int operations = kept.platform.fileOperations();
    kept.paint(&event);
    EXPECT_EQ(rowUtf8(kept.platform, 6), "║ Event Name: [Peachtree Road Race                               ]             ║");
    EXPECT_EQ(rowUtf8(kept.platform, 8), "║ Additional: [Atlanta, Georgia                                            ]   ║");
    // Month and day are filled with a leading zero, so 7 and 4 appear as 07 and 04. The distance
    // starts at the left bracket, with the blanks of its five cells behind it.
    EXPECT_EQ(rowUtf8(kept.platform, 12), "║       Date: 07-04-1990      Distance: [6.2  ] (M)  (M/K) Miles or Kilometers ║");
    // Hours, minutes and seconds are set to the left without leading zeros, while the pace is set
    // to the right in its five cells. The unset hours and goal seconds appear as 0 and not as
    // blanks.
    EXPECT_EQ(rowUtf8(kept.platform, 15), "║   [0  ] [45] [0 ]      [  7.3]       ║    [0  ] [47] [12]      [  7.6]       ║");
    EXPECT_EQ(rowUtf8(kept.platform, 18), "║                                      ║    Percent of Goal Achieved: [ 95.3]  ║");
    EXPECT_EQ(rowUtf8(kept.platform, 20), "║    Comment: [Hot and humid                                               ]   ║");
    EXPECT_EQ(kept.platform.fileOperations(), operations);  // shown from memory

    Screen fresh;
    // With a null pointer no values are printed at all. An event full of zeros would show 0 and
    // 0.0 in these fields instead.
    fresh.paint(nullptr);
    EXPECT_EQ(rowUtf8(fresh.platform, 6), "║ Event Name: [                                                  ]             ║");
    EXPECT_EQ(rowUtf8(fresh.platform, 15), "║   [   ] [  ] [  ]      [     ]       ║    [   ] [  ] [  ]      [     ]       ║");
}

// A new event on the form: painted as it starts, its fields are blank even
// when memory holds keyed values; painted again from memory after something
// was shown over it, the keyed values show and stay unsaved.
TEST(MainScreen, ANewEventShowsItsKeyedValuesOnlyWhenRepaintedFromMemory) {
    Screen s;
    s.load();  // no file: a blank new event
    // The name, a goal of 45 minutes and an actual time of 47:12 keyed, then
    // the help over the form.
    const std::vector<Key> keyed = keys({typed("Peachtree Road Race"), tabsToField(Field::GoalMinutes), typed("45"),
                                         tabsToField(Field::ActualMinutes, Field::GoalSeconds), typed("4712")});
    s.runKeys(keyed);
    const int operations = s.platform.fileOperations();
    s.runKeys(keys({keyed, {F1, Esc}}));
    EXPECT_EQ(rowUtf8(s.platform, 6), "║ Event Name: [Peachtree Road Race                               ]             ║");
    EXPECT_EQ(rowUtf8(s.platform, 15), "║   [0  ] [45] [0 ]      [  0.0]       ║    [0  ] [47] [12]      [  0.0]       ║");
    EXPECT_EQ(s.platform.fileOperations(), operations);
    EXPECT_TRUE(s.unsavedAfter(keys({keyed, {F1, Esc}})));

    // F8 gives the edits up (Continue): the new event is painted as it
    // starts, under the message that there is no next event.
    s.runKeys(keys({keyed, {F8, Enter}}));
    EXPECT_EQ(s.boxLine(), "No next event - at bottom of database ");
    EXPECT_EQ(rowUtf8(s.platform, 6), "║ Event Name: [                                                  ]             ║");
    EXPECT_EQ(rowUtf8(s.platform, 20), "║    Comment: [                                                            ]   ║");
}

TEST(MainScreen, LeavesRowTwentyFiveAndTheCursorsVisibility) {
    // Both settings are tried, since a painter that always hid or always showed the cursor would
    // pass with one of them.
    for (bool visible : {true, false}) {
        Screen s;
        s.platform.screen().setCursorVisible(visible);
        s.paint();
        EXPECT_EQ(s.platform.screen().cursorVisible(), visible);
        for (int col = 1; col <= 80; ++col) {
            // The comparison takes in character and colours: 'x' in the pair 2, 3 is what
            // fillScreen left. The parentheses keep the commas in the braces from splitting the
            // macro's arguments.
            EXPECT_EQ(s.platform.screen().at(25, col), (Cell{'x', 2, 3})) << "column " << col;
        }
    }
}

// Colours cell by cell, with every value field filled: bars, frame and
// captions, participant line, values.
TEST(MainScreen, ColoursOfEveryCellByDisplayKind) {
    struct Kind {
        char kind;
        ColourPair bar, frame, participant, value;
    };
    // Display kind '3' is the only one here where the values differ in colour from the participant
    // line. A blank kind is expected to look like '4', where the whole screen has a single pair.
    const Kind kinds[] = {
        {'1', {0, 7}, {7, 1}, {15, 1}, {15, 1}},
        {'2', {0, 7}, {7, 4}, {15, 4}, {15, 4}},
        {'3', {0, 7}, {7, 0}, {7, 0}, {15, 0}},
        {'4', {7, 0}, {7, 0}, {7, 0}, {7, 0}},
        {' ', {7, 0}, {7, 0}, {7, 0}, {7, 0}},
    };
    // The cells the values of peachtree() occupy: row, first column, width.
    struct Span {
        int row, col, width;
    };
    // These are the cells printed in the value colour, not the full widths of the fields. The
    // goal's seconds are "0" and take one cell, the actual seconds "12" take two, and "6.2" takes
    // three of the distance's five. Right-aligned numbers include their leading blanks, and text
    // lines count in full even when empty. Changing a value in peachtree() can therefore change a
    // width here.
    const Span values[] = {
        {6, 16, 50},  {8, 16, 60},  {9, 16, 60},  {10, 16, 60}, {12, 15, 2},  {12, 18, 2},
        {12, 21, 4},  {12, 42, 3},  {12, 50, 1},  {15, 6, 1},   {15, 12, 2},  {15, 17, 1},
        {15, 27, 5},  {15, 46, 1},  {15, 52, 2},  {15, 57, 2},  {15, 67, 5},  {18, 72, 5},
        {20, 16, 60}, {21, 16, 60}, {22, 16, 60}, {23, 16, 60},
    };
    for (const Kind& k : kinds) {
        SCOPED_TRACE(std::string("display kind ") + k.kind);
        Screen s(k.kind);
        const EventRecord event = peachtree();
        s.paint(&event);

        // The expected picture is built in layers: the frame everywhere, then the bar, the
        // participant line and the values. Later layers overwrite earlier ones, so their order
        // matters. Its indexes start at 0, while rows and columns on the screen start at 1.
        std::vector<std::vector<ColourPair>> expected(25, std::vector<ColourPair>(80, k.frame));
        expected[0].assign(80, k.bar);
        // The participant's pair runs from column 3 to 60 whatever the length of the name.
        // "Runner: Smith, John" ends in column 21, and the blanks after it have the colour too.
        for (int col = 3; col <= 60; ++col) expected[3][col - 1] = k.participant;
        for (const Span& v : values) {
            for (int col = v.col; col < v.col + v.width; ++col) expected[v.row - 1][col - 1] = k.value;
        }
        test::expectColours(s.platform, [&](int row, int col) -> std::optional<ColourPair> {
            // The main screen does not paint row 25, so no pair is expected for it.
            if (row > 24) return std::nullopt;
            return expected[row - 1][col - 1];
        });
    }
}

TEST(StatusLine, VariantByField) {
    // Both texts are exactly 80 characters long, with the outer blanks included, since they are
    // compared with the whole row.
    const std::string single = "  Esc-Prev Menu            (Enter, Left, Right, Tab)            (Ctrl+S = Save) ";
    const std::string multi = "  Esc-Prev Menu        (Enter, Left, Right, Up, Down, Tab)      (Ctrl+S = Save) ";
    // The information and comment lines move up and down in their group;
    // the name, the unit and the number fields are single lines.
    const std::pair<Field, const std::string&> rows[] = {
        {Field::EventName, single}, {Field::DistanceUnit, single}, {Field::Info1, multi},
        {Field::Info3, multi},      {Field::Comment2, multi},      {Field::Comment4, multi},
        {Field::Month, single},     {Field::GoalPace, single},
    };
    for (const auto& [field, text] : rows) {
        SCOPED_TRACE("field " + std::to_string(numberOf(field)));
        Screen s;
        // The cursor is put in the middle of the form first, so the bar reaches row 25 only if the
        // painter places the cursor itself.
        s.platform.placeCursor(8, 20);
        paintStatusLine(s.platform, s.colours, field);
        EXPECT_EQ(rowUtf8(s.platform, 25), text);
        // The bar fills row 25 up to its last column. If printing there scrolled the screen, the
        // bar would move up and row 24 would no longer hold the filling.
        EXPECT_EQ(rowUtf8(s.platform, 24), std::string(80, 'x'));
    }
}

TEST(StatusLine, BarColoursByDisplayKind) {
    // Kind '4' has the bar in the reverse of the pair the other three use.
    const std::pair<char, ColourPair> kinds[] = {{'1', {0, 7}}, {'2', {0, 7}}, {'3', {0, 7}}, {'4', {7, 0}}};
    for (const auto& [kind, pair] : kinds) {
        SCOPED_TRACE(std::string(1, kind));
        Screen s(kind);
        paintStatusLine(s.platform, s.colours, Field::Info1);
        for (int col = 1; col <= 80; ++col) {
            const Cell& c = s.platform.screen().at(25, col);
            EXPECT_EQ(int{c.fg}, pair.fg) << "column " << col;
            EXPECT_EQ(int{c.bg}, pair.bg) << "column " << col;
        }
        // The painter leaves the bar's pair set and does not restore the earlier one. Whatever is
        // printed next appears in the bar's colours unless it sets its own.
        EXPECT_EQ(s.platform.screen().colourFg(), pair.fg);
        EXPECT_EQ(s.platform.screen().colourBg(), pair.bg);
    }
}

}  // namespace
}  // namespace se
