// Ctrl+S save, F3 new event and F10 delete against a real events file: what
// reaches the file, byte for byte, and what the index and form show after.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "screen/colour_scheme.h"
#include "store_test_support.h"

namespace se {
namespace {

using namespace test::keys;

using product::sampleEvent;
using test::cellsUtf8;
using test::rowUtf8;
using test::tabsToField;
using test::typedNewEvent;
using test::validEvent;
using test::wipedField;


// Notes, when the " Saving " notice pauses, what the file and row 25 hold.
class PausePeekingPlatform : public VirtualPlatform {
public:
    using VirtualPlatform::VirtualPlatform;
    void pauseSeconds(int seconds) override {
        std::error_code ignored;
        fileSizeAtPause = std::filesystem::file_size(pathOf("tlxse.db2"), ignored);
        rowAtPause = screen().rowText(25);
        for (int col = 1; col <= ScreenCols; ++col) cellsAtPause.push_back(screen().at(25, col));
        cursorShownAtPause = screen().cursorVisible();
        VirtualPlatform::pauseSeconds(seconds);
    }
    std::uintmax_t fileSizeAtPause = 0;
    std::string rowAtPause;
    std::vector<Cell> cellsAtPause;  // row 25's
    bool cursorShownAtPause = true;
};

// The bench with the peeking platform as a fixture: the tests reach store, form and platform as
// their own members.
struct Commands : ::testing::Test, test::FormBenchOn<PausePeekingPlatform> {
    std::string shownName() { return cellsUtf8(platform, 6, 16, 65); }
};

// The keys run on a file of its own holding the events, for keys that write:
// what they leave on the screen and in the file.
std::unique_ptr<test::FormBench> runOnOwnFile(const std::vector<EventRecord>& events, const std::vector<Key>& keyList) {
    auto run = std::make_unique<test::FormBench>();
    run->start(events);
    run->runKeys(keyList);
    return run;
}

// Whether Esc after the keys asks about unsaved changes, on a file of its own.
bool asksBeforeLeaving(const std::vector<EventRecord>& events, const std::vector<Key>& keyList) {
    test::FormBench run;
    run.start(events);
    std::vector<Key> all = keyList;
    all.push_back(Esc);
    const bool left = run.runKeys(all);
    return !left && cellsUtf8(run.platform, 14, 18, 54) == "Changes made to the displayed Special";
}

// 35 + 8 + 37 characters fill the 80 columns of the row.
const std::string SavingRow = std::string(35, ' ') + " Saving " + std::string(37, ' ');

TEST_F(Commands, SavingANewEventAppendsOneRecordAndShowsItFromTheFile) {
    start({sampleEvent(2, "Someone else's", 6, 1, 1990), validEvent("Stored", 3, 1, 1990)});
    const std::string before = fileBytes();
    // Saved, and nothing is unsaved afterwards: Esc leaves at once.
    EXPECT_TRUE(runKeys(keys({typedNewEvent("Typed name", "04011990"), {CtrlS, Esc}})));

    const std::string after = fileBytes();
    ASSERT_EQ(after.size(), 3 * EventRecordSize);
    EXPECT_EQ(after.substr(0, before.size()), before);
    const EventRecord written = recordInFile(3);
    EXPECT_EQ(written.status, 'a');
    EXPECT_EQ(written.participantNo, 1);
    EXPECT_EQ(written.eventName.trimmed(), "Typed name");
    EXPECT_FLOAT_EQ(written.actualPace, 6.0f);  // computed before the write: 60 minutes over 10 miles

    // The notice showed over a record already on the device.
    EXPECT_EQ(platform.fileSizeAtPause, 3 * EventRecordSize);
    EXPECT_EQ(platform.rowAtPause, SavingRow);
    EXPECT_FALSE(platform.cursorShownAtPause);
    EXPECT_EQ(platform.pauses(), (std::vector<int>{3}));
    ASSERT_EQ(platform.cellsAtPause.size(), 80u);
    for (int col = 1; col <= 80; ++col) {
        const Cell& cell = platform.cellsAtPause[static_cast<std::size_t>(col - 1)];
        const bool word = col >= 36 && col <= 43;
        EXPECT_EQ(cell.fg, word ? 16 : 0) << "column " << col;
        EXPECT_EQ(cell.bg, 7) << "column " << col;
    }

    EXPECT_TRUE(store.eventsSaved());
    EXPECT_EQ(store.index().row(2).recordNo, 3);
    EXPECT_EQ(newEventRecordNo(), 4);
    // Shown as read back from the file, its worked-out pace with it.
    EXPECT_EQ(shownName(), fitText("Typed name", 50));
    EXPECT_EQ(cellsUtf8(platform, 15, 67, 71), "  6.0");
}

// Ctrl+S does not skip an event without changes. The stored pace of 0 becomes 6 although no field
// was typed in, and the file keeps its length because the record is overwritten in place.
TEST_F(Commands, SavingAnUnchangedStoredEventStillChecksComputesAndWritesIt) {
    start({validEvent("Stored", 3, 1, 1990)});
    ASSERT_FLOAT_EQ(recordInFile(1).actualPace, 0.0f);
    runKeys({CtrlS});
    EXPECT_EQ(std::filesystem::file_size(eventsPath()), EventRecordSize);
    EXPECT_FLOAT_EQ(recordInFile(1).actualPace, 6.0f);
    EXPECT_EQ(platform.pauses().size(), 1u);
    EXPECT_TRUE(store.eventsSaved());
}

// The goal pace is worked out from the goal time only when the distance, the
// unit or a goal field was changed since the event was shown.
TEST_F(Commands, SavingWorksTheGoalOutOnlyAfterTheGoalWasEdited) {
    EventRecord stored = validEvent("Stored", 3, 1, 1990);  // 10 miles
    stored.goalHours = 1;
    start({stored});
    runKeys({CtrlS});
    EXPECT_FLOAT_EQ(recordInFile(1).goalPace, 0.0f);

    runKeys(keys({tabsToField(Field::GoalHours), typed("1"), {CtrlS}}));  // the goal hours typed again
    EXPECT_FLOAT_EQ(recordInFile(1).goalPace, 6.0f);  // 60 minutes over 10 miles
}

// The event's new, later date moves it down; currentRow follows it.
TEST_F(Commands, SavingAStoredEventWithANewDateMovesItsRowAndCurrentRowFollows) {
    const std::vector<EventRecord> events = {sampleEvent(3, "Not mine", 1, 1, 1990), validEvent("A", 1, 1, 1990),
                                             validEvent("B", 2, 1, 1990), validEvent("C", 3, 1, 1990),
                                             validEvent("D", 5, 1, 1990)};
    start(events);
    const std::string before = fileBytes();
    const std::vector<Key> moved = keys({{F8}, tabsToField(Field::Month), typed("04"), {CtrlS}});  // B is now in April
    runKeys(moved);

    const std::string after = fileBytes();
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(withoutRecord(after, 3), withoutRecord(before, 3));
    EXPECT_EQ(recordInFile(3).month, 4);
    EXPECT_EQ(namesInRowOrder(), (std::vector<std::string>{"A", "C", "B", "D"}));
    EXPECT_EQ(shownName(), fitText("B", 50));

    // F8 goes on from B's new row.
    EXPECT_EQ(runOnOwnFile(events, keys({moved, {F8}}))->shown(Field::EventName), fitText("D", 50));
}

TEST_F(Commands, ANewEventDatedLikeAnExistingOneIsPlacedAfterIt) {
    start({validEvent("Earlier", 1, 1, 1990), validEvent("Existing", 5, 5, 1990), validEvent("Later", 9, 9, 1990)});
    runKeys(keys({typedNewEvent("Newcomer", "05051990"), {CtrlS, F7}}));
    EXPECT_EQ(namesInRowOrder(), (std::vector<std::string>{"Earlier", "Existing", "Newcomer", "Later"}));
    // F7 goes on from the saved event's row.
    EXPECT_EQ(shownName(), fitText("Existing", 50));
}

TEST_F(Commands, ARefusedCheckWritesNothing) {
    start({validEvent("Stored", 3, 1, 1990)});
    const std::string before = fileBytes();
    const std::vector<Key> refused = keys({{F3}, tabsToField(Field::Month), typed("13"), {CtrlS}});
    runKeys(refused);
    // The name is blank: that check comes first, and the cursor goes there.
    EXPECT_EQ(platform.cursorRow(), 6);
    EXPECT_EQ(platform.cursorCol(), 16);
    EXPECT_EQ(cellsUtf8(platform, 4, 35, 72), "   Event Name cannot be blank         ");
    EXPECT_EQ(platform.beeps(), 1);
    EXPECT_EQ(fileBytes(), before);
    EXPECT_FALSE(store.eventsSaved());
    EXPECT_TRUE(platform.pauses().empty());
    EXPECT_EQ(shown(Field::Month), "13");  // the keyed value stays
    // Still a new event: F10 refuses to delete it.
    runKeys(keys({refused, {F10}}));
    EXPECT_EQ(boxLine(), "The displayed Special Event is being  ");
}

TEST_F(Commands, TheFiftiethEventFillsTheIndexAndTheNextNewEventIsRefused) {
    std::vector<EventRecord> events;
    for (int i = 0; i < MaxEvents - 1; ++i) events.push_back(validEvent("E", 1, 1 + i % 28, 1990 + i / 28));
    start(events);
    // Saved, the fiftieth is shown, in the last row: F8 finds no next event.
    const std::vector<Key> fiftieth = keys({typedNewEvent("Fiftieth", "12311999"), {CtrlS}});
    runKeys(keys({fiftieth, {F8}}));
    EXPECT_EQ(newEventRecordNo(), std::nullopt);
    EXPECT_EQ(boxLine(), "No next event - at bottom of database ");

    // Edited, then F3: continue in the warning, and the message says why no
    // new event is begun.
    const std::vector<Key> edited = keys({{Esc}, tabsToField(Field::Comment1, Field::ActualHours), typed("edited"), {F3, Enter}});
    const auto refused = runOnOwnFile(events, keys({fiftieth, {F8}, edited}));
    EXPECT_EQ(refused->platform.keysLeft(), 0u);
    EXPECT_EQ(refused->boxLine(13), "The Special Event database is full.   ");
    EXPECT_EQ(refused->boxLine(16), "you can add a new event.              ");
    // Closed, the stored event is on the form as edited, still unsaved.
    const auto closed = runOnOwnFile(events, keys({fiftieth, {F8}, edited, {Esc}}));
    EXPECT_EQ(closed->shown(Field::EventName), fitText("Fiftieth", 50));
    EXPECT_EQ(closed->shown(Field::Comment1).substr(0, 6), "edited");
    EXPECT_TRUE(asksBeforeLeaving(events, keys({fiftieth, {F8}, edited, {Esc}})));
}

TEST_F(Commands, NewEventAsksFirstWhenTheShownEventHasUnsavedChanges) {
    start({validEvent("A", 1, 1, 1990), validEvent("B", 2, 1, 1990)});
    // The distance typed again: the goal counts as edited.
    const std::vector<Key> edited = keys({{F8}, typed("B edited"), tabsToField(Field::Distance), typed("1")});

    // Cancel: the edited event stays, unsaved.
    runKeys(keys({edited, {F3, Esc}}));
    EXPECT_EQ(platform.keysLeft(), 0u);
    EXPECT_EQ(shownName(), fitText("B edited", 50));
    EXPECT_TRUE(unsavedAfter(keys({edited, {F3, Esc}})));

    // Continue: a blank new event, nothing unsaved, and F8 leads back to B.
    runKeys(keys({edited, {F3, Enter}}));
    EXPECT_EQ(platform.keysLeft(), 0u);
    EXPECT_EQ(shownName(), blanks(50));
    EXPECT_FALSE(unsavedAfter(keys({edited, {F3, Enter}})));
    runKeys(keys({edited, {F3, Enter, F8}}));
    EXPECT_EQ(shownName(), fitText("B", 50));
    EXPECT_EQ(recordInFile(2).eventName.trimmed(), "B");  // nothing was written
}

struct DeleteCase {
    const char* name;
    int events;             // of A, B, C in date order
    int row;                // the row deleted
    // From a blank new event F8 shows the current row itself, not the one after it: C has moved up
    // into row 2, or B still stands there.
    const char* nextShows;  // what F8 then shows, or nothing when it finds no event
};

TEST(DeleteCases, TheRecordIsMarkedInPlaceAndTheFormLeadsOnToTheRightEvent) {
    const DeleteCase cases[] = {
        {"the middle of three", 3, 2, "C"},
        {"the latest of three", 3, 3, "B"},
        {"the only event", 1, 1, nullptr},
    };
    for (const DeleteCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<EventRecord> events = {sampleEvent(2, "Not mine", 1, 1, 1990), validEvent("A", 1, 1, 1990),
                                           validEvent("B", 2, 1, 1990), validEvent("C", 3, 1, 1990)};
        events.resize(static_cast<std::size_t>(1 + c.events));
        // The row's event, edited (the goal with it), then F10 and Enter.
        const std::vector<Key> deleted =
            keys({repeated(F8, c.row - 1), tabsToField(Field::Distance), typed("1"),
                  tabsToField(Field::Comment1, Field::Distance), typed("edited before F10"), {F10, Enter}});
        // Every run on its own file and screen, deleting once.
        const auto deleting = [&](const std::vector<Key>& after) {
            auto run = std::make_unique<test::FormBench>();
            run->start(events);
            run->runKeys(keys({deleted, after}));
            return run;
        };
        test::FormBench untouched;
        untouched.writeEvents(events);
        const std::string original = untouched.fileBytes();
        const int recordNo = c.row + 1;

        const std::unique_ptr<test::FormBench> run = deleting({});
        EXPECT_EQ(run->platform.keysLeft(), 0u);
        const std::string after = run->fileBytes();
        ASSERT_EQ(after.size(), original.size());
        const EventRecord gone = run->recordInFile(recordNo);
        EXPECT_EQ(run->recordBytes(recordNo)[0], 'd');
        EXPECT_EQ(gone.comment1.trimmed(), "edited before F10");
        EXPECT_EQ(run->withoutRecord(after, recordNo), run->withoutRecord(original, recordNo));

        // A blank new event is on the form, with nothing unsaved.
        EXPECT_EQ(cellsUtf8(run->platform, 6, 16, 65), blanks(50));
        EXPECT_FALSE(run->store.eventsSaved());  // deleting is no save
        EXPECT_EQ(run->eventRecordNos().size(), static_cast<std::size_t>(c.events - 1));
        // The next new event still goes behind every record.
        EXPECT_EQ(run->newEventRecordNo(), 1 + 1 + c.events);
        {
            test::FormBench left;
            left.start(events);
            EXPECT_TRUE(left.runKeys(keys({deleted, {Esc}}))) << "the deleted event's edits are still unsaved";
        }

        if (c.nextShows == nullptr) {
            EXPECT_EQ(deleting({F8})->boxLine(), "No next event - at bottom of database ");
            EXPECT_EQ(deleting({F8, Esc, F7})->boxLine(), "No previous event - at top of database");
        } else {
            EXPECT_EQ(cellsUtf8(deleting({F8})->platform, 6, 16, 65), fitText(c.nextShows, 50));
        }
    }
}

TEST_F(Commands, ACancelledDeleteWritesNothing) {
    start({validEvent("A", 1, 1, 1990)});
    const std::string before = fileBytes();
    runKeys({F10, Esc});
    EXPECT_EQ(platform.keysLeft(), 0u);
    EXPECT_EQ(fileBytes(), before);
    EXPECT_EQ(shownName(), fitText("A", 50));
    // Still the stored event: F10 asks again.
    runKeys({F10, Esc, F10});
    EXPECT_EQ(cellsUtf8(platform, 14, 18, 54), "You are about to delete the displayed");
}

TEST_F(Commands, DeleteIsRefusedForANewEventAlsoAfterAnEarlierConfirmedDelete) {
    const std::vector<EventRecord> events = {validEvent("A", 1, 1, 1990), validEvent("B", 2, 1, 1990)};
    const std::vector<Key> keyed = keys({{F10, Enter}, typed("Being keyed")});
    test::FormBench once;
    once.start(events);
    once.runKeys(keyed);
    const std::string deletedOnce = once.fileBytes();

    start(events);
    runKeys(keys({keyed, {F10, Enter}}));  // Enter does not close a message box
    EXPECT_EQ(platform.keysLeft(), 0u);
    EXPECT_EQ(cellsUtf8(platform, 13, 18, 55), "The displayed Special Event is being  ");
    EXPECT_EQ(fileBytes(), deletedOnce);
    EXPECT_EQ(runOnOwnFile(events, keys({keyed, {F10, Enter, Esc}}))->shown(Field::EventName), fitText("Being keyed", 50));
}

// A write that fails ends the program before anything else happens.
TEST_F(Commands, AFailedWriteEndsTheProgramAndLeavesTheFileUnchanged) {
    start({sampleEvent(2, "Not mine", 1, 1, 1990), validEvent("A", 1, 1, 1990)});
    const std::string before = fileBytes();
    // A write is preceded by its check: the record read back, or the
    // file's length asked for an append.
    struct Attempt {
        const char* name;
        std::vector<Key> keyed;    // typed before the command
        std::vector<Key> command;  // the command's keys
        int write;                 // which file operation of the command is the write
    };
    const Attempt attempts[] = {
        {"save of the stored event", typed("A renamed"), {CtrlS}, 2},
        {"save of a new event", typedNewEvent("New", "02021990"), {CtrlS}, 2},
        {"delete", {}, {F10, Enter}, 2},
    };
    for (const Attempt& attempt : attempts) {
        SCOPED_TRACE(attempt.name);
        // The file operations of the form's start and the typing, counted
        // on a run that stops before the command.
        const int startOperations = platform.fileOperations();
        runKeys(attempt.keyed);
        const int beforeCommand = platform.fileOperations() - startOperations;
        platform.failFileOperation(beforeCommand + attempt.write);
        try {
            runKeys(keys({attempt.keyed, attempt.command}));
            ADD_FAILURE() << "the program did not end";
        } catch (const FatalFailure& end) {
            EXPECT_EQ(end.report, "Cannot write the events file tlxse.db2: Input/output error");
        }
        EXPECT_EQ(platform.fileOperationLog().back(), "write tlxse.db2 (failed)");
        EXPECT_EQ(fileBytes(), before);
        EXPECT_TRUE(platform.pauses().empty());
        EXPECT_FALSE(store.eventsSaved());
    }
}

// A file of 32767 records: record numbers are 16-bit, so no new record fits.
struct FullFile : Commands {
    void SetUp() override {
        writeEvents({});
        std::filesystem::resize_file(eventsPath(), static_cast<std::uintmax_t>(MaxRecordNo) * EventRecordSize);
        const EventRecordBytes mine = encodeEventRecord(validEvent("Stored", 3, 1, 1990));
        std::fstream out(eventsPath(), std::ios::binary | std::ios::in | std::ios::out);
        out.seekp(4 * static_cast<std::streamoff>(EventRecordSize));  // record 5
        out.write(reinterpret_cast<const char*>(mine.data()), static_cast<std::streamsize>(mine.size()));
        out.close();
        load();
    }
};

TEST_F(FullFile, ANewEventIsRefusedInTheMessageAreaAndNothingIsWritten) {
    ASSERT_EQ(store.index().row(1).recordNo, 5);
    const std::string before = fileBytes();
    // Ctrl+S from the year: the cursor stays in the field it was in.
    runKeys(keys({typedNewEvent("No room", "04011990"), repeated(ShiftTab, 7), {CtrlS}}));
    EXPECT_EQ(platform.cursorRow(), 12);
    EXPECT_EQ(platform.cursorCol(), 21);

    EXPECT_EQ(cellsUtf8(platform, 4, 35, 72), "   The events file is full            ");
    const ColourPair message = colours.of(ScreenElement::Message);
    for (int col = 35; col <= 72; ++col) {
        EXPECT_EQ(platform.screen().at(4, col).fg, message.fg) << "column " << col;
        EXPECT_EQ(platform.screen().at(4, col).bg, message.bg) << "column " << col;
    }
    EXPECT_EQ(platform.beeps(), 1);
    EXPECT_TRUE(fileBytes() == before);
    EXPECT_TRUE(platform.pauses().empty());
    EXPECT_FALSE(store.eventsSaved());
    EXPECT_EQ(shownName(), fitText("No room", 50));
}

TEST_F(FullFile, AStoredEventIsStillSaved) {
    runKeys(keys({wipedField(Field::EventName), typed("Renamed"), {CtrlS}}));
    EXPECT_EQ(std::filesystem::file_size(eventsPath()), MaxRecordNo * EventRecordSize);
    EXPECT_EQ(recordInFile(5).eventName.trimmed(), "Renamed");
    EXPECT_EQ(shownName(), fitText("Renamed", 50));
}

}  // namespace
}  // namespace se
