// F8 Next and F7 Previous through the index: every way out of them, from a
// stored and from a new event, with and without unsaved changes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen/main_screen.h"
#include "store/navigation.h"
#include "store_test_support.h"

namespace se {
namespace {

using namespace test::keys;

using product::sampleEvent;
using test::cellsUtf8;
using test::StoreFixture;


const std::string NoNext = "No next event - at bottom of database ";
const std::string NoPrevious = "No previous event - at top of database";

enum class Move { Next, Previous };

struct Case {
    const char* name;
    int events;  // 0, 1, or 3 (Alpha, Bravo, Charlie in date order)
    std::int16_t mode;
    std::int16_t row;
    bool edited;  // the shown event holds a change that is not saved
    Move move;
    std::vector<Key> keys;  // answers to the boxes
    // Afterwards:
    std::int16_t row_;
    std::int16_t mode_;
    char proceed;
    std::string boxLine;  // the message box's line on row 13, or none
    std::string name_;    // the name of the event in memory
};

const Case cases[] = {
    {"next from a stored event", 3, ModeStored, 1, false, Move::Next, {}, 2, ModeStored, Yes, "", "Bravo"},
    {"previous from a stored event", 3, ModeStored, 2, false, Move::Previous, {}, 1, ModeStored, Yes, "", "Alpha"},
    {"next at the latest", 3, ModeStored, 3, false, Move::Next, {Esc}, 3, ModeStored, No, NoNext, "Charlie"},
    {"previous at the earliest", 3, ModeStored, 1, false, Move::Previous, {Esc}, 1, ModeStored, No, NoPrevious,
     "Alpha"},
    {"one event, next", 1, ModeStored, 1, false, Move::Next, {Esc}, 1, ModeStored, No, NoNext, "Alpha"},
    {"one event, previous", 1, ModeStored, 1, false, Move::Previous, {Esc}, 1, ModeStored, No, NoPrevious,
     "Alpha"},
    {"edited, cancelled", 3, ModeStored, 2, true, Move::Next, {Esc}, 2, ModeStored, No, "", "Edited"},
    {"edited, continued", 3, ModeStored, 2, true, Move::Next, {Enter}, 3, ModeStored, Yes, "", "Charlie"},
    {"edited at the latest, continued: the edit is dropped, no next event", 3, ModeStored, 3, true, Move::Next,
     {Enter, Esc}, 3, ModeStored, No, NoNext, "Charlie"},
    {"new event, previous goes back to the row's event", 3, ModeNew, 2, false, Move::Previous, {}, 2, ModeStored,
     Yes, "", "Bravo"},
    {"new event, next goes back to the row's event", 3, ModeNew, 2, false, Move::Next, {}, 2, ModeStored, Yes, "",
     "Bravo"},
    {"keyed new event, continued", 3, ModeNew, 2, true, Move::Previous, {Enter}, 2, ModeStored, Yes, "", "Bravo"},
    {"keyed new event, cancelled", 3, ModeNew, 2, true, Move::Next, {Esc}, 2, ModeNew, No, "", "Edited"},
    {"no events, next", 0, ModeNew, 1, false, Move::Next, {Esc}, 1, ModeNew, No, NoNext, ""},
    {"no events, previous", 0, ModeNew, 1, false, Move::Previous, {Esc}, 1, ModeNew, No, NoPrevious, ""},
    // The empty form is painted, but the keyed values stay in memory, for
    // the form loop to show again.
    {"no events, keyed new event, continued", 0, ModeNew, 1, true, Move::Next, {Enter, Esc}, 1, ModeNew, No, NoNext,
     "Edited"},
};

struct NavigationRun : StoreFixture {
    explicit NavigationRun(const Case& c) { setUp(c); }
    void setUp(const Case& c) {
        std::vector<EventRecord> events = {sampleEvent(1, "Alpha", 1, 1, 1990), sampleEvent(1, "Bravo", 2, 1, 1990),
                                           sampleEvent(1, "Charlie", 3, 1, 1990)};
        events.resize(static_cast<std::size_t>(c.events));
        writeEvents(events);
        load();
        state.form.currentRow = c.row;
        if (c.mode == ModeStored) paintMainScreen(state);  // reads the row's event
        state.form.formMode = c.mode;
        if (c.mode == ModeNew) {
            clearEventRecord(state);
            paintMainScreen(state);
        }
        if (c.edited) {
            state.currentEvent.eventName = "Edited";
            state.form.unsavedChanges = Yes;
            state.form.goalEdited = Yes;
        }
        for (Key key : c.keys) platform.pushKey(key);
    }
};

struct Navigation : ::testing::Test, StoreFixture {};

TEST(NavigationCases, EveryWayThroughNextAndPrevious) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NavigationRun run(c);  // every case on its own file and screen
        if (c.move == Move::Next) {
            showNextEvent(run.state);
        } else {
            showPreviousEvent(run.state);
        }
        const FormState& form = run.state.form;
        EXPECT_EQ(run.platform.keysLeft(), 0u) << "a box was not shown";
        EXPECT_EQ(form.currentRow, c.row_);
        EXPECT_EQ(form.formMode, c.mode_);
        EXPECT_EQ(form.proceedFlag, c.proceed);
        EXPECT_EQ(run.state.currentEvent.eventName.trimmed(), c.name_);
        const bool cancelled = c.edited && c.keys.front() == Esc;
        EXPECT_EQ(form.unsavedChanges, cancelled ? Yes : No);
        EXPECT_EQ(form.goalEdited, cancelled ? Yes : No);
        if (!c.boxLine.empty()) {
            EXPECT_EQ(cellsUtf8(run.platform, 13, 18, 55), c.boxLine);
        } else if (c.proceed == Yes) {
            EXPECT_EQ(cellsUtf8(run.platform, 6, 16, 65), fitText(c.name_, 50)) << "the event is not shown";
        }
    }
}

// F3 on the event of row 4, then F7 without keying anything: row 4 again.
TEST_F(Navigation, FromANewEventPreviousShowsTheEventShownBeforeNotTheOneAboveIt) {
    std::vector<EventRecord> events;
    for (int day = 1; day <= 6; ++day) events.push_back(sampleEvent(1, "Day " + std::to_string(day), 1, day, 1990));
    writeEvents(events);
    load();
    state.form.currentRow = 4;
    state.form.formMode = ModeNew;
    clearEventRecord(state);
    showPreviousEvent(state);
    EXPECT_EQ(state.form.currentRow, 4);
    EXPECT_EQ(state.currentEvent.eventName.trimmed(), "Day 4");
    showPreviousEvent(state);
    EXPECT_EQ(state.currentEvent.eventName.trimmed(), "Day 3");
}

// Events of one date are passed in row order.
TEST_F(Navigation, NextWalksEventsOfOneDateInFileOrder) {
    writeEvents({sampleEvent(1, "Second", 5, 5, 1990), sampleEvent(1, "Earlier", 1, 1, 1990),
                 sampleEvent(1, "Third", 5, 5, 1990)});
    load();
    paintMainScreen(state);
    std::vector<std::string> seen = {std::string(state.currentEvent.eventName.trimmed())};
    for (int i = 0; i < 2; ++i) {
        showNextEvent(state);
        seen.emplace_back(state.currentEvent.eventName.trimmed());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"Earlier", "Second", "Third"}));
}

}  // namespace
}  // namespace se
