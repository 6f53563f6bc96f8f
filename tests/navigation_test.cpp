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
using test::keys::keys;
using test::keys::repeated;
using test::keys::typed;


const std::string NoNext = "No next event - at bottom of database ";
const std::string NoPrevious = "No previous event - at top of database";

enum class Move { Next, Previous };
enum class Shown { Stored, New };  // the event on the form before the move

struct Case {
    const char* name;
    int events;  // 0, 1, or 3 (Alpha, Bravo, Charlie in date order)
    Shown shown;
    int row;      // the row browsed to (F3 from there for a new event)
    bool edited;  // the shown event holds a change that is not saved
    Move move;
    std::vector<Key> keys;  // answers to the boxes
    // Afterwards:
    std::string boxLine;  // the message box's line on row 13, or none
    std::string name_;    // the name the form shows once the boxes are closed
    bool unsaved_;        // whether the keyed change is still unsaved
    // What F8 shows next: an event's name, or nothing when there is no next
    // event (from the row the form stands on, and whether it shows a new
    // event).
    const char* next_;
};

const Case cases[] = {
    {"next from a stored event", 3, Shown::Stored, 1, false, Move::Next, {}, "", "Bravo", false, "Charlie"},
    {"previous from a stored event", 3, Shown::Stored, 2, false, Move::Previous, {}, "", "Alpha", false, "Bravo"},
    {"next at the latest", 3, Shown::Stored, 3, false, Move::Next, {Esc}, NoNext, "Charlie", false, nullptr},
    {"previous at the earliest", 3, Shown::Stored, 1, false, Move::Previous, {Esc}, NoPrevious, "Alpha", false, "Bravo"},
    {"one event, next", 1, Shown::Stored, 1, false, Move::Next, {Esc}, NoNext, "Alpha", false, nullptr},
    {"one event, previous", 1, Shown::Stored, 1, false, Move::Previous, {Esc}, NoPrevious, "Alpha", false, nullptr},
    {"edited, cancelled", 3, Shown::Stored, 2, true, Move::Next, {Esc}, "", "Edited", true, "Charlie"},
    {"edited, continued", 3, Shown::Stored, 2, true, Move::Next, {Enter}, "", "Charlie", false, nullptr},
    {"edited at the latest, continued: the edit is dropped, no next event", 3, Shown::Stored, 3, true, Move::Next,
     {Enter, Esc}, NoNext, "Charlie", false, nullptr},
    {"new event, previous goes back to the row's event", 3, Shown::New, 2, false, Move::Previous, {}, "", "Bravo",
     false, "Charlie"},
    {"new event, next goes back to the row's event", 3, Shown::New, 2, false, Move::Next, {}, "", "Bravo", false,
     "Charlie"},
    {"keyed new event, continued", 3, Shown::New, 2, true, Move::Previous, {Enter}, "", "Bravo", false, "Charlie"},
    {"keyed new event, cancelled", 3, Shown::New, 2, true, Move::Next, {Esc}, "", "Edited", true, "Bravo"},
    {"no events, next", 0, Shown::New, 1, false, Move::Next, {Esc}, NoNext, "", false, nullptr},
    {"no events, previous", 0, Shown::New, 1, false, Move::Previous, {Esc}, NoPrevious, "", false, nullptr},
    // The empty form is painted under the message, but the keyed values stay
    // in memory, and the form shows them again once it is closed; they no
    // longer count as unsaved.
    {"no events, keyed new event, continued", 0, Shown::New, 1, true, Move::Next, {Enter, Esc}, NoNext, "Edited",
     false, nullptr},
};

// The keys of a case up to its answers: to the row, F3 for a new event, the
// edit, and the move.
std::vector<Key> caseKeys(const Case& c) {
    std::vector<Key> all = repeated(F8, c.row - 1);
    if (c.shown == Shown::New) all.push_back(F3);
    // The name keyed, and the distance: the goal counts as edited.
    if (c.edited) all = keys({all, wipedField(Field::EventName), typed("Edited"), tabsToField(Field::Distance), typed("5")});
    all.push_back(c.move == Move::Next ? F8 : F7);
    return all;
}

TEST(NavigationCases, EveryWayThroughNextAndPrevious) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FormBench run;  // every case on its own file and screen
        std::vector<EventRecord> events = {sampleEvent(1, "Alpha", 1, 1, 1990), sampleEvent(1, "Bravo", 2, 1, 1990),
                                           sampleEvent(1, "Charlie", 3, 1, 1990)};
        events.resize(static_cast<std::size_t>(c.events));
        run.start(events);
        const std::vector<Key> answered = keys({caseKeys(c), c.keys});
        if (!c.boxLine.empty()) {
            // The message, over the form, until Esc closes it.
            std::vector<Key> toBox = answered;
            toBox.pop_back();
            run.runKeys(toBox);
            EXPECT_EQ(run.boxLine(), c.boxLine);
        }
        run.runKeys(answered);
        EXPECT_EQ(run.platform.keysLeft(), 0u) << "a box was not shown";
        EXPECT_EQ(run.shown(Field::EventName), fitText(c.name_, 50));
        EXPECT_EQ(run.unsavedAfter(answered), c.unsaved_);

        // F8 from there, the keyed change given up first when one is left.
        std::vector<Key> next = keys({answered, {F8}});
        if (c.unsaved_) next.push_back(Enter);
        run.runKeys(next);
        if (c.next_ == nullptr) {
            EXPECT_EQ(run.boxLine(), NoNext);
        } else {
            EXPECT_EQ(run.shown(Field::EventName), fitText(c.next_, 50));
        }
        // The file is only read.
        EXPECT_EQ(run.fileBytes(), [&] {
            FormBench fresh;
            fresh.writeEvents(events);
            return fresh.fileBytes();
        }());
    }
}

// F3 on the event of row 4, then F7 without keying anything: row 4 again.
TEST(Navigation, FromANewEventPreviousShowsTheEventShownBeforeNotTheOneAboveIt) {
    FormBench bench;
    std::vector<EventRecord> events;
    for (int day = 1; day <= 6; ++day) events.push_back(sampleEvent(1, "Day " + std::to_string(day), 1, day, 1990));
    bench.start(events);
    bench.runKeys(keys({repeated(F8, 3), {F3, F7}}));
    EXPECT_EQ(bench.shown(Field::EventName), fitText("Day 4", 50));
    bench.runKeys(keys({repeated(F8, 3), {F3, F7, F7}}));
    EXPECT_EQ(bench.shown(Field::EventName), fitText("Day 3", 50));
}

// Events of one date are passed in row order.
TEST(Navigation, NextWalksEventsOfOneDateInFileOrder) {
    FormBench bench;
    bench.start({sampleEvent(1, "Second", 5, 5, 1990), sampleEvent(1, "Earlier", 1, 1, 1990),
                 sampleEvent(1, "Third", 5, 5, 1990)});
    std::vector<std::string> seen;
    for (int steps = 0; steps < 3; ++steps) {
        bench.runKeys(repeated(F8, steps));
        seen.push_back(bench.shown(Field::EventName));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{fitText("Earlier", 50), fitText("Second", 50), fitText("Third", 50)}));
}

}  // namespace
}  // namespace se
