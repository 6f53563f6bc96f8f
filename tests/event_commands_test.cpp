// Ctrl+S save, F3 new event and F10 delete against a real events file: what
// reaches the file, byte for byte, and what the index and form show after.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "screen/main_screen.h"
#include "store/event_commands.h"
#include "store/navigation.h"
#include "store_test_support.h"

namespace se {
namespace {

using namespace test::keys;

using product::sampleEvent;
using test::cellsUtf8;
using test::rowUtf8;
using test::validEvent;


// Notes, when the " Saving " notice pauses, what the file and row 25 hold.
class PausePeekingPlatform : public VirtualPlatform {
public:
    using VirtualPlatform::VirtualPlatform;
    void pauseSeconds(int seconds) override {
        std::error_code ignored;
        fileSizeAtPause = std::filesystem::file_size(pathOf("tlxse.db2"), ignored);
        rowAtPause = screen().rowText(25);
        cursorShownAtPause = screen().cursorVisible();
        VirtualPlatform::pauseSeconds(seconds);
    }
    std::uintmax_t fileSizeAtPause = 0;
    std::string rowAtPause;
    bool cursorShownAtPause = true;
};

struct Commands : ::testing::Test, test::StoreFixtureOn<PausePeekingPlatform> {
    // Loads the file and shows the event of row 1, as the form starts.
    void start(const std::vector<EventRecord>& events) {
        writeEvents(events);
        load();
        paintMainScreen(state);
    }
    // Shows the stored event of a row, as F7, F8 or the schedule pick do.
    void showRow(int row) {
        state.form.currentRow = static_cast<std::int16_t>(row);
        state.form.formMode = ModeStored;
        paintMainScreen(state);
    }
    // Ctrl+S while the cursor is in the given field holding the given text.
    void save(int field, std::string text) {
        state.form.currentField = static_cast<std::int16_t>(field);
        state.fieldText = std::move(text);
        saveEvent(state);
    }
    std::string shownName() { return cellsUtf8(platform, 6, 16, 65); }
    std::vector<std::string> namesInRowOrder() const {
        std::vector<std::string> names;
        for (const IndexRow& row : state.index.rows) {
            if (row.isEvent()) names.emplace_back(row.eventName.trimmed());
        }
        return names;
    }
};

const std::string SavingRow = std::string(35, ' ') + " Saving " + std::string(37, ' ');

TEST_F(Commands, SavingANewEventAppendsOneRecordAndShowsItFromTheFile) {
    start({sampleEvent(2, "Someone else's", 6, 1, 1990), validEvent("Stored", 3, 1, 1990)});
    const std::string before = fileBytes();
    startNewEvent(state);
    ASSERT_EQ(state.form.formMode, ModeNew);
    state.currentEvent = validEvent("", 4, 1, 1990);
    save(1, "Typed name");  // the field being edited is stored by the save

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
    for (int col = 1; col <= 80; ++col) {
        const Cell& cell = platform.screen().at(25, col);
        const bool word = col >= 36 && col <= 43;
        EXPECT_EQ(cell.fg, word ? 16 : 0) << "column " << col;
        EXPECT_EQ(cell.bg, 7) << "column " << col;
    }

    EXPECT_EQ(state.startup.eventsChanged, Yes);
    EXPECT_EQ(state.form.validationFailed, No);
    EXPECT_EQ(state.form.formMode, ModeStored);
    EXPECT_EQ(state.form.currentRow, 2);
    EXPECT_EQ(state.index.row(2).recordNo, 3);
    EXPECT_EQ(state.form.freeRow, 3);
    EXPECT_EQ(state.index.row(3).recordNo, 4);
    EXPECT_EQ(state.currentEvent, written);
    EXPECT_EQ(shownName(), fitText("Typed name", 50));
    EXPECT_EQ(state.form.unsavedChanges, No);
}

TEST_F(Commands, SavingAnUnchangedStoredEventStillChecksComputesAndWritesIt) {
    start({validEvent("Stored", 3, 1, 1990)});
    ASSERT_FLOAT_EQ(recordInFile(1).actualPace, 0.0f);
    save(19, blanks(60));
    EXPECT_EQ(std::filesystem::file_size(eventsPath()), EventRecordSize);
    EXPECT_FLOAT_EQ(recordInFile(1).actualPace, 6.0f);
    EXPECT_EQ(platform.pauses().size(), 1u);
    EXPECT_EQ(state.startup.eventsChanged, Yes);
}

// The event's new, later date moves it down; currentRow follows it.
TEST_F(Commands, SavingAStoredEventWithANewDateMovesItsRowAndCurrentRowFollows) {
    start({sampleEvent(3, "Not mine", 1, 1, 1990), validEvent("A", 1, 1, 1990), validEvent("B", 2, 1, 1990),
           validEvent("C", 3, 1, 1990), validEvent("D", 5, 1, 1990)});
    showRow(2);
    ASSERT_EQ(state.currentEvent.eventName.trimmed(), "B");
    const std::string before = fileBytes();
    save(5, "4");  // B is now in April

    const std::string after = fileBytes();
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(withoutRecord(after, 3), withoutRecord(before, 3));
    EXPECT_EQ(recordInFile(3).month, 4);
    EXPECT_EQ(namesInRowOrder(), (std::vector<std::string>{"A", "C", "B", "D"}));
    EXPECT_EQ(state.form.currentRow, 3);
    EXPECT_EQ(shownName(), fitText("B", 50));

    showNextEvent(state);
    EXPECT_EQ(state.currentEvent.eventName.trimmed(), "D");
}

TEST_F(Commands, ANewEventDatedLikeAnExistingOneIsPlacedAfterIt) {
    start({validEvent("Earlier", 1, 1, 1990), validEvent("Existing", 5, 5, 1990), validEvent("Later", 9, 9, 1990)});
    startNewEvent(state);
    state.currentEvent = validEvent("Newcomer", 5, 5, 1990);
    save(1, "Newcomer");
    EXPECT_EQ(namesInRowOrder(), (std::vector<std::string>{"Earlier", "Existing", "Newcomer", "Later"}));
    EXPECT_EQ(state.form.currentRow, 3);
}

TEST_F(Commands, ARefusedCheckWritesNothing) {
    start({validEvent("Stored", 3, 1, 1990)});
    startNewEvent(state);
    const std::string before = fileBytes();
    save(5, "13");  // the name is blank: that check comes first
    EXPECT_EQ(state.form.validationFailed, Yes);
    EXPECT_EQ(state.form.errorField, 1);
    EXPECT_EQ(fileBytes(), before);
    EXPECT_EQ(state.startup.eventsChanged, ' ');
    EXPECT_TRUE(platform.pauses().empty());
    EXPECT_EQ(state.form.formMode, ModeNew);
    EXPECT_EQ(state.currentEvent.month, 13);  // the keyed value stays in memory
}

TEST_F(Commands, TheFiftiethEventFillsTheIndexAndTheNextNewEventIsRefused) {
    std::vector<EventRecord> events;
    for (int i = 0; i < MaxEvents - 1; ++i) events.push_back(validEvent("E", 1, 1 + i % 28, 1990 + i / 28));
    start(events);
    startNewEvent(state);
    ASSERT_EQ(state.form.proceedFlag, Yes);
    state.currentEvent = validEvent("Fiftieth", 12, 31, 1999);
    save(1, "Fiftieth");
    EXPECT_EQ(state.form.freeRow, NoFreeRow);
    EXPECT_EQ(state.form.currentRow, 50);

    state.currentEvent.comment1 = "edited";
    state.form.unsavedChanges = Yes;
    platform.pushKeys({Enter, Esc});  // continue in the warning, then close the message
    startNewEvent(state);
    EXPECT_EQ(platform.keysLeft(), 0u);
    EXPECT_EQ(state.form.proceedFlag, No);
    EXPECT_EQ(cellsUtf8(platform, 13, 18, 55), "The Special Event database is full.   ");
    EXPECT_EQ(cellsUtf8(platform, 16, 18, 55), "you can add a new event.              ");
    EXPECT_EQ(state.form.formMode, ModeStored);
    EXPECT_EQ(state.currentEvent.comment1.trimmed(), "edited");
    EXPECT_EQ(state.form.unsavedChanges, Yes);
}

TEST_F(Commands, NewEventAsksFirstWhenTheShownEventHasUnsavedChanges) {
    start({validEvent("A", 1, 1, 1990), validEvent("B", 2, 1, 1990)});
    showRow(2);
    state.currentEvent.eventName = "B edited";
    state.form.unsavedChanges = Yes;

    platform.pushKey(Esc);
    startNewEvent(state);
    EXPECT_EQ(state.form.proceedFlag, No);
    EXPECT_EQ(state.form.formMode, ModeStored);
    EXPECT_EQ(state.currentEvent.eventName.trimmed(), "B edited");
    EXPECT_EQ(state.form.unsavedChanges, Yes);

    platform.pushKey(Enter);
    startNewEvent(state);
    EXPECT_EQ(state.form.proceedFlag, Yes);
    EXPECT_EQ(state.form.formMode, ModeNew);
    EXPECT_EQ(state.form.currentRow, 2);  // F7 and F8 lead back to B
    EXPECT_TRUE(state.currentEvent.eventName.isBlank());
    EXPECT_EQ(state.currentEvent.participantNo, 1);
    EXPECT_EQ(state.form.unsavedChanges, No);
    EXPECT_EQ(shownName(), blanks(50));
}

struct DeleteCase {
    const char* name;
    int events;           // of A, B, C in date order
    int row;              // the row deleted
    int rowAfter;         // currentRow afterwards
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
        struct Run : test::StoreFixture {} run;
        std::vector<EventRecord> events = {sampleEvent(2, "Not mine", 1, 1, 1990), validEvent("A", 1, 1, 1990),
                                           validEvent("B", 2, 1, 1990), validEvent("C", 3, 1, 1990)};
        events.resize(static_cast<std::size_t>(1 + c.events));
        run.writeEvents(events);
        run.load();
        run.state.form.currentRow = static_cast<std::int16_t>(c.row);
        paintMainScreen(run.state);
        run.state.currentEvent.comment1 = "edited before F10";
        run.state.form.unsavedChanges = Yes;
        const int recordNo = c.row + 1;
        const std::string before = run.fileBytes();

