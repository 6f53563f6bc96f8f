// The command keys of the form on the whole program: F7 and F8 between the
// events, Esc with and without unsaved changes, Ctrl+S, F3 and F10, and the
// keys whose work is not part of the form yet.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <utility>
#include <vector>

#include "store_test_support.h"

namespace se {
namespace {

using namespace test::keys;
using test::Place;
using test::readBytes;
using test::RecordingPlatform;
using test::snapshot;

enum class Events { None, Three };

// A runner's product, with an empty events file or with three stored events
// (records 1-3 in date order), run with the keys given until they run out or the program
// ends.
struct FormRun {
    test::TestProduct product;
    std::optional<RecordingPlatform> platform;
    std::map<std::string, std::string> filesBefore;
    std::optional<ProgramOutcome> outcome;

    FormRun(Events events, const std::vector<Key>& keyList) {
        if (events == Events::Three) {
            product.contents.events.push_back(product::sampleEvent(1, "Alpha Run", 1, 10, 1990, 10, 'M'));
            product.contents.events.push_back(product::sampleEvent(1, "Bravo Run", 2, 20, 1990, 5, 'K'));
            product.contents.events.push_back(product::sampleEvent(1, "Charlie Run", 3, 30, 1990, 26.2f, 'M'));
        }
        product::makeProductDirectory(product.dir.path(), product.contents);
        // An empty events file, so that a run that writes nothing leaves
        // every file as it was.
        if (events == Events::None) product::writeEventsFile(product.file("tlxse.db2"), {});
        platform.emplace(product.dir.path());
        filesBefore = snapshot(product.dir.path());
        for (const Key& key : keyList) platform->pushKey(key);
        outcome = test::runScripted(*platform);
    }

