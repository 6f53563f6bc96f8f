// F4 and Ctrl+F4 on the form: the unsaved-changes question, the list, and
// what the form shows afterwards, after Esc in the list and after a pick.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "store_test_support.h"

namespace se {
namespace {

using namespace test::keys;
using test::cellsUtf8;
using test::Place;

// A runner with four events, one before the clock's 06-15-1990 and three
// from it on, the form run with the keys given until they run out or it is
// left.
struct ScheduleRun {
    test::FormBenchOn<test::RecordingPlatform> f;
    std::string fileBefore;
    bool left = false;

    explicit ScheduleRun(const std::vector<Key>& keyList,
                         const std::vector<EventRecord>& events = {
                             product::sampleEvent(1, "Spring Ten", 6, 1, 1990, 10, 'M'),
                             product::sampleEvent(1, "Midsummer 5K", 6, 15, 1990, 5, 'K'),
                             product::sampleEvent(1, "Independence Day Run", 7, 4, 1990, 4, 'M'),
                             product::sampleEvent(1, "Harvest Half", 9, 9, 1990, 13.1f, 'M'),
                         }) {
        f.platform.setToday("06-15-1990");
        f.writeEvents(events);
        f.load();
        fileBefore = f.fileBytes();
        for (const Key& key : keyList) f.platform.pushKey(key);
        try {
            f.form.runForm();
            left = true;
        } catch (const KeysExhausted&) {
        }
    }

