// F8 Next and F7 Previous through the index: every way out of them, from a
// stored and from a new event, with and without unsaved changes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store_test_support.h"

namespace se {
namespace {

using namespace test::keys;

using product::sampleEvent;
using test::cellsUtf8;
using test::FormBench;
using test::tabsToField;
using test::wipedField;


const std::string NoNext = "No next event - at bottom of database ";
const std::string NoPrevious = "No previous event - at top of database";

enum class Move { Next, Previous };

struct Case {
    const char* name;
    int events;  // 0, 1, or 3 (Alpha, Bravo, Charlie in date order)
    FormMode mode;
    int row;
    bool edited;  // the shown event holds a change that is not saved
    Move move;
    std::vector<Key> keys;  // answers to the boxes
    // Afterwards:
    int row_;
    FormMode mode_;
    Navigation outcome;
    std::string boxLine;  // the message box's line on row 13, or none
    std::string name_;    // the name of the event in memory
};

const Case cases[] = {
    {"next from a stored event", 3, FormMode::Stored, 1, false, Move::Next, {}, 2, FormMode::Stored, Navigation::Moved, "", "Bravo"},
    {"previous from a stored event", 3, FormMode::Stored, 2, false, Move::Previous, {}, 1, FormMode::Stored, Navigation::Moved, "", "Alpha"},
    {"next at the latest", 3, FormMode::Stored, 3, false, Move::Next, {Esc}, 3, FormMode::Stored, Navigation::Stayed, NoNext, "Charlie"},
    {"previous at the earliest", 3, FormMode::Stored, 1, false, Move::Previous, {Esc}, 1, FormMode::Stored, Navigation::Stayed, NoPrevious,
     "Alpha"},
    {"one event, next", 1, FormMode::Stored, 1, false, Move::Next, {Esc}, 1, FormMode::Stored, Navigation::Stayed, NoNext, "Alpha"},
    {"one event, previous", 1, FormMode::Stored, 1, false, Move::Previous, {Esc}, 1, FormMode::Stored, Navigation::Stayed, NoPrevious,
     "Alpha"},
    {"edited, cancelled", 3, FormMode::Stored, 2, true, Move::Next, {Esc}, 2, FormMode::Stored, Navigation::Stayed, "", "Edited"},
    {"edited, continued", 3, FormMode::Stored, 2, true, Move::Next, {Enter}, 3, FormMode::Stored, Navigation::Moved, "", "Charlie"},
    {"edited at the latest, continued: the edit is dropped, no next event", 3, FormMode::Stored, 3, true, Move::Next,
     {Enter, Esc}, 3, FormMode::Stored, Navigation::Reverted, NoNext, "Charlie"},
    {"new event, previous goes back to the row's event", 3, FormMode::New, 2, false, Move::Previous, {}, 2, FormMode::Stored,
     Navigation::Moved, "", "Bravo"},
    {"new event, next goes back to the row's event", 3, FormMode::New, 2, false, Move::Next, {}, 2, FormMode::Stored, Navigation::Moved, "",
     "Bravo"},
    {"keyed new event, continued", 3, FormMode::New, 2, true, Move::Previous, {Enter}, 2, FormMode::Stored, Navigation::Moved, "", "Bravo"},
    {"keyed new event, cancelled", 3, FormMode::New, 2, true, Move::Next, {Esc}, 2, FormMode::New, Navigation::Stayed, "", "Edited"},
    {"no events, next", 0, FormMode::New, 1, false, Move::Next, {Esc}, 1, FormMode::New, Navigation::Stayed, NoNext, ""},
    {"no events, previous", 0, FormMode::New, 1, false, Move::Previous, {Esc}, 1, FormMode::New, Navigation::Stayed, NoPrevious, ""},
    // The empty form is painted, but the keyed values stay in memory, for
    // the form loop to show again.
    {"no events, keyed new event, continued", 0, FormMode::New, 1, true, Move::Next, {Enter, Esc}, 1, FormMode::New, Navigation::Stayed, NoNext,
     "Edited"},
};

struct NavigationRun : FormBench {
    explicit NavigationRun(const Case& c) {
        std::vector<EventRecord> events = {sampleEvent(1, "Alpha", 1, 1, 1990), sampleEvent(1, "Bravo", 2, 1, 1990),
                                           sampleEvent(1, "Charlie", 3, 1, 1990)};
        events.resize(static_cast<std::size_t>(c.events));
        writeEvents(events);
        load();
        store.moveToRow(c.row);  // a stored event of the row, read by the paint
        if (c.mode == FormMode::New) store.beginNewEvent();
        form.showCurrentEvent();
        // The name keyed, and the distance: the goal counts as edited.
        if (c.edited) runKeys(keys({wipedField(Field::EventName), typed("Edited"), tabsToField(Field::Distance), typed("5")}));
        for (Key key : c.keys) platform.pushKey(key);
    }
};

struct NavigationTest : ::testing::Test, FormBench {};

TEST(NavigationCases, EveryWayThroughNextAndPrevious) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NavigationRun run(c);  // every case on its own file and screen
        const Navigation outcome = c.move == Move::Next ? run.form.showNextEvent() : run.form.showPreviousEvent();
        const FormState& form = run.form.state();
        EXPECT_EQ(run.platform.keysLeft(), 0u) << "a box was not shown";
        EXPECT_EQ(run.store.currentRow(), c.row_);
        EXPECT_EQ(run.store.formMode(), c.mode_);
        EXPECT_EQ(outcome, c.outcome);
        EXPECT_EQ(run.event().eventName.trimmed(), c.name_);
        const bool cancelled = c.edited && c.keys.front() == Esc;
        EXPECT_EQ(form.unsavedChanges, cancelled);
        EXPECT_EQ(form.goalEdited, cancelled);
        if (!c.boxLine.empty()) {
            EXPECT_EQ(cellsUtf8(run.platform, 13, 18, 55), c.boxLine);
        } else if (c.outcome == Navigation::Moved) {
            EXPECT_EQ(cellsUtf8(run.platform, 6, 16, 65), fitText(c.name_, 50)) << "the event is not shown";
        }
    }
}

// F3 on the event of row 4, then F7 without keying anything: row 4 again.
TEST_F(NavigationTest, FromANewEventPreviousShowsTheEventShownBeforeNotTheOneAboveIt) {
    std::vector<EventRecord> events;
    for (int day = 1; day <= 6; ++day) events.push_back(sampleEvent(1, "Day " + std::to_string(day), 1, day, 1990));
    writeEvents(events);
    load();
    store.moveToRow(4);
    store.beginNewEvent();
    form.showPreviousEvent();
    EXPECT_EQ(store.currentRow(), 4);
    EXPECT_EQ(event().eventName.trimmed(), "Day 4");
    form.showPreviousEvent();
    EXPECT_EQ(event().eventName.trimmed(), "Day 3");
}

// Events of one date are passed in row order.
TEST_F(NavigationTest, NextWalksEventsOfOneDateInFileOrder) {
    start({sampleEvent(1, "Second", 5, 5, 1990), sampleEvent(1, "Earlier", 1, 1, 1990),
           sampleEvent(1, "Third", 5, 5, 1990)});
    std::vector<std::string> seen = {std::string(event().eventName.trimmed())};
    for (int i = 0; i < 2; ++i) {
        form.showNextEvent();
        seen.emplace_back(event().eventName.trimmed());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"Earlier", "Second", "Third"}));
}

}  // namespace
}  // namespace se
