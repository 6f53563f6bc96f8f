// Ctrl+S save, F3 new event and F10 delete against a real events file: what
// reaches the file, byte for byte, and what the index and form show after.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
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
    // Takes its notes before handing the pause on, so they show the state at the moment the notice
    // is up, while the base class still records the pause for pauses(). The error_code form keeps
    // a missing file from throwing out of the program under test.
    void pauseSeconds(int seconds) override {
        std::error_code ignored;
        fileSizeAtPause = std::filesystem::file_size(pathOf("tlxse.db2"), ignored);
        rowAtPause = screen().rowText(25);
        cursorShownAtPause = screen().cursorVisible();
        VirtualPlatform::pauseSeconds(seconds);
    }
    std::uintmax_t fileSizeAtPause = 0;
    std::string rowAtPause;
    // Starts as true, so that a save that never pauses fails the check for a hidden cursor.
    bool cursorShownAtPause = true;
};

// The bench with the peeking platform as a fixture: the tests reach store, form and platform as
// their own members.
struct Commands : ::testing::Test, test::FormBenchOn<PausePeekingPlatform> {
    std::string shownName() { return cellsUtf8(platform, 6, 16, 65); }
};

// 35 + 8 + 37 characters fill the 80 columns of the row.
const std::string SavingRow = std::string(35, ' ') + " Saving " + std::string(37, ' ');

TEST_F(Commands, SavingANewEventAppendsOneRecordAndShowsItFromTheFile) {
    // The other participant's event is record 1 but gets no row in the index, so row numbers and
    // record numbers differ: "Stored" is row 1 and record 2.
    start({sampleEvent(2, "Someone else's", 6, 1, 1990), validEvent("Stored", 3, 1, 1990)});
    const std::string before = fileBytes();
    runKeys(typedNewEvent("Typed name", "04011990"));
    ASSERT_EQ(store.formMode(), FormMode::New);
    ASSERT_TRUE(form.state().unsavedChanges);
    EXPECT_EQ(form.saveEvent(), std::nullopt);

    const std::string after = fileBytes();
    ASSERT_EQ(after.size(), 3 * EventRecordSize);
    // The two records that were there before are untouched; the new one only follows them.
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
    for (int col = 1; col <= 80; ++col) {
        const Cell& cell = platform.screen().at(25, col);
        // The 8 characters of the word and its blanks come after 35 blanks, hence columns 36 to
        // 43.
        const bool word = col >= 36 && col <= 43;
        EXPECT_EQ(cell.fg, word ? 16 : 0) << "column " << col;
        EXPECT_EQ(cell.bg, 7) << "column " << col;
    }

    EXPECT_TRUE(store.eventsSaved());
    EXPECT_EQ(store.formMode(), FormMode::Stored);
    // April sorts after the March event, so the new event takes row 2.
    EXPECT_EQ(store.currentRow(), 2);
    EXPECT_EQ(store.index().row(2).recordNo, 3);
    // The free row moved on with the save: row 3 now stands for record 4, where the next new event
    // will go.
    EXPECT_EQ(store.freeRow(), 3);
    EXPECT_EQ(store.index().row(3).recordNo, 4);
    // The form holds exactly what the file holds, the computed pace included.
    EXPECT_EQ(event(), written);
    EXPECT_EQ(shownName(), fitText("Typed name", 50));
    EXPECT_FALSE(form.state().unsavedChanges);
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
    // A goal time without its pace: goalPace stays 0 in the file, which shows whether a save works
    // it out.
    stored.goalHours = 1;
    start({stored});
    runKeys({CtrlS});
    EXPECT_FLOAT_EQ(recordInFile(1).goalPace, 0.0f);

    // The same value is typed again, so it is the keying that marks the goal as edited, not a
    // difference in the value.
    runKeys(keys({tabsToField(Field::GoalHours), typed("1")}));  // the goal hours typed again
    EXPECT_TRUE(form.state().goalEdited);
    EXPECT_EQ(form.saveEvent(), std::nullopt);
    EXPECT_FLOAT_EQ(recordInFile(1).goalPace, 6.0f);  // 60 minutes over 10 miles
    // The save clears the mark, so the next save leaves the goal pace alone again.
    EXPECT_FALSE(form.state().goalEdited);
}