    Place last() const { return f.platform.places.back(); }
    std::string cells(int row, int from, int to) const { return cellsUtf8(f.platform, row, from, to); }
    std::string eventName() const { return cells(6, 16, 65); }
    bool warningShown() const { return cells(14, 18, 54) == "Changes made to the displayed Special"; }
    bool listShown() const { return cells(5, 27, 55) == "S P E C I A L     E V E N T S"; }
};

// What F8 shows from the row the form stands on: the name of the event of
// the next row, or the message that there is none.
std::string nextAfter(const std::vector<Key>& keyList, const std::vector<EventRecord>& events) {
    ScheduleRun run(keys({keyList, {F8}}), events);
    if (run.cells(13, 18, 55) == "No next event - at bottom of database ") return "no next event";
    return std::string(run.f.shown(Field::EventName));
}

const std::vector<EventRecord> FourEvents = {
    product::sampleEvent(1, "Spring Ten", 6, 1, 1990, 10, 'M'),
    product::sampleEvent(1, "Midsummer 5K", 6, 15, 1990, 5, 'K'),
    product::sampleEvent(1, "Independence Day Run", 7, 4, 1990, 4, 'M'),
    product::sampleEvent(1, "Harvest Half", 9, 9, 1990, 13.1f, 'M'),
};

const std::string MultiLine = "  Esc-Prev Menu        (Enter, Left, Right, Up, Down, Tab)      (Ctrl+S = Save) ";

TEST(ScheduleCommand, WithoutUnsavedChangesTheListOpensAtOnce) {
    ScheduleRun future({Tab, F4});
    EXPECT_TRUE(future.listShown());
    EXPECT_EQ(future.cells(4, 36, 46), "Schedule of");
    EXPECT_EQ(future.cells(11, 26, 37), "Midsummer 5K");

    ScheduleRun all({Tab, CtrlF4});
    EXPECT_EQ(all.cells(4, 36, 46), "   List Of ");
    EXPECT_EQ(all.cells(11, 26, 35), "Spring Ten");
}

// A damaged record dated past 9999 (or before 1000) is listed with its own
// numbers, as the form shows them, not with the digits of its sort key.
TEST(ScheduleCommand, ADamagedDateIsListedWithItsOwnNumbers) {
    ScheduleRun all({Tab, CtrlF4}, {product::sampleEvent(1, "Early", 1, 2, 5, 10, 'M'),
                                    product::sampleEvent(1, "Far Future", 12, 31, 32767, 10, 'M')});
    EXPECT_EQ(all.cells(11, 12, 36), "01-02-0005    Early      ");
    EXPECT_EQ(all.cells(12, 12, 36), "12-31-32767   Far Future ");
}

TEST(ScheduleCommand, UnsavedChangesAskFirstAndCancelKeepsEditing) {
    for (Key command : {F4, CtrlF4}) {
        SCOPED_TRACE(command == F4 ? "F4" : "Ctrl+F4");
        ScheduleRun ask(keys({{Tab}, typed("Hilly"), {command}}));
        EXPECT_TRUE(ask.warningShown());

        ScheduleRun cancel(keys({{Tab}, typed("Hilly"), {command, Esc}}));
        EXPECT_FALSE(cancel.listShown());
        EXPECT_EQ(cancel.cells(8, 16, 75), fitText("Hilly", 60));
        EXPECT_EQ(cancel.last(), (Place{8, 21}));
        EXPECT_EQ(cellsUtf8(cancel.f.platform, 25, 1, 80), MultiLine);
        EXPECT_TRUE(ScheduleRun(keys({{Tab}, typed("Hilly"), {command, Esc, Esc}})).warningShown());
    }
}

TEST(ScheduleCommand, EscInTheListComesBackToTheEditsAndTheCell) {
    for (Key command : {F4, CtrlF4}) {
        SCOPED_TRACE(command == F4 ? "F4" : "Ctrl+F4");
        // Scrolled and in select mode before leaving: nothing of it stays.
        ScheduleRun run(keys({{Tab}, typed("Hilly"), {command, Enter, Down, Tab, Down, Esc, Esc}}));
        EXPECT_EQ(run.eventName(), fitText("Spring Ten", 50));
        EXPECT_EQ(run.cells(8, 16, 75), fitText("Hilly", 60));
        EXPECT_EQ(run.last(), (Place{8, 21}));
        EXPECT_TRUE(run.f.platform.screen().cursorVisible());
        EXPECT_EQ(cellsUtf8(run.f.platform, 25, 1, 80), MultiLine);
        EXPECT_EQ(cellsUtf8(run.f.platform, 1, 1, 9), " F1-Help ");
        EXPECT_EQ(run.f.fileBytes(), run.fileBefore);
        const std::vector<Key> back = keys({{Tab}, typed("Hilly"), {command, Enter, Down, Tab, Down, Esc, Esc}});
        // The edit is kept in memory: the field left and the form painted
        // again, it shows.
        EXPECT_EQ(ScheduleRun(keys({back, {Tab, F1, Esc}})).cells(8, 16, 75), fitText("Hilly", 60));
        // Still the stored event of row 1: F8 asks first, then shows row 2.
        EXPECT_EQ(ScheduleRun(keys({back, {F8, Enter}})).eventName(), fitText("Midsummer 5K", 50));

        // Typing goes on in the same cell, and the edits are still unsaved.
        ScheduleRun more(keys({{Tab}, typed("Hilly"), {command, Enter, Esc}, typed("!"), {Esc}}));
        EXPECT_EQ(more.cells(8, 16, 75), fitText("Hilly!", 60));
        EXPECT_TRUE(more.warningShown());
        EXPECT_FALSE(more.left);
    }
}

TEST(ScheduleCommand, APickShowsTheEventFromTheFileAndStoresTheEditedTextNowhere) {
    struct Row {
        const char* what;
        std::vector<Key> keys;
        int row;  // the picked event's index row
        const char* name;
        const char* date;
    };
    const Row rows[] = {
        {"F4 over edits of a stored event", keys({{Tab}, typed("Hilly"), {F4, Enter, Tab, Down, Enter}}), 3,
         "Independence Day Run", "07-04-1990"},
        {"F4 over a new event being keyed", keys({{F3}, typed("Fresh"), {Tab}, typed("Info"), {F4, Enter, Tab, Enter}}),
         2, "Midsummer 5K", "06-15-1990"},
        {"F4 over the same event, edited", keys({{F8}, typed("XY"), {F4, Enter, Tab, Enter}}), 2, "Midsummer 5K",
         "06-15-1990"},
        {"Ctrl+F4 picks a past event", keys({{F8, Tab}, typed("Notes"), {CtrlF4, Enter, Tab, Enter}}), 1,
         "Spring Ten", "06-01-1990"},
        {"F4 without edits, from a later field", {Tab, Tab, Tab, Right, F4, Tab, Up, Enter}, 4, "Harvest Half",
         "09-09-1990"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ScheduleRun run(row.keys);
        EXPECT_EQ(run.eventName(), fitText(row.name, 50));
        // Nothing unsaved: Esc leaves at once. F8 goes on from the picked row.
        EXPECT_TRUE(ScheduleRun(keys({row.keys, {Esc}})).left);
        EXPECT_EQ(nextAfter(row.keys, FourEvents),
                  row.row < 4 ? fitText(FourEvents[static_cast<std::size_t>(row.row)].eventName.trimmed(), 50)
                              : std::string("no next event"));
        EXPECT_EQ(run.cells(12, 15, 24), row.date);
        EXPECT_EQ(run.cells(8, 16, 75), std::string(60, ' '));
        // The form covers the list again, its key bar on row 1.
        EXPECT_EQ(run.cells(3, 1, 6), "║     ");
        EXPECT_EQ(run.cells(1, 1, 9), " F1-Help ");
        EXPECT_EQ(run.last(), (Place{6, 16}));
        EXPECT_TRUE(run.f.platform.screen().cursorVisible());
        EXPECT_EQ(run.f.fileBytes(), run.fileBefore);
    }
}

// The list names the picked event by its record number; the form finds the
// row that holds it, whatever the order of the records in the file.
TEST(ScheduleCommand, ThePickShowsTheEventOfThePickedRecord) {
    // Records 1-3 are in reverse date order: index rows 1-3 hold records
    // 3, 2 and 1.
    const std::vector<EventRecord> reversed = {product::sampleEvent(1, "Late", 9, 1, 1990, 5, 'K'),
                                               product::sampleEvent(1, "Middle", 8, 1, 1990, 5, 'K'),
                                               product::sampleEvent(1, "Early", 7, 1, 1990, 5, 'K')};
    struct Row {
        std::vector<Key> keys;
        int row;
        const char* name;
        int record;
    };
    const Row rows[] = {
        {{F4, Tab, Enter}, 1, "Early", 3},
        {{F4, Tab, Down, Enter}, 2, "Middle", 2},
        {{F4, Tab, Up, Enter}, 3, "Late", 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ScheduleRun run(row.keys, reversed);
        EXPECT_EQ(run.f.store.index().row(row.row).recordNo, row.record);
        EXPECT_EQ(run.eventName(), fitText(row.name, 50));
        EXPECT_EQ(run.f.recordInFile(row.record).eventName.trimmed(), row.name);
        // F8 goes on from the picked event's row.
        EXPECT_EQ(nextAfter(row.keys, reversed),
                  row.row < 3 ? fitText(reversed[static_cast<std::size_t>(2 - row.row)].eventName.trimmed(), 50)
                              : std::string("no next event"));
    }

    // From a past event on the form, the future list starts later in the
    // index: its first row is index row 2.
    ScheduleRun future({F4, Tab, Enter}, {product::sampleEvent(1, "Past", 6, 1, 1990, 5, 'K'),
                                          product::sampleEvent(1, "Future", 7, 1, 1990, 5, 'K')});
    EXPECT_EQ(future.eventName(), fitText("Future", 50));
    EXPECT_EQ(nextAfter({F4, Tab, Enter}, {product::sampleEvent(1, "Past", 6, 1, 1990, 5, 'K'),
                                          product::sampleEvent(1, "Future", 7, 1, 1990, 5, 'K')}),
              "no next event");
}

TEST(ScheduleCommand, AfterAPickNothingIsUnsavedAndTheNextKeysEditThePickedEvent) {
    // Esc leaves at once.
    ScheduleRun leave(keys({{Tab}, typed("Hilly"), {F4, Enter, Tab, Down, Enter, Esc}}));
    EXPECT_TRUE(leave.left);
    EXPECT_EQ(leave.f.fileBytes(), leave.fileBefore);

    // Typing goes into the picked event's name, and Ctrl+S saves it in its
    // own record.
    ScheduleRun save(keys({{F4, Tab, Down, Enter}, typed("The "), {CtrlS}}));
    EXPECT_EQ(save.f.recordInFile(3).eventName, fitText("The pendence Day Run", 50));
    EXPECT_EQ(save.f.recordInFile(1).eventName, fitText("Spring Ten", 50));
}

TEST(ScheduleCommand, TheAllEventsHeadingDoesNotOutliveItsList) {
    ScheduleRun run({CtrlF4, Esc, F4});
    EXPECT_EQ(run.cells(4, 36, 46), "Schedule of");
    EXPECT_EQ(run.cells(11, 26, 37), "Midsummer 5K");
}

}  // namespace
}  // namespace se

namespace se {
namespace {

// Help in the print options over the list: behind the dialog the list comes
// back with the window it had, and the dialog with what was typed.
TEST(SchedulePrint, HelpInThePrintOptionsPaintsTheListAgainWithItsWindow) {
    test::FormBenchOn<test::RecordingPlatform> f;
    f.platform.setToday("06-15-1990");
    std::vector<EventRecord> events;
    for (int n = 1; n <= 12; ++n) events.push_back(test::validEvent("Event " + std::to_string(n), 1, n, 1991));
    f.writeEvents(events);
    f.load();
    for (Key key : keys({{CtrlF4, Down, Down, F2}, typed("1"), {F1, Esc}})) f.platform.pushKey(key);
    EXPECT_THROW(f.form.runForm(), KeysExhausted);

    auto cells = [&](int row, int from, int to) { return cellsUtf8(f.platform, row, from, to); };
    // The list: its heading, the participant line, and rows 3 to 12 in view
    // on rows 11 to 20; the dialog's box (rows 5 to 14, columns 12 to 56)
    // covers only the middle of rows 5 to 14.
    EXPECT_EQ(cells(4, 4, 11), "║       ");
    EXPECT_EQ(cells(7, 57, 77), "         06-15-1990 ║");
    EXPECT_EQ(cells(15, 4, 77),
              "║       01-07-1991    Event 7                                            ║");
    EXPECT_EQ(cells(20, 4, 77),
              "║       01-12-1991    Event 12                                           ║");
    EXPECT_EQ(cells(11, 4, 11), "║       ");
    EXPECT_EQ(cells(11, 57, 77), "                    ║");
    EXPECT_EQ(cells(22, 4, 77),
              "╚══════════════════════════════[ ↑↓ Scroll ]═════════════════════════════╝");
    // The dialog over it, with the typed 1 and the cursor after it.
    EXPECT_EQ(cells(8, 12, 54), "║     TOP PAGE MARGIN  1    LINES         ║");
    EXPECT_EQ(cells(10, 12, 54), "║     PAGE LENGTH      66   LINES         ║");
    EXPECT_EQ(f.platform.places.back(), (Place{8, 36}));
}

// The list can stand over unsaved edits: a print that fails there shows its
// box over the list, Esc brings the list back as it was (its window, scroll
// mode), Esc in the list brings the edits back, and the run ends as usual.
TEST(SchedulePrint, AFailedPrintKeepsTheListAndTheUnsavedEdits) {
    struct Run {
        test::TestProduct product;
        std::optional<test::RecordingPlatform> platform;
        std::map<std::string, std::string> filesBefore;
        std::optional<ProgramOutcome> outcome;

        explicit Run(const std::vector<Key>& keyList) {
            for (int n = 1; n <= 12; ++n)
                product.contents.events.push_back(test::validEvent("Event " + std::to_string(n), 1, n, 1991));
            product::makeProductDirectory(product.dir.path(), product.contents);
            platform.emplace(product.dir.path());
            platform->setPrinterFails(true, "lp: Error - no default destination available.");
            filesBefore = test::snapshot(product.dir.path());
            for (const Key& key : keyList) platform->pushKey(key);
            outcome = test::runScripted(*platform);
        }
        std::string cells(int row, int from, int to) const { return cellsUtf8(*platform, row, from, to); }
    };
    // Hilly typed into the first information line, the list opened over it
    // (Continue in the warning) and moved a row, F2, and Enter in the options.
    const std::vector<Key> failing = keys({{Tab}, typed("Hilly"), {F4, Enter, Down, F2, Enter}});

    Run box(failing);
    EXPECT_FALSE(box.outcome.has_value()) << "the run ended";
    EXPECT_EQ(box.cells(10, 29, 41), "M E S S A G E");
    EXPECT_EQ(box.cells(13, 18, 55), "Printing failed: lp: Error - no       ");
    EXPECT_EQ(box.cells(7, 6, 24), "Runner: Smith, John") << "the list stands behind the box";
    EXPECT_TRUE(box.platform->printJobs().empty());

    // Esc (Enter does nothing): the list with the window where it was, and
    // Down still scrolls it.
    Run list(keys({failing, {Enter, Esc}}));
    EXPECT_EQ(list.cells(1, 1, 80), std::string(36, ' ') + "F2-Print" + std::string(36, ' '));
    EXPECT_EQ(list.cells(11, 4, 77),
              "║       01-02-1991    Event 2                                            ║");
    EXPECT_EQ(list.cells(13, 4, 77),
              "║       01-04-1991    Event 4                                            ║");
    EXPECT_EQ(list.cells(20, 4, 77),
              "║       01-11-1991    Event 11                                           ║");
    EXPECT_EQ(list.cells(22, 35, 47), "[ ↑↓ Scroll ]");
    Run scrolled(keys({failing, {Esc, Down}}));
    EXPECT_EQ(scrolled.cells(11, 26, 32), "Event 3");

    // Esc in the list: the form with the edits, the cursor after them.
    Run form(keys({failing, {Esc, Esc}}));
    EXPECT_EQ(form.cells(8, 16, 75), fitText("Hilly", 60));
    EXPECT_EQ(form.cells(6, 16, 65), fitText("Event 1", 50));
    EXPECT_EQ(form.platform->places.back(), (Place{8, 21}));

    // Leaving asks about the edits; Continue ends the run with status 0, and
    // nothing was saved, so no file changed.
    Run leaving(keys({failing, {Esc, Esc, Esc}}));
    EXPECT_FALSE(leaving.outcome.has_value());
    EXPECT_EQ(leaving.cells(14, 18, 54), "Changes made to the displayed Special");
    Run left(keys({failing, {Esc, Esc, Esc, Enter}}));
    ASSERT_TRUE(left.outcome.has_value());
    EXPECT_EQ(left.outcome->status, 0);
    EXPECT_EQ(left.outcome->report, "");
    EXPECT_EQ(test::snapshot(left.product.dir.path()), left.filesBefore);
}

}  // namespace
}  // namespace se
