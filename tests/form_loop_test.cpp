// The form loop on the whole program: the form is shown, one field after the
// other is edited, keyed text is stored into the event in memory, and the
// cursor moves between the fields as the keys that end an edit say.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "store_test_support.h"

namespace se {
namespace {

using namespace test::keys;
using test::Place;
using test::RecordingPlatform;

std::vector<Key> operator+(std::vector<Key> a, const std::vector<Key>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A product whose runner has one stored event, run with the keys given until
// they run out.
struct FormRun {
    test::TestProduct product;
    std::optional<RecordingPlatform> platform;

    explicit FormRun(const std::vector<Key>& keys) {
        EventRecord e = product::sampleEvent(1, "Harbour Ten", 3, 5, 1990, 10, 'M');
        e.info1 = "Two laps of the harbour";
        e.goalHours = 1;
        e.goalMinutes = 20;
        e.comment1 = "Windy";
        product.contents.events.push_back(e);
        product::makeProductDirectory(product.dir.path(), product.contents);
        platform.emplace(product.dir.path());
        for (const Key& key : keys) platform->pushKey(key);
        outcome = test::runScripted(*platform);
    }
    // Where the cursor was when the program waited after the last key.
    Place last() const { return platform->places.back(); }

    std::optional<ProgramOutcome> outcome;
};

// The first cell of each field Tab visits, in order from the event name.
const std::vector<Place> TabOrder = {
    {6, 16},  {8, 16},  {9, 16},  {10, 16}, {12, 15}, {12, 18}, {12, 21}, {12, 42}, {12, 50}, {15, 6}, {15, 12},
    {15, 17}, {15, 27}, {15, 46}, {15, 52}, {15, 57}, {20, 16}, {21, 16}, {22, 16}, {23, 16}, {6, 16},
};

TEST(FormLoop, TabGoesRoundTheFormPassingTheShownOnlyFieldsAndShiftTabGoesBack) {
    FormRun tabs(repeated(Tab, 20));
    EXPECT_FALSE(tabs.outcome.has_value());
    EXPECT_EQ(tabs.platform->places, TabOrder);
    EXPECT_TRUE(tabs.platform->screen().cursorVisible());

    FormRun back(repeated(ShiftTab, 20));
    EXPECT_EQ(back.platform->places, std::vector<Place>(TabOrder.rbegin(), TabOrder.rend()));

    FormRun enters(repeated(Enter, 4));
    EXPECT_EQ(enters.last(), (Place{12, 15}));
}

TEST(FormLoop, TheCursorLandsWhereTheKeyThatEndedTheEditSays) {
    struct Row {
        const char* what;
        std::vector<Key> keys;
        Place place;
    };
    const Row rows[] = {
        {"Right on the event name's last cell goes to information line 1", {End, Right}, {8, 16}},
        {"Left on information line 1's first cell goes to the event name's last cell", {Tab, Left}, {6, 65}},
        {"Up on information line 1 goes to line 3, same column", {Tab, Right, Right, Right, Right, Up}, {10, 20}},
        {"Down on information line 3 goes to line 1", {Tab, Tab, Tab, Right, Down}, {8, 17}},
        {"Down on comment line 4 goes to comment line 1", {ShiftTab, Right, Right, Down}, {20, 18}},
        {"Up on the event name stays in its column", {Right, Right, Up}, {6, 18}},
        {"Shift+Tab on comment line 1 goes to actual seconds", repeated(ShiftTab, 5), {15, 57}},
        {"Left on comment line 1 goes to actual seconds' last cell", repeated(ShiftTab, 4) + std::vector{Left},
         {15, 58}},
        {"Tab on actual seconds goes to comment line 1", repeated(ShiftTab, 5) + std::vector{Tab}, {20, 16}},
        {"Tab on comment line 4 goes to the event name", std::vector{ShiftTab, Tab}, {6, 16}},
        {"End goes to the field's last cell", {Tab, End}, {8, 75}},
        {"Home goes to the field's first cell", {Tab, Right, Right, Home}, {8, 16}},
        {"Home in the one-cell unit field stays there", repeated(Tab, 8) + std::vector{Home}, {12, 50}},
        {"Ctrl+End on information line 1 goes to line 3's last cell", {Tab, CtrlEnd}, {10, 75}},
        {"Ctrl+Home on comment line 3 goes to comment line 1's first cell",
         std::vector{ShiftTab, ShiftTab, Right, CtrlHome},
         {20, 16}},
        {"Ctrl+Home on the event name goes to its first cell", {Right, Right, CtrlHome}, {6, 16}},
        {"Ctrl+End on the event name goes to its last cell", {CtrlEnd}, {6, 65}},
        {"Up in a number field is ignored", repeated(Tab, 4) + std::vector{Right, Up}, {12, 16}},
        {"typing the 60th character of information line 1 goes to line 2",
         std::vector{Tab} + typed(std::string(60, 'x')),
         {9, 16}},
        {"typing both cells of the month goes to the day", repeated(Tab, 4) + typed("04"), {12, 18}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        FormRun run(row.keys);
        EXPECT_FALSE(run.outcome.has_value());
        EXPECT_EQ(run.last(), row.place);
    }
}

TEST(FormLoop, TypingOverAFieldLeavesTheRestOfItsCharacters) {
    FormRun run(std::vector{Tab} + typed("TW"));
    EXPECT_EQ(test::cellsUtf8(*run.platform, 8, 15, 76),
              "[" + fitText("TWo laps of the harbour", 60) + "]");
    EXPECT_EQ(run.last(), (Place{8, 18}));
}

// A box over the form and its repaint from memory show what the event in
// memory holds: what was stored from each keyed field.
TEST(FormLoop, KeyedTextIsStoredIntoTheEventWithItsConversion) {
    // Goal hours "1 5" reads 15; the year's "19.5" rounds to 20 (half to even).
    const std::vector<Key> keys =
        repeated(Tab, 6) + typed("19.5") + repeated(Tab, 2) + typed("1 5") + typed("4") + std::vector{F7, Esc};
    FormRun run(keys);
    EXPECT_FALSE(run.outcome.has_value());
    // F7 asks about the unsaved changes; after Cancel the form is shown
    // again from memory. Keying the goal time made the goal pace 0.
    EXPECT_EQ(test::cellsUtf8(*run.platform, 15, 1, 38), "║   [15 ] [40] [0 ]      [  0.0]      ");
    EXPECT_EQ(test::cellsUtf8(*run.platform, 12, 14, 26), " 03-05-20    ");
    // Goal minutes was being edited when F7 came: stored and shown, and
    // editing goes on in the same cell.
    EXPECT_EQ(run.last(), (Place{15, 13}));
}

TEST(FormLoop, EscWithNothingChangedLeavesTheFormAtOnce) {
    FormRun run({Tab, Right, Esc});
    ASSERT_TRUE(run.outcome.has_value());
    EXPECT_EQ(run.outcome->status, 0);
    EXPECT_EQ(run.platform->keysLeft(), 0u);
    // No box: the program waited only for the three keys.
    EXPECT_EQ(run.platform->places.size(), 3u);
}

// Ctrl+S in a goal field that the save works out: the field shows the worked
// out value, and the event in memory stays the one just saved, so that the
// value is not undone before the field is left.
TEST(FormLoop, AfterASaveTheEventInMemoryIsTheSavedOne) {
    test::FormBench bench;  // a runner who counts in miles
    VirtualPlatform& platform = bench.platform;
    bench.writeEvents({product::sampleEvent(1, "Harbour Ten", 3, 5, 1990, 10, 'M')});
    bench.load();
    // A goal pace of 8.25 in field 13, then back to goal minutes and save: the
    // goal time is worked out from 8.3 over 10 miles, 1:23:00.
    for (const Key& key : repeated(Tab, 12) + typed("8.25 ") + repeated(ShiftTab, 3) + std::vector{CtrlS})
        platform.pushKey(key);

    EXPECT_THROW(bench.form.runForm(), KeysExhausted);

    const EventRecord saved = bench.recordInFile(1);
    EXPECT_EQ(saved.goalHours, 1);
    EXPECT_EQ(saved.goalMinutes, 23);
    EXPECT_EQ(saved.goalSeconds, 0);
    EXPECT_EQ(test::cellsUtf8(platform, 15, 5, 19), "[1  ] [23] [0 ]");
    EXPECT_EQ(platform.cursorRow(), 15);
    EXPECT_EQ(platform.cursorCol(), 12);

    // The field left without a key and the event saved again: the same
    // record, and nothing unsaved, so Esc leaves at once.
    test::FormBench again;
    again.writeEvents({product::sampleEvent(1, "Harbour Ten", 3, 5, 1990, 10, 'M')});
    again.load();
    EXPECT_TRUE(again.runKeys(repeated(Tab, 12) + typed("8.25 ") + repeated(ShiftTab, 3) + std::vector{CtrlS, Tab, CtrlS, Esc}));
    EXPECT_TRUE(again.recordInFile(1) == saved);
}

// The checks of a refused save round a stored distance of 10.04 in memory,
// but the field still shows 10.04: coming back to it, the edit goes on from
// what it shows, as the participant sees it.
TEST(FormLoop, AfterARefusedSaveAFieldTheChecksChangedStillEditsFromWhatItShows) {
    test::FormBench bench;
    EventRecord stored = product::sampleEvent(1, "Harbour Ten", 3, 5, 1990, 10.04f, 'M');
    stored.goalMinutes = 75;  // refused
    bench.start({stored});
    // Ctrl+S sends the cursor to the goal minutes; back to the distance, its
    // last cell typed over, and the help over the form and closed.
    bench.runKeys(std::vector{CtrlS} + repeated(ShiftTab, 3) + repeated(Right, 4) + typed("9") + std::vector{F1, Esc});
    EXPECT_EQ(test::cellsUtf8(bench.platform, 4, 35, 72), std::string(38, ' '));
    EXPECT_EQ(bench.shown(Field::Distance), "10.09");
}

// A refused save leaves the event as keyed: the loop stores the field's text
// again, so the checks' rounding of the distance and upper-casing of the unit
// do not stay in the event in memory.
TEST(FormLoop, AfterARefusedSaveTheFieldsTextIsStoredAgain) {
    struct Row {
        const char* what;
        std::vector<Key> keys;  // from goal minutes of 75, which the save refuses
        const char* distance;  // as the distance field shows it
        char unit;
    };
    const Row rows[] = {
        {"Ctrl+S in the distance", repeated(ShiftTab, 4) + typed("1.04") + std::vector{CtrlS}, "1.04 ", 'M'},
        {"Ctrl+S in the unit", repeated(ShiftTab, 3) + typed("m") + std::vector{ShiftTab, CtrlS}, "10   ", 'm'},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        test::FormBench bench;
        VirtualPlatform& platform = bench.platform;
        const EventRecord stored = product::sampleEvent(1, "Harbour Ten", 3, 5, 1990, 10, 'M');
        bench.writeEvents({stored});
        bench.load();
        for (const Key& key : repeated(Tab, 10) + typed("75") + row.keys) platform.pushKey(key);

        EXPECT_THROW(bench.form.runForm(), KeysExhausted);

        EXPECT_EQ(test::cellsUtf8(platform, 4, 35, 72), "   Minutes must be less than 60       ");
        EXPECT_EQ(platform.cursorRow(), 15);
        EXPECT_EQ(platform.cursorCol(), 12);
        EXPECT_EQ(bench.recordInFile(1), stored);  // nothing was written

        // The form painted again from memory (the help over it, closed):
        // the distance and the unit as keyed, the minutes kept, and the
        // changes still unsaved.
        test::FormBench again;
        again.writeEvents({stored});
        again.load();
        const std::vector<Key> refused = repeated(Tab, 10) + typed("75") + row.keys;
        EXPECT_TRUE(again.unsavedAfter(refused + std::vector{F1, Esc}));
        again.runKeys(refused + std::vector{F1, Esc});
        EXPECT_EQ(again.shown(Field::Distance), row.distance);
        EXPECT_EQ(again.shown(Field::DistanceUnit), std::string(1, row.unit));
        EXPECT_EQ(again.shown(Field::GoalMinutes), "75");
    }
}

}  // namespace
}  // namespace se

namespace se {
namespace {

using namespace test::keys;

// A value wider than its field is shown running past it ("%1234.5" from the
// goal pace's column, five digits of goal hours over a three-cell field).
// Passing through the field, or saving in it, without keying keeps the
// value: the few characters in the field's cells are not read back into it.
TEST(FormLoop, AValueWiderThanItsFieldIsKeptWhenNoKeyChangesIt) {
    struct Row {
        const char* what;
        std::vector<Key> keys;
    };
    const Row rows[] = {
        {"Tab through every field", repeated(Tab, 20)},
        {"F7 in the goal pace", {Tab, Tab, Tab, Tab, Tab, Tab, Tab, Tab, Tab, Tab, Tab, Tab, F7, Esc}},
        {"Ctrl+S in the goal pace", std::vector<Key>(12, Tab) + std::vector<Key>{CtrlS}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        test::FormBench bench('1', 'c', 'm');  // a cycler in miles
        VirtualPlatform& platform = bench.platform;
        EventRecord e = product::sampleEvent(1, "Long Ride", 3, 5, 1990, 9999, 'M');
        e.goalHours = 12345;
        e.goalPace = 1234.5f;
        bench.writeEvents({e});
        bench.load();
        for (const Key& key : row.keys) platform.pushKey(key);
        EXPECT_THROW(bench.form.runForm(), KeysExhausted);
        EXPECT_EQ(test::cellsUtf8(platform, 15, 27, 33), "%1234.5");

        // Nothing is unsaved: Esc leaves at once. What memory holds is
        // what a save writes.
        test::FormBench again('1', 'c', 'm');
        again.writeEvents({e});
        again.load();
        EXPECT_TRUE(again.runKeys(row.keys + std::vector{Esc}));
        again.runKeys(row.keys + std::vector{CtrlS});
        const EventRecord stored = again.recordInFile(1);
        EXPECT_EQ(stored.goalPace, 1234.5f);
        EXPECT_EQ(stored.goalHours, 12345);
    }
}

}  // namespace
}  // namespace se