// The event's new, later date moves it down; currentRow follows it.
TEST_F(Commands, SavingAStoredEventWithANewDateMovesItsRowAndCurrentRowFollows) {
    // Records 2 to 5 are A to D, in rows 1 to 4, so B is row 2 and record 3.
    start({sampleEvent(3, "Not mine", 1, 1, 1990), validEvent("A", 1, 1, 1990), validEvent("B", 2, 1, 1990),
           validEvent("C", 3, 1, 1990), validEvent("D", 5, 1, 1990)});
    showRow(2);
    ASSERT_EQ(event().eventName.trimmed(), "B");
    const std::string before = fileBytes();
    runKeys(keys({tabsToField(Field::Month), typed("04"), {CtrlS}}));  // B is now in April

    const std::string after = fileBytes();
    ASSERT_EQ(after.size(), before.size());
    // Only B's record changed: the new order lives in the index, while the records keep their
    // places in the file.
    EXPECT_EQ(withoutRecord(after, 3), withoutRecord(before, 3));
    EXPECT_EQ(recordInFile(3).month, 4);
    EXPECT_EQ(namesInRowOrder(), (std::vector<std::string>{"A", "C", "B", "D"}));
    EXPECT_EQ(store.currentRow(), 3);
    EXPECT_EQ(shownName(), fitText("B", 50));

    // Going on from B's new row 3 leads to row 4; from its old row 2 it would have led back to B
    // itself.
    EXPECT_EQ(form.showNextEvent(), Navigation::Moved);
    EXPECT_EQ(event().eventName.trimmed(), "D");
}

// Equal dates keep the order of arrival: the newcomer goes to row 3, behind the event already
// dated 05-05-1990.
TEST_F(Commands, ANewEventDatedLikeAnExistingOneIsPlacedAfterIt) {
    start({validEvent("Earlier", 1, 1, 1990), validEvent("Existing", 5, 5, 1990), validEvent("Later", 9, 9, 1990)});
    runKeys(keys({typedNewEvent("Newcomer", "05051990"), {CtrlS}}));
    EXPECT_EQ(namesInRowOrder(), (std::vector<std::string>{"Earlier", "Existing", "Newcomer", "Later"}));
    EXPECT_EQ(store.currentRow(), 3);
}

TEST_F(Commands, ARefusedCheckWritesNothing) {
    start({validEvent("Stored", 3, 1, 1990)});
    const std::string before = fileBytes();
    // Two faults at once, a blank name and a month of 13, to show which check comes first and that
    // only one message appears.
    runKeys(keys({{F3}, tabsToField(Field::Month), typed("13"), {CtrlS}}));
    // The name is blank: that check comes first, and the cursor goes there.
    EXPECT_EQ(form.state().currentField, Field::EventName);
    EXPECT_EQ(platform.cursorRow(), 6);
    EXPECT_EQ(platform.cursorCol(), 16);
    EXPECT_EQ(cellsUtf8(platform, 4, 35, 72), "   Event Name cannot be blank         ");
    EXPECT_EQ(platform.beeps(), 1);
    EXPECT_EQ(fileBytes(), before);
    EXPECT_FALSE(store.eventsSaved());
    EXPECT_TRUE(platform.pauses().empty());
    EXPECT_EQ(store.formMode(), FormMode::New);
    EXPECT_EQ(event().month, 13);  // the keyed value stays in memory
}

TEST_F(Commands, TheFiftiethEventFillsTheIndexAndTheNextNewEventIsRefused) {
    std::vector<EventRecord> events;
    // One event fewer than the index holds, each on a valid day and in rising order: i = 27 gives
    // 01-28-1990, i = 28 gives 01-01-1991, and the last, i = 48, gives 01-21-1991.
    for (int i = 0; i < MaxEvents - 1; ++i) events.push_back(validEvent("E", 1, 1 + i % 28, 1990 + i / 28));
    start(events);
    // Dated after all the others, so it lands in the last row, 50, and leaves no free row.
    runKeys(keys({typedNewEvent("Fiftieth", "12311999"), {CtrlS}}));
    EXPECT_EQ(store.freeRow(), std::nullopt);
    EXPECT_EQ(store.currentRow(), 50);

    runKeys(keys({tabsToField(Field::Comment1), typed("edited")}));
    platform.pushKeys({Enter, Esc});  // continue in the warning, then close the message
    // The refusal comes after the user agreed to drop the changes, and still nothing is dropped:
    // the edited event stays on the form, marked as unsaved.
    EXPECT_FALSE(form.startNewEvent());
    // No key left over means that both boxes opened and each took its own key.
    EXPECT_EQ(platform.keysLeft(), 0u);
    EXPECT_EQ(cellsUtf8(platform, 13, 18, 55), "The Special Event database is full.   ");
    EXPECT_EQ(cellsUtf8(platform, 16, 18, 55), "you can add a new event.              ");
    EXPECT_EQ(store.formMode(), FormMode::Stored);
    EXPECT_EQ(event().comment1.trimmed(), "edited");
    EXPECT_TRUE(form.state().unsavedChanges);
}