    Place last() const { return platform->places.back(); }
    std::string eventName() const { return test::cellsUtf8(*platform, 6, 16, 65); }
    std::string row(int r) const { return test::rowUtf8(*platform, r); }
    std::string cells(int r, int from, int to) const { return test::cellsUtf8(*platform, r, from, to); }
    EventRecord record(int recordNo) const {
        std::string bytes = readBytes(product.file("tlxse.db2"));
        EXPECT_GE(bytes.size(), static_cast<std::size_t>(recordNo) * EventRecordSize);
        bytes.resize(std::max(bytes.size(), static_cast<std::size_t>(recordNo) * EventRecordSize));
        return decodeEventRecord(reinterpret_cast<const std::uint8_t*>(bytes.data()) +
                                 static_cast<std::size_t>(recordNo - 1) * EventRecordSize);
    }
    bool warningShown() const {
        return cells(10, 16, 56).find("W A R N I N G") != std::string::npos &&
               cells(14, 18, 54) == "Changes made to the displayed Special";
    }
    bool filesUnchanged() const { return snapshot(product.dir.path()) == filesBefore; }
};

std::string name(std::string_view text) { return fitText(text, 50); }

const std::string SingleLine = "  Esc-Prev Menu            (Enter, Left, Right, Tab)            (Ctrl+S = Save) ";

TEST(NextAndPrevious, MoveBetweenStoredEventsAndStartAgainAtTheEventName) {
    struct Row {
        const char* what;
        std::vector<Key> keys;
        const char* shown;
    };
    const Row rows[] = {
        {"F8", {F8}, "Bravo Run"},
        {"F8 twice", {F8, F8}, "Charlie Run"},
        {"F8 then F7", {F8, F7}, "Alpha Run"},
        {"F8 from a later field", {Tab, Tab, Tab, Tab, Right, F8}, "Bravo Run"},
        {"F8 twice then F7 from comment line 2", {F8, F8, ShiftTab, ShiftTab, ShiftTab, F7}, "Bravo Run"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        FormRun run(Events::Three, row.keys);
        EXPECT_EQ(run.eventName(), name(row.shown));
        EXPECT_EQ(run.last(), (Place{6, 16}));
        EXPECT_EQ(run.row(25), SingleLine);
        EXPECT_TRUE(run.platform->screen().cursorVisible());
    }
}

TEST(NextAndPrevious, NoEventThereShowsTheBoxThenEditingGoesOnInTheSameCell) {
    FormRun box(Events::Three, {Tab, Right, Right, F7});
    EXPECT_EQ(box.cells(13, 18, 55), "No previous event - at top of database");
    FormRun after(Events::Three, {Tab, Right, Right, F7, Esc});
    EXPECT_EQ(after.row(13), "╠══════════════════════════════════════════════════════════════════════════════║");
    EXPECT_EQ(after.last(), (Place{8, 18}));
    EXPECT_EQ(after.row(25), "  Esc-Prev Menu        (Enter, Left, Right, Up, Down, Tab)      (Ctrl+S = Save) ");
    EXPECT_EQ(after.eventName(), name("Alpha Run"));

    FormRun bottom(Events::Three, {F8, F8, F8});
    EXPECT_EQ(bottom.cells(13, 18, 55), "No next event - at bottom of database ");
    FormRun empty(Events::None, {F8});
    EXPECT_EQ(empty.cells(13, 18, 55), "No next event - at bottom of database ");
    FormRun emptyAfter(Events::None, {Tab, F7, Esc});
    EXPECT_EQ(emptyAfter.eventName(), name(""));
    EXPECT_EQ(emptyAfter.last(), (Place{8, 16}));
}

TEST(NextAndPrevious, UnsavedChangesAskFirst) {
    // Cancel keeps the typing and the cell.
    FormRun ask(Events::Three, keys({typed("ZZ"), {F8}}));
    EXPECT_TRUE(ask.warningShown());
    FormRun cancel(Events::Three, keys({typed("ZZ"), {F8, Esc}}));
    EXPECT_EQ(cancel.eventName(), name("ZZpha Run"));
    EXPECT_EQ(cancel.last(), (Place{6, 18}));
    // The change is still unsaved: Esc asks again.
    FormRun stillUnsaved(Events::Three, keys({typed("ZZ"), {F8, Esc, Esc}}));
    EXPECT_TRUE(stillUnsaved.warningShown());

    // Continue drops the typing: the next event, and back, the stored one.
    FormRun next(Events::Three, keys({typed("ZZ"), {F8, Enter}}));
    EXPECT_EQ(next.eventName(), name("Bravo Run"));
    EXPECT_EQ(next.last(), (Place{6, 16}));
    FormRun back(Events::Three, keys({typed("ZZ"), {F8, Enter, F7}}));
    EXPECT_EQ(back.eventName(), name("Alpha Run"));
    EXPECT_TRUE(back.filesUnchanged());
}

TEST(NextAndPrevious, NewEventWithTypingKeepsTheValuesAfterTheBoxButNoLongerCountsThemUnsaved) {
    FormRun run(Events::None, keys({typed("New"), {F8, Enter}}));
    EXPECT_EQ(run.cells(13, 18, 55), "No next event - at bottom of database ");
    EXPECT_EQ(run.eventName().substr(0, 3), "   ") << "the empty form under the box";

    FormRun after(Events::None, keys({typed("New"), {F8, Enter, Esc}}));
    EXPECT_EQ(after.eventName(), name("New"));
    EXPECT_EQ(after.last(), (Place{6, 19}));

    FormRun leave(Events::None, keys({typed("New"), {F8, Enter, Esc, Esc}}));
    ASSERT_TRUE(leave.outcome.has_value());
    EXPECT_EQ(leave.outcome->status, 0);
    EXPECT_TRUE(leave.filesUnchanged());
}

TEST(NextAndPrevious, TypingDroppedByContinueDoesNotComeBackWithTheField) {
    // On the last event: Continue reads it again from the file and finds no
    // next event. The field shows the stored name, and what is saved is what
    // the form shows.
    FormRun run(Events::Three, keys({{F8, F8}, typed("XX"), {F8, Enter, Esc}}));
    EXPECT_EQ(run.eventName(), name("Charlie Run"));
    EXPECT_EQ(run.last(), (Place{6, 18}));

    FormRun saved(Events::Three, keys({{F8, F8}, typed("XX"), {F8, Enter, Esc, CtrlS}}));
    EXPECT_EQ(saved.eventName(), name("Charlie Run"));
    EXPECT_EQ(saved.record(3).eventName, name("Charlie Run"));

    FormRun tabbed(Events::Three, keys({{F8, F8}, typed("XX"), {F8, Enter, Esc, Tab, CtrlS}}));
    EXPECT_EQ(tabbed.record(3).eventName, name("Charlie Run"));
}

TEST(ResumeEditing, AGoalKeyedBeforeABoxIsStillWorkedOutOnSaving) {
    // Goal pace 9 on the 10-mile event, a Cancel in the warning, then Ctrl+S:
    // the goal time comes from the pace, 1 h 30 min.
    FormRun run(Events::Three, keys({repeated(Tab, 12), typed("  9.0"), {F7, Esc, CtrlS}}));
    EventRecord saved = run.record(1);
    EXPECT_EQ(saved.goalPace, 9.0f);
    EXPECT_EQ(saved.goalHours, 1);
    EXPECT_EQ(saved.goalMinutes, 30);
    EXPECT_EQ(saved.goalSeconds, 0);
}

TEST(ResumeEditing, AfterABoxTypingGoesOnFromTheTextAsTyped) {
    // "1" keyed into the month of a new event, F10 refused, Esc: the month
    // shows "1 " as typed, not the "01" of the repaint, and the cursor is in
    // its second cell. A "2" then makes it 12, on the screen and in the file.
    const std::vector<Key> toMonth = keys({typed("Race"), repeated(Tab, 4)});
    FormRun shown(Events::None, keys({toMonth, typed("1"), {F10, Esc}}));
    EXPECT_EQ(shown.cells(12, 15, 16), "1 ");
    EXPECT_EQ(shown.last(), (Place{12, 16}));

    FormRun saved(Events::None,
                  keys({toMonth, typed("1"), {F10, Esc}, typed("2152027"), typed("5"), {Tab}, typed("K"), {CtrlS}}));
    EXPECT_EQ(saved.cells(12, 15, 16), "12");
    EXPECT_EQ(saved.record(1).month, 12);

    // The same after a warning: "7" into the blank goal pace, F7 and Cancel,
    // then "5": the pace is 75.
    FormRun pace(Events::None, keys({repeated(Tab, 12), typed("7"), {F7, Esc}, typed("5"), {Tab, F7, Esc}}));
    EXPECT_EQ(pace.cells(15, 27, 31), " 75.0");
}

TEST(LeaveForm, EscWithUnsavedChangesAsks) {
    FormRun ask(Events::Three, keys({{Tab}, typed("Hilly"), {Esc}}));
    EXPECT_FALSE(ask.outcome.has_value());
    EXPECT_TRUE(ask.warningShown());

    // Cancel: the form again with the typing, the cursor in its cell, and
    // typing goes on there.
    FormRun cancel(Events::Three, keys({{Tab}, typed("Hilly"), {Esc, Esc}, typed("!")}));
    EXPECT_FALSE(cancel.outcome.has_value());
    EXPECT_EQ(cancel.cells(8, 16, 75), fitText("Hilly!", 60));
    EXPECT_EQ(cancel.eventName(), name("Alpha Run"));
    EXPECT_EQ(cancel.last(), (Place{8, 22}));
    EXPECT_EQ(cancel.row(1).substr(0, 9), " F1-Help ");

    // Continue: the program ends and no file is written.
    FormRun leave(Events::Three, keys({{Tab}, typed("Hilly"), {Esc, Enter}}));
    ASSERT_TRUE(leave.outcome.has_value());
    EXPECT_EQ(leave.outcome->status, 0);
    EXPECT_TRUE(leave.filesUnchanged());
}

TEST(SaveCommand, BlankNameIsRefusedWithTheMessageAndTheCursorOnTheEventName) {
    FormRun run(Events::None, {Tab, Tab, Right, CtrlS});
    EXPECT_EQ(run.cells(4, 35, 72), "   Event Name cannot be blank         ");
    EXPECT_EQ(run.platform->beeps(), 1);
    EXPECT_EQ(run.last(), (Place{6, 16}));
    EXPECT_TRUE(run.filesUnchanged());

    FormRun next(Events::None, {Tab, Tab, Right, CtrlS, Right});
    EXPECT_EQ(next.cells(4, 35, 72), std::string(38, ' '));
    EXPECT_EQ(next.last(), (Place{6, 17}));

    // A refused date sends the cursor to the month.
    FormRun date(Events::None, keys({typed("Race"), {Tab, CtrlS}}));
    EXPECT_EQ(date.cells(4, 35, 72), "   Date is invalid                    ");
    EXPECT_EQ(date.last(), (Place{12, 15}));
    EXPECT_EQ(date.eventName(), name("Race"));
}

TEST(SaveCommand, SavingInTheMiddleOfCommentLine3StaysOnThatLine) {
    FormRun run(Events::Three, keys({{ShiftTab, ShiftTab}, repeated(Right, 5), typed("Hill"), {CtrlS}}));
    EXPECT_EQ(run.platform->pauses(), std::vector<int>{3});
    EXPECT_EQ(run.record(1).comment3, fitText("     Hill", 60));
    EXPECT_EQ(run.cells(22, 16, 75), fitText("     Hill", 60));
    EXPECT_EQ(run.last(), (Place{22, 16}));
    EXPECT_EQ(run.row(25), "  Esc-Prev Menu        (Enter, Left, Right, Up, Down, Tab)      (Ctrl+S = Save) ");

    // Saved: Esc leaves without asking.
    FormRun leave(Events::Three, keys({{ShiftTab, ShiftTab}, typed("Hill"), {CtrlS, Esc}}));
    ASSERT_TRUE(leave.outcome.has_value());
    EXPECT_EQ(leave.outcome->status, 0);
}

// A refused save stores back only what a key changed: the text of a field
// the cursor merely stands in shows its member rounded (a pace in one
// decimal, or "%" and the first digits of one too large for the field), and
// storing that would change the event unasked.
TEST(SaveCommand, ARefusedSaveLeavesAFieldNoKeyChangedAsStored) {
    for (const float pace : {8.015267f, 599400.0f}) {
        SCOPED_TRACE("goal pace " + std::to_string(pace));
        test::TestProduct product;
        EventRecord stored = product::sampleEvent(1, "Pace Run", 1, 10, 1990, 10, 'x');  // a unit no save takes
        stored.goalPace = pace;
        product.contents.events.push_back(stored);
        product.make();
        // Tab to the goal pace, Ctrl+S (refused: the unit), "M" into the
        // unit the cursor was sent to, Ctrl+S, Esc.
        for (Key key : keys({repeated(Tab, 12), {CtrlS}, typed("M"), {CtrlS, Esc}})) product.platform->pushKey(key);
        const std::optional<ProgramOutcome> outcome = test::runScripted(*product.platform);
        ASSERT_TRUE(outcome.has_value());
        EXPECT_EQ(outcome->status, 0);
        const std::string bytes = readBytes(product.file("tlxse.db2"));
        ASSERT_EQ(bytes.size(), EventRecordSize);
        const EventRecord saved = decodeEventRecord(reinterpret_cast<const std::uint8_t*>(bytes.data()));
        EXPECT_EQ(saved.distanceUnit, 'M');
        EXPECT_EQ(saved.goalPace, pace);
    }
}

TEST(NewEventCommand, F3AsksAboutUnsavedChanges) {
    FormRun plain(Events::Three, {Tab, Tab, Right, F3});
    EXPECT_EQ(plain.eventName(), name(""));
    EXPECT_EQ(plain.cells(8, 16, 75), std::string(60, ' '));
    EXPECT_EQ(plain.last(), (Place{6, 16}));

    FormRun ask(Events::Three, keys({typed("ZZ"), {F3}}));
    EXPECT_TRUE(ask.warningShown());
    FormRun cancel(Events::Three, keys({typed("ZZ"), {F3, Esc}}));
    EXPECT_EQ(cancel.eventName(), name("ZZpha Run"));
    EXPECT_EQ(cancel.last(), (Place{6, 18}));
    FormRun go(Events::Three, keys({typed("ZZ"), {F3, Enter}}));
    EXPECT_EQ(go.eventName(), name(""));
    EXPECT_EQ(go.last(), (Place{6, 16}));
    EXPECT_TRUE(go.filesUnchanged());
}

TEST(DeleteCommand, F10OnANewEventIsRefusedAndTheTypingStays) {
    FormRun box(Events::None, keys({typed("Fresh"), {Tab}, typed("Info"), {F10}}));
    EXPECT_EQ(box.cells(13, 18, 55), "The displayed Special Event is being  ");
    EXPECT_EQ(box.cells(16, 18, 25), "be used.");

    FormRun after(Events::None, keys({typed("Fresh"), {Tab}, typed("Info"), {F10, Esc}, typed("s")}));
    EXPECT_EQ(after.eventName(), name("Fresh"));
    EXPECT_EQ(after.cells(8, 16, 75), fitText("Infos", 60));
    EXPECT_EQ(after.last(), (Place{8, 21}));
    EXPECT_TRUE(after.filesUnchanged());
    // Still unsaved: Esc asks.
    FormRun leave(Events::None, keys({typed("Fresh"), {F10, Esc, Esc}}));
    EXPECT_TRUE(leave.warningShown());
}

TEST(DeleteCommand, F10ConfirmedShowsABlankFormWithTheCursorOnTheEventName) {
    FormRun cancel(Events::Three, {Tab, F10, Esc});
    EXPECT_EQ(cancel.eventName(), name("Alpha Run"));
    EXPECT_EQ(cancel.last(), (Place{8, 16}));

    FormRun run(Events::Three, {Tab, F10, Enter});
    EXPECT_EQ(run.eventName(), name(""));
    EXPECT_EQ(run.last(), (Place{6, 16}));
    EXPECT_EQ(run.record(1).status, 'd');
}

}  // namespace
}  // namespace se