        run.platform.pushKey(Enter);
        deleteEvent(run.state);
        EXPECT_EQ(run.state.form.deleteConfirmed, Yes);

        const std::string after = run.fileBytes();
        ASSERT_EQ(after.size(), before.size());
        const EventRecord deleted = run.recordInFile(recordNo);
        EXPECT_EQ(run.recordBytes(recordNo)[0], 'd');
        EXPECT_EQ(deleted.comment1.trimmed(), "edited before F10");
        EXPECT_EQ(run.withoutRecord(after, recordNo), run.withoutRecord(before, recordNo));

        EXPECT_EQ(run.state.form.formMode, ModeNew);
        EXPECT_EQ(run.state.form.proceedFlag, Yes);
        EXPECT_EQ(run.state.form.currentRow, c.rowAfter);
        EXPECT_EQ(run.state.form.unsavedChanges, No);
        EXPECT_TRUE(run.state.currentEvent.eventName.isBlank());
        EXPECT_EQ(run.state.startup.eventsChanged, ' ');  // deleting is no save
        EXPECT_EQ(run.eventRecordNos().size(), static_cast<std::size_t>(c.events - 1));
        // The next new event still goes behind every record.
        EXPECT_EQ(run.state.index.row(run.state.form.freeRow).recordNo, 1 + 1 + c.events);