TEST_F(Commands, NewEventAsksFirstWhenTheShownEventHasUnsavedChanges) {
    start({validEvent("A", 1, 1, 1990), validEvent("B", 2, 1, 1990)});
    showRow(2);
    // Both kinds of mark are set here, unsaved changes and an edited goal, so that the two answers
    // to the warning can be checked against each.
    runKeys(keys({typed("B edited"), tabsToField(Field::Distance), typed("1")}));  // the distance typed again
    ASSERT_TRUE(form.state().goalEdited);

    // Esc in the warning keeps the event, its edits and both marks.
    platform.pushKey(Esc);
    EXPECT_FALSE(form.startNewEvent());
    EXPECT_EQ(platform.keysLeft(), 0u);
    EXPECT_EQ(store.formMode(), FormMode::Stored);
    EXPECT_EQ(event().eventName.trimmed(), "B edited");
    EXPECT_TRUE(form.state().unsavedChanges);
    EXPECT_TRUE(form.state().goalEdited);

    // Enter drops the edits: the form turns blank and both marks are cleared.
    platform.pushKey(Enter);
    EXPECT_TRUE(form.startNewEvent());
    EXPECT_EQ(platform.keysLeft(), 0u);
    EXPECT_EQ(store.formMode(), FormMode::New);
    EXPECT_EQ(store.currentRow(), 2);  // F7 and F8 lead back to B
    EXPECT_TRUE(event().eventName.isBlank());
    EXPECT_EQ(event().participantNo, 1);
    EXPECT_FALSE(form.state().unsavedChanges);
    EXPECT_FALSE(form.state().goalEdited);
    EXPECT_EQ(shownName(), blanks(50));
}

// One delete and where it leaves the form. A row that still exists after the delete stays current
// and now holds the following event; after the last row is deleted, the one before it becomes
// current; with no event left the row stays 1.
struct DeleteCase {
    const char* name;
    int events;           // of A, B, C in date order
    int row;              // the row deleted
    int rowAfter;         // currentRow afterwards
    // From a blank new event F8 shows the current row itself, not the one after it: C has moved up
    // into row 2, or B still stands there.
    const char* nextShows;  // what F8 then shows, or nothing when it finds no event
};

