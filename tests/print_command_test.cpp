// F2 on the form, on the whole program: unsaved changes are refused first,
// then a new event; a stored event is printed from the print options, and
// editing goes on where it was, after a printer that fails too.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "store_test_support.h"

namespace se {
namespace {

using namespace test::keys;
using test::Place;
using test::RecordingPlatform;
using test::snapshot;

// A runner's product with no events or with one stored event, run with the
// keys given until they run out or the program ends.
struct PrintRun {
    test::TestProduct product;
    std::optional<RecordingPlatform> platform;
    std::map<std::string, std::string> filesBefore;
    std::optional<ProgramOutcome> outcome;

    PrintRun(std::optional<EventRecord> stored, const std::vector<Key>& keyList, bool printerFails = false,
             const std::string& failure = "lp: Error - no default destination available.") {
        if (stored) product.contents.events.push_back(*stored);
        product::makeProductDirectory(product.dir.path(), product.contents);
        if (!stored) product::writeEventsFile(product.file("tlxse.db2"), {});
        platform.emplace(product.dir.path());
        if (printerFails) platform->setPrinterFails(true, failure);
        filesBefore = snapshot(product.dir.path());
        for (const Key& key : keyList) platform->pushKey(key);
        outcome = test::runScripted(*platform);
    }