        if (c.nextShows == nullptr) {
            run.platform.pushKeys({Esc, Esc});
            showNextEvent(run.state);
            EXPECT_EQ(cellsUtf8(run.platform, 13, 18, 55), "No next event - at bottom of database ");
            showPreviousEvent(run.state);
            EXPECT_EQ(cellsUtf8(run.platform, 13, 18, 55), "No previous event - at top of database");
            EXPECT_EQ(run.platform.keysLeft(), 0u);
        } else {
            showNextEvent(run.state);
            EXPECT_EQ(run.state.currentEvent.eventName.trimmed(), c.nextShows);
        }
    }
}

TEST_F(Commands, ACancelledDeleteWritesNothing) {
    start({validEvent("A", 1, 1, 1990)});
    const std::string before = fileBytes();
    platform.pushKey(Esc);
    deleteEvent(state);
    EXPECT_EQ(state.form.deleteConfirmed, No);
    EXPECT_EQ(fileBytes(), before);
    EXPECT_EQ(state.form.formMode, ModeStored);
    EXPECT_EQ(state.currentEvent.eventName.trimmed(), "A");
}

TEST_F(Commands, DeleteIsRefusedForANewEventAlsoAfterAnEarlierConfirmedDelete) {
    start({validEvent("A", 1, 1, 1990), validEvent("B", 2, 1, 1990)});
    platform.pushKey(Enter);
    deleteEvent(state);
    ASSERT_EQ(state.form.deleteConfirmed, Yes);
    state.currentEvent.eventName = "Being keyed";
    const std::string before = fileBytes();

    platform.pushKeys({Enter, Esc});  // Enter does not close a message box
    deleteEvent(state);
    EXPECT_EQ(platform.keysLeft(), 0u);
    EXPECT_EQ(state.form.deleteConfirmed, No);
    EXPECT_EQ(cellsUtf8(platform, 13, 18, 55), "The displayed Special Event is being  ");
    EXPECT_EQ(fileBytes(), before);
    EXPECT_EQ(state.currentEvent.eventName.trimmed(), "Being keyed");
}

// A write that fails ends the program before anything else happens.
TEST_F(Commands, AFailedWriteEndsTheProgramAndLeavesTheFileUnchanged) {
    start({sampleEvent(2, "Not mine", 1, 1, 1990), validEvent("A", 1, 1, 1990)});
    const std::string before = fileBytes();
    // A write is preceded by its check: the record read back, or the
    // file's length asked for an append.
    struct Attempt {
        const char* name;
        void (*command)(Commands&);
        int write;  // which file operation of the command is the write
    };
    const Attempt attempts[] = {
        {"save of the stored event", [](Commands& t) { t.save(1, "A renamed"); }, 2},
        {"save of a new event",
         [](Commands& t) {
             startNewEvent(t.state);
             t.state.currentEvent = validEvent("New", 2, 2, 1990);
             t.save(1, "New");
         },
         2},
        {"delete",
         [](Commands& t) {
             t.showRow(1);
             t.platform.pushKey(Enter);
             deleteEvent(t.state);
         },
         3}};  // shown again first
    for (const Attempt& attempt : attempts) {
        SCOPED_TRACE(attempt.name);
        showRow(1);
        platform.failFileOperation(attempt.write);
        try {
            attempt.command(*this);
            ADD_FAILURE() << "the program did not end";
        } catch (const ProgramEnd& end) {
            EXPECT_NE(end.status, 0);
            EXPECT_EQ(end.report, "Cannot write the events file tlxse.db2: Input/output error");
        }
        EXPECT_EQ(platform.fileOperationLog().back(), "write tlxse.db2 (failed)");
        EXPECT_EQ(fileBytes(), before);
        EXPECT_TRUE(platform.pauses().empty());
        EXPECT_EQ(state.startup.eventsChanged, ' ');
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
        paintMainScreen(state);
    }
};

TEST_F(FullFile, ANewEventIsRefusedInTheMessageAreaAndNothingIsWritten) {
    ASSERT_EQ(state.index.row(1).recordNo, 5);
    startNewEvent(state);
    ASSERT_EQ(state.form.formMode, ModeNew);
    state.currentEvent = validEvent("No room", 4, 1, 1990);
    const std::string before = fileBytes();
    save(7, "1990");

    EXPECT_EQ(cellsUtf8(platform, 4, 35, 72), "   The events file is full            ");
    const ColourPair message = messageColours(state.colours);
    for (int col = 35; col <= 72; ++col) {
        EXPECT_EQ(platform.screen().at(4, col).fg, message.fg) << "column " << col;
        EXPECT_EQ(platform.screen().at(4, col).bg, message.bg) << "column " << col;
    }
    EXPECT_EQ(platform.beeps(), 1);
    EXPECT_EQ(state.form.validationFailed, Yes);
    EXPECT_EQ(state.form.errorField, 7);
    EXPECT_TRUE(fileBytes() == before);
    EXPECT_TRUE(platform.pauses().empty());
    EXPECT_EQ(state.startup.eventsChanged, ' ');
    EXPECT_EQ(state.form.formMode, ModeNew);
    EXPECT_EQ(state.currentEvent.eventName.trimmed(), "No room");
}

TEST_F(FullFile, AStoredEventIsStillSaved) {
    save(1, "Renamed");
    EXPECT_EQ(std::filesystem::file_size(eventsPath()), MaxRecordNo * EventRecordSize);
    EXPECT_EQ(recordInFile(5).eventName.trimmed(), "Renamed");
    EXPECT_EQ(state.form.validationFailed, No);
    EXPECT_EQ(state.form.currentRow, 1);
}

}  // namespace
}  // namespace se