TEST(DeleteCases, TheRecordIsMarkedInPlaceAndTheFormLeadsOnToTheRightEvent) {
    const DeleteCase cases[] = {
        {"the middle of three", 3, 2, 2, "C"},
        {"the latest of three", 3, 3, 2, "B"},
        {"the only event", 1, 1, 1, nullptr},
    };
    for (const DeleteCase& c : cases) {
        SCOPED_TRACE(c.name);
        test::FormBench run;  // every case on its own file and screen
        std::vector<EventRecord> events = {sampleEvent(2, "Not mine", 1, 1, 1990), validEvent("A", 1, 1, 1990),
                                           validEvent("B", 2, 1, 1990), validEvent("C", 3, 1, 1990)};
        // The other participant's record plus the first c.events of A, B and C.
        events.resize(static_cast<std::size_t>(1 + c.events));
        run.writeEvents(events);
        run.load();
        run.showRow(c.row);
        // The distance typed again marks the goal as edited; the comment is an unsaved change
        // whose fate in the file is checked below.
        run.runKeys(keys({tabsToField(Field::Distance), typed("1"), tabsToField(Field::Comment1, Field::Distance), typed("edited before F10")}));
        ASSERT_TRUE(run.form.state().goalEdited);
        // Record 1 belongs to the other participant, so every row is one behind its record: B in
        // row 2 is record 3.
        const int recordNo = c.row + 1;
        const std::string before = run.fileBytes();

        run.platform.pushKey(Enter);
        EXPECT_TRUE(run.form.deleteEvent());
        EXPECT_EQ(run.platform.keysLeft(), 0u);

        const std::string after = run.fileBytes();
        ASSERT_EQ(after.size(), before.size());
        const EventRecord deleted = run.recordInFile(recordNo);
        EXPECT_EQ(run.recordBytes(recordNo)[0], 'd');
        // The delete writes the record as it stands on the form, unsaved edits included, and not
        // just a new status byte.
        EXPECT_EQ(deleted.comment1.trimmed(), "edited before F10");
        // The length and all other records are as before, so no record number shifts.
        EXPECT_EQ(run.withoutRecord(after, recordNo), run.withoutRecord(before, recordNo));

        // A blank new event is on the form.
        EXPECT_EQ(run.store.formMode(), FormMode::New);
        EXPECT_EQ(cellsUtf8(run.platform, 6, 16, 65), blanks(50));
        EXPECT_EQ(run.store.currentRow(), c.rowAfter);
        EXPECT_FALSE(run.form.state().unsavedChanges);
        EXPECT_FALSE(run.form.state().goalEdited);
        EXPECT_TRUE(run.event().eventName.isBlank());
        EXPECT_FALSE(run.store.eventsSaved());  // deleting is no save
        EXPECT_EQ(run.eventRecordNos().size(), static_cast<std::size_t>(c.events - 1));
        // The next new event still goes behind every record.
        ASSERT_TRUE(run.store.freeRow().has_value());
        // The deleted record keeps its place and counts too. With three events there are records 1
        // to 4, the other participant's among them, and the next is 5 = 1 + 1 + 3.
        EXPECT_EQ(run.store.index().row(*run.store.freeRow()).recordNo, 1 + 1 + c.events);

        if (c.nextShows == nullptr) {
            // One Esc for each of the two messages that follow.
            run.platform.pushKeys({Esc, Esc});
            EXPECT_EQ(run.form.showNextEvent(), Navigation::Stayed);
            EXPECT_EQ(cellsUtf8(run.platform, 13, 18, 55), "No next event - at bottom of database ");
            EXPECT_EQ(run.form.showPreviousEvent(), Navigation::Stayed);
            EXPECT_EQ(cellsUtf8(run.platform, 13, 18, 55), "No previous event - at top of database");
            EXPECT_EQ(run.platform.keysLeft(), 0u);
        } else {
            EXPECT_EQ(run.form.showNextEvent(), Navigation::Moved);
            EXPECT_EQ(run.event().eventName.trimmed(), c.nextShows);
        }
    }
}

// Esc at the question leaves the file, the form and its mode as they were.
TEST_F(Commands, ACancelledDeleteWritesNothing) {
    start({validEvent("A", 1, 1, 1990)});
    const std::string before = fileBytes();
    platform.pushKey(Esc);
    EXPECT_FALSE(form.deleteEvent());
    EXPECT_EQ(platform.keysLeft(), 0u);
    EXPECT_EQ(fileBytes(), before);
    EXPECT_EQ(store.formMode(), FormMode::Stored);
    EXPECT_EQ(event().eventName.trimmed(), "A");
}

// The first delete leaves a blank new event on the form, which has no record to mark. The
// confirmation given for A must not carry over to it.
TEST_F(Commands, DeleteIsRefusedForANewEventAlsoAfterAnEarlierConfirmedDelete) {
    start({validEvent("A", 1, 1, 1990), validEvent("B", 2, 1, 1990)});
    platform.pushKey(Enter);
    ASSERT_TRUE(form.deleteEvent());
    runKeys(typed("Being keyed"));
    const std::string before = fileBytes();

    platform.pushKeys({Enter, Esc});  // Enter does not close a message box
    EXPECT_FALSE(form.deleteEvent());
    // Both keys were taken, so the box stayed open on Enter and closed on Esc.
    EXPECT_EQ(platform.keysLeft(), 0u);
    EXPECT_EQ(cellsUtf8(platform, 13, 18, 55), "The displayed Special Event is being  ");
    EXPECT_EQ(fileBytes(), before);
    EXPECT_EQ(store.formMode(), FormMode::New);
    EXPECT_EQ(event().eventName.trimmed(), "Being keyed");
}