    Place last() const { return platform->places.back(); }
    std::string cells(int r, int from, int to) const { return test::cellsUtf8(*platform, r, from, to); }
    bool messageShown(const char* firstLine) const {
        return cells(10, 29, 41) == "M E S S A G E" && cells(13, 18, 55) == firstLine;
    }
    bool dialogShown() const { return cells(8, 18, 32) == "TOP PAGE MARGIN"; }
};

EventRecord lakeside() {
    EventRecord e = product::sampleEvent(1, "Lakeside 10K", 5, 1, 1995, 6.2f, 'M');
    e.goalMinutes = 50;
    e.goalPace = 8.1f;
    e.actualMinutes = 48;
    e.actualSeconds = 30;
    e.actualPace = 7.8f;
    e.percentOfGoal = 103.1f;
    return e;
}

const char* const UnsavedLine = "Changes made to the displayed Special ";
const char* const NewLine = "The displayed Special Event is being  ";

TEST(PrintCommand, AStoredEventIsPrintedAndEditingGoesOnInTheSameCell) {
    PrintRun shown(lakeside(), {Tab, Right, Right, F2});
    EXPECT_TRUE(shown.dialogShown());

    PrintRun run(lakeside(), keys({{Tab, Right, Right, F2, Enter}, typed("!")}));
    ASSERT_EQ(run.platform->printJobs().size(), 1u);
    const std::vector<std::string>& page = run.platform->printJobs().front();
    ASSERT_EQ(page.size(), 66u);
    EXPECT_EQ(page[6 + 5].substr(0, 30), "      Event Name: Lakeside 10K");
    EXPECT_EQ(page[6 + 2].substr(30, 20), "Runner: Smith, John ");
    // The form again from the event in memory, and the typing goes on in the
    // cell where F2 was pressed.
    EXPECT_EQ(run.cells(1, 1, 20), " F1-Help   F2-Print ");
    EXPECT_EQ(run.cells(6, 3, 28), "Event Name: [Lakeside 10K ");
    EXPECT_EQ(run.cells(8, 16, 19), "  ! ");
    EXPECT_EQ(run.last(), (Place{8, 19}));
    EXPECT_EQ(run.cells(25, 1, 16), "  Esc-Prev Menu ");
}

// A name typed with accents, saved and printed: the printed line holds the
// code page 437 bytes the record holds (the spooler converts them to UTF-8).
TEST(PrintCommand, ANameTypedWithAccentsIsPrintedWithThem) {
    const std::vector<Key> name = typed("Caf\x82 M\x81ller 10K");
    PrintRun run(lakeside(), keys({name, {CtrlS, F2, Enter}}));
    ASSERT_EQ(run.platform->printJobs().size(), 1u);
    const std::vector<std::string>& page = run.platform->printJobs().front();
    ASSERT_EQ(page.size(), 66u);
    EXPECT_EQ(page[6 + 5].substr(0, 34), "      Event Name: Caf\x82 M\x81ller 10K ");
    EXPECT_EQ(run.cells(6, 3, 32), "Event Name: [Café Müller 10K  ");
}

TEST(PrintCommand, RefusalsComeUnsavedChangesFirst) {
    struct Row {
        const char* what;
        bool stored;
        std::vector<Key> keys;
        const char* message;
        Place cell;  // where editing goes on afterwards
    };
    const Row rows[] = {
        {"changes to a stored event", true, keys({typed("X"), {F2}}), UnsavedLine, {6, 17}},
        {"a new event with typing", false, keys({typed("New"), {F2}}), UnsavedLine, {6, 19}},
        {"a new event without typing", false, {Tab, F2}, NewLine, {8, 16}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        PrintRun run(row.stored ? std::optional<EventRecord>(lakeside()) : std::nullopt, row.keys);
        EXPECT_TRUE(run.messageShown(row.message));
        // Enter does not close it; nothing is printed.
        PrintRun after(row.stored ? std::optional<EventRecord>(lakeside()) : std::nullopt,
                       keys({row.keys, {Enter, Esc}}));
        EXPECT_TRUE(after.platform->printJobs().empty());
        EXPECT_EQ(after.last(), row.cell);
        EXPECT_EQ(after.cells(1, 1, 20), " F1-Help   F2-Print ");
    }
}

TEST(PrintCommand, TheRefusalKeepsTheUnsavedTyping) {
    PrintRun run(lakeside(), keys({typed("X"), {F2, Esc, Esc}}));
    EXPECT_EQ(run.cells(6, 16, 28), "Xakeside 10K ");
    // The change is still unsaved: Esc asks.
    EXPECT_EQ(run.cells(14, 18, 54), "Changes made to the displayed Special");
}

TEST(PrintCommand, EscInTheDialogPrintsNothingAndGoesBackToTheForm) {
    PrintRun run(lakeside(), {Tab, F2, Esc});
    EXPECT_TRUE(run.platform->printJobs().empty());
    EXPECT_EQ(run.cells(8, 3, 14), "Additional: ");
    EXPECT_EQ(run.last(), (Place{8, 16}));
}

TEST(PrintCommand, AfterTheAbortNoticeTheFormComesBack) {
    EventRecord damaged = lakeside();
    damaged.goalHours = 2000000000;
    PrintRun notice(damaged, {F2, Enter});
    EXPECT_EQ(notice.cells(10, 20, 61), " Print routine is aborted due to exessive ");

    PrintRun run(damaged, {F2, Enter, Esc});
    EXPECT_TRUE(run.platform->printJobs().empty());
    EXPECT_EQ(run.cells(6, 3, 28), "Event Name: [Lakeside 10K ");
    EXPECT_EQ(run.last(), (Place{6, 16}));
}

// A printer that fails does not end the run: its reason shows in a message
// box over the form, Esc closes it, and editing goes on in the cell where F2
// was pressed; leaving afterwards is an ordinary Esc, with status 0 and no
// file changed.
TEST(PrintCommand, AFailingPrinterShowsItsReasonAndEditingGoesOn) {
    const std::vector<Key> printing = {Tab, Right, Right, F2, Enter};
    PrintRun box(lakeside(), printing, true);
    EXPECT_FALSE(box.outcome.has_value()) << "the run ended";
    EXPECT_TRUE(box.messageShown("Printing failed: lp: Error - no       "));
    EXPECT_EQ(box.cells(14, 18, 55), "default destination available.        ");
    EXPECT_EQ(box.cells(6, 3, 28), "Event Name: [Lakeside 10K ") << "the form stands behind the box";

    PrintRun typing(lakeside(), keys({printing, {Enter, Esc}, typed("!")}), true);
    EXPECT_TRUE(typing.platform->printJobs().empty());
    EXPECT_EQ(typing.cells(1, 1, 20), " F1-Help   F2-Print ");
    EXPECT_EQ(typing.cells(8, 16, 19), "  ! ");
    EXPECT_EQ(typing.last(), (Place{8, 19}));
    EXPECT_EQ(typing.cells(25, 1, 16), "  Esc-Prev Menu ");

    PrintRun leaving(lakeside(), keys({printing, {Esc, Esc}}), true);
    ASSERT_TRUE(leaving.outcome.has_value());
    EXPECT_EQ(leaving.outcome->status, 0);
    EXPECT_EQ(leaving.outcome->report, "");
    EXPECT_EQ(snapshot(leaving.product.dir.path()), leaving.filesBefore);

    // After a save the hand-off file gets its change mark as usual.
    PrintRun saved(lakeside(), keys({typed("X"), {CtrlS}, printing, {Esc, Esc}}), true);
    ASSERT_TRUE(saved.outcome.has_value());
    EXPECT_EQ(saved.outcome->status, 0);
    EXPECT_EQ(test::readBytes(saved.product.file("tlx.ovl")).substr(0, 17), "\"TLX\",\"MAIN\",\"s\",");
}

// lp speaks the user's language: in UTF-8, or in Latin-1 in a Latin-1
// locale. The box shows its letters as the screen's own either way.
TEST(PrintCommand, APrintersReasonShowsItsLettersInTheBox) {
    for (const std::string& reason : {std::string("lp: Kein Ziel f\u00fcr M\u00fcller"),
                                     std::string("lp: Kein Ziel f\xfcr M\xfcller")}) {
        PrintRun run(lakeside(), {F2, Enter}, true, reason);
        EXPECT_FALSE(run.outcome.has_value()) << "the run ended";
        EXPECT_EQ(run.cells(13, 18, 55), "Printing failed: lp: Kein Ziel f\u00fcr    ");
        EXPECT_EQ(run.cells(14, 18, 55), "M\u00fcller                                ");
    }
}

}  // namespace
}  // namespace se