// A write that fails ends the program before anything else happens.
TEST_F(Commands, AFailedWriteEndsTheProgramAndLeavesTheFileUnchanged) {
    start({sampleEvent(2, "Not mine", 1, 1, 1990), validEvent("A", 1, 1, 1990)});
    const std::string before = fileBytes();
    // A write is preceded by its check: the record read back, or the
    // file's length asked for an append.
    struct Attempt {
        const char* name;
        std::vector<Key> keyed;  // typed before the command
        // A plain function pointer, so the lambdas capture nothing and get the fixture as an
        // argument.
        void (*command)(Commands&);
        // Counted from 1 after the typing: the check is operation 1 and the write 2. The delete
        // first shows the row again, which reads the record, so its write is operation 3.
        int write;  // which file operation of the command is the write
    };
    const Attempt attempts[] = {
        {"save of the stored event", typed("A renamed"), [](Commands& t) { t.form.saveEvent(); }, 2},
        {"save of a new event", typedNewEvent("New", "02021990"), [](Commands& t) { t.form.saveEvent(); }, 2},
        {"delete", {},
         [](Commands& t) {
             t.showRow(1);
             t.platform.pushKey(Enter);
             t.form.deleteEvent();
         },
         3}};  // shown again first
    for (const Attempt& attempt : attempts) {
        SCOPED_TRACE(attempt.name);
        // Reads the event from the file again, so that what the attempt before left typed does not
        // reach this one.
        showRow(1);
        runKeys(attempt.keyed);
        // Set only after the keys are typed, so that the count begins with the command's own file
        // operations.
        platform.failFileOperation(attempt.write);
        try {
            attempt.command(*this);
            // Reached only if the command returns; the failed write has to throw FatalFailure out
            // of it.
            ADD_FAILURE() << "the program did not end";
        } catch (const FatalFailure& end) {
            EXPECT_EQ(end.report, "Cannot write the events file tlxse.db2: Input/output error");
        }
        // The failed write is the last operation in the log: nothing was tried again and nothing
        // was read after it.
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
        // The file is stretched to its full length with zero bytes. Such records are no events of
        // the participant, so the index holds only the one written below.
        std::filesystem::resize_file(eventsPath(), static_cast<std::uintmax_t>(MaxRecordNo) * EventRecordSize);
        const EventRecordBytes mine = encodeEventRecord(validEvent("Stored", 3, 1, 1990));
        // Opened for reading as well as writing, because writing alone would cut the file to
        // nothing.
        std::fstream out(eventsPath(), std::ios::binary | std::ios::in | std::ios::out);
        // Record n begins at (n - 1) * EventRecordSize, hence 4 for record 5.
        out.seekp(4 * static_cast<std::streamoff>(EventRecordSize));  // record 5
        out.write(reinterpret_cast<const char*>(mine.data()), static_cast<std::streamsize>(mine.size()));
        // Closed before the load, so that the buffered record is in the file when the store reads
        // it.
        out.close();
        load();
        form.showCurrentEvent();
    }
};

TEST_F(FullFile, ANewEventIsRefusedInTheMessageAreaAndNothingIsWritten) {
    // The single event sits in row 1, however far back its record is.
    ASSERT_EQ(store.index().row(1).recordNo, 5);
    const std::string before = fileBytes();
    // Ctrl+S from the year: the cursor stays in the field it was in.
    runKeys(keys({typedNewEvent("No room", "04011990"), repeated(ShiftTab, 7), {CtrlS}}));
    ASSERT_EQ(store.formMode(), FormMode::New);
    EXPECT_EQ(form.state().currentField, Field::Year);
    EXPECT_EQ(platform.cursorRow(), 12);
    EXPECT_EQ(platform.cursorCol(), 21);

    EXPECT_EQ(cellsUtf8(platform, 4, 35, 72), "   The events file is full            ");
    const ColourPair message = colours.of(ScreenElement::Message);
    for (int col = 35; col <= 72; ++col) {
        EXPECT_EQ(platform.screen().at(4, col).fg, message.fg) << "column " << col;
        EXPECT_EQ(platform.screen().at(4, col).bg, message.bg) << "column " << col;
    }
    EXPECT_EQ(platform.beeps(), 1);
    // A bare comparison, so that a failure does not print two files of 32767 records.
    EXPECT_TRUE(fileBytes() == before);
    EXPECT_TRUE(platform.pauses().empty());
    EXPECT_FALSE(store.eventsSaved());
    // The event that found no room stays on the form as a new one, with what was typed.
    EXPECT_EQ(store.formMode(), FormMode::New);
    EXPECT_EQ(event().eventName.trimmed(), "No room");
}

// The limit is on new record numbers only. A stored event is written over its own record 5, so the
// full file neither grows nor refuses it.
TEST_F(FullFile, AStoredEventIsStillSaved) {
    runKeys(keys({wipedField(Field::EventName), typed("Renamed"), {CtrlS}}));
    EXPECT_EQ(std::filesystem::file_size(eventsPath()), MaxRecordNo * EventRecordSize);
    EXPECT_EQ(recordInFile(5).eventName.trimmed(), "Renamed");
    EXPECT_EQ(store.currentRow(), 1);
}

}  // namespace
}  // namespace se
