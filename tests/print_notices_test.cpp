// What a print says on the screen: after a job the printer took, that it
// was sent, with the printer's request id, and while a slow printer works,
// that it is printing. Over the form in the MessageArea, over the schedule
// list on the box's row under its title; in the one-line message colours,
// without a beep, until the next key.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "print/print_job.h"
#include "schedule/schedule_list.h"
#include "store_test_support.h"

namespace se {
namespace {

using namespace test::keys;
using test::cellsUtf8;
using test::Place;
using test::RecordingPlatform;

EventRecord lakeside() {
    EventRecord e = product::sampleEvent(1, "Lakeside 10K", 5, 1, 1995, 6.2f, 'M');
    e.actualMinutes = 48;
    e.actualSeconds = 30;
    return e;
}

// The form with one stored event; the printer set up as `printer` says, then
// the keys given until they run out.
struct FormPrint {
    test::FormBenchOn<RecordingPlatform> f;

    FormPrint(const std::function<void(VirtualPlatform&)>& printer, const std::vector<Key>& keyList,
              char displayKind = '1')
        : f(displayKind) {
        f.start({lakeside()});
        printer(f.platform);
        for (const Key& key : keyList) f.platform.pushKey(key);
        EXPECT_THROW(f.form.runForm(), KeysExhausted);
    }

    std::string messageArea() const { return cellsUtf8(f.platform, 4, 35, 72); }
    Place last() const { return f.platform.places.back(); }
};

// A notice as the screen shows it: 38 cells, given and read in UTF-8.
std::string notice(std::string_view text) { return utf8OfCp437(fitText(cp437OfUtf8(text), 38)); }

// Every cell from..to of a row has the colour pair.
void expectPair(const Terminal& terminal, int row, int from, int to, ColourPair pair) {
    test::expectColours(terminal, [&](int r, int c) -> std::optional<ColourPair> {
        if (r == row && c >= from && c <= to) return pair;
        return std::nullopt;
    });
}

TEST(PrintNotices, TheSentNoticeNamesTheRequestIdCutToFit) {
    struct Row {
        const char* what;
        std::string id;  // as lp writes it
        std::string shown;
    };
    const Row rows[] = {
        {"lp's id", "desk-12", "   Sent to the printer: desk-12"},
        {"no id", "", "   Sent to the printer"},
        {"an id that just fits", "office-4250-77", "   Sent to the printer: office-4250-77"},
        {"a longer id, cut with the mark", "second-floor-laser-1234", "   Sent to the printer: second-floor-~"},
        {"letters of a destination in UTF-8", "B\xC3\xBCro-3", "   Sent to the printer: B\xC3\xBCro-3"},
        {"letters of a destination in Latin-1", "B\xFCro-3", "   Sent to the printer: B\xC3\xBCro-3"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        FormPrint run([&](VirtualPlatform& p) { p.setPrinterRequestId(row.id); }, {Tab, Right, Right, F2, Enter});
        ASSERT_EQ(run.f.platform.printJobs().size(), 1u);
        EXPECT_EQ(run.messageArea(), notice(row.shown));
        EXPECT_EQ(cellsUtf8(run.f.platform, 4, 3, 34), "Runner: Smith, John             ");
        EXPECT_EQ(run.f.platform.beeps(), 0);
        // Editing goes on in the cell where F2 was pressed.
        EXPECT_EQ(run.last(), (Place{8, 18}));
        EXPECT_TRUE(run.f.platform.screen().cursorVisible());
    }
    EXPECT_LE(printSentNotice("desk-12").size(), 38u);
    EXPECT_EQ(printSentNotice(std::string(40, 'x') + "-1").size(), 38u);
}

TEST(PrintNotices, OverTheFormInTheMessageColoursUntilTheNextKey) {
    for (char kind : {'1', '2', '3', '4'}) {
        SCOPED_TRACE(std::string("display kind ") + kind);
        FormPrint sent([](VirtualPlatform& p) { p.setPrinterRequestId("desk-12"); }, {Tab, F2, Enter}, kind);
        const ColourScheme colours = buildColourScheme(displayKindOf(kind));
        expectPair(sent.f.platform, 4, 35, 72, colours.of(ScreenElement::Message));
        // What the next key does, it does after wiping the notice, and in the
        // field's colours, as after a message that refused a key.
        FormPrint typed([](VirtualPlatform& p) { p.setPrinterRequestId("desk-12"); },
                        keys({{Tab, F2, Enter}, test::keys::typed("!")}), kind);
        EXPECT_EQ(typed.messageArea(), std::string(38, ' '));
        EXPECT_EQ(cellsUtf8(typed.f.platform, 8, 16, 17), "! ");
        EXPECT_EQ(typed.f.platform.screen().at(8, 16).fg, colours.of(ScreenElement::FieldValue).fg);
    }
    // A key that moves on wipes it too.
    FormPrint moved([](VirtualPlatform& p) { p.setPrinterRequestId("desk-12"); }, {Tab, F2, Enter, Tab});
    EXPECT_EQ(moved.messageArea(), std::string(38, ' '));
    EXPECT_EQ(moved.last(), (Place{9, 16}));
}

TEST(PrintNotices, NothingIsSaidOfAPrintThatWasNotSent) {
    struct Row {
        const char* what;
        std::function<void(VirtualPlatform&)> printer;
        std::vector<Key> keys;
    };
    const Row rows[] = {
        {"cancelled in the options", [](VirtualPlatform& p) { p.setPrinterRequestId("desk-12"); }, {F2, Esc}},
        {"refused by the printer", [](VirtualPlatform& p) { p.setPrinterFails(true, "lp: Error - paper jam"); },
         {F2, Enter, Esc}},
        {"refused after a while", [](VirtualPlatform& p) {
             p.setPrinterSlow(true);
             p.setPrinterFails(true, "lp: Error - paper jam");
         },
         {F2, Enter, Esc}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        FormPrint run(row.printer, row.keys);
        EXPECT_EQ(run.messageArea(), std::string(38, ' '));
        EXPECT_EQ(run.last(), (Place{6, 16}));
    }
}

// While the printer works longer than a second: the dialog has gone, and
// the form under it says that the job is printing; then that it was sent.
TEST(PrintNotices, ASlowPrinterIsSaidToBePrintingOverTheForm) {
    FormPrint run(
        [](VirtualPlatform& p) {
            p.setPrinterSlow(true);
            p.setPrinterRequestId("desk-12");
        },
        {F2, Enter});
    ASSERT_EQ(run.f.platform.shownScreens().size(), 1u);
    VirtualPlatform whilePrinting(run.f.dir.path());
    whilePrinting.screen() = run.f.platform.shownScreens().front();
    EXPECT_EQ(cellsUtf8(whilePrinting, 4, 35, 72), notice("   Printing ..."));
    expectPair(whilePrinting, 4, 35, 72, run.f.colours.of(ScreenElement::Message));
    EXPECT_EQ(cellsUtf8(whilePrinting, 6, 3, 28), "Event Name: [Lakeside 10K ");
    EXPECT_EQ(cellsUtf8(whilePrinting, 8, 3, 14), "Additional: ") << "the dialog is still up";
    EXPECT_FALSE(whilePrinting.screen().cursorVisible());
    EXPECT_EQ(run.messageArea(), notice("   Sent to the printer: desk-12"));
    EXPECT_EQ(run.f.platform.beeps(), 0);
}

// --- Over the schedule list -------------------------------------------------

// The list of all events over the form, the printer set up as `printer`
// says, run with the keys given until they run out.
struct ListPrint {
    test::FormBench f;

    ListPrint(const std::function<void(VirtualPlatform&)>& printer, const std::vector<Key>& keyList,
              char displayKind = '1')
        : f(displayKind) {
        f.platform.setToday("06-15-1990");
        std::vector<EventRecord> events;
        for (int day = 1; day <= 12; ++day)
            events.push_back(product::sampleEvent(1, "Event " + std::to_string(day), 7, day, 1990, 5, 'K'));
        f.start(events);
        f.runKeys({});  // the form shows the earliest event
        printer(f.platform);
        for (const Key& key : keyList) f.platform.pushKey(key);
        // The form the test painted is what the list stands over.
        const CellBuffer form = f.platform.screen();
        EXPECT_THROW(showSchedule(f.platform, f.platform, f.platform, f.colours, f.store.index(), f.participant, true,
                                  [form](Terminal& t) { t.screen().copyCells(form); }),
                     KeysExhausted);
    }

    // Row 6 of the box, inside its sides.
    std::string noticeRow() const { return cellsUtf8(f.platform, 6, 4, 77); }
};

std::string boxRow(std::string_view notice) {
    return "║" + std::string(30, ' ') + fitText(notice, 38) + "    ║";
}

TEST(PrintNotices, OverTheListOnTheBoxsRowUnderItsTitleUntilTheNextKey) {
    for (char kind : {'1', '3'}) {
        SCOPED_TRACE(std::string("display kind ") + kind);
        ListPrint sent([](VirtualPlatform& p) { p.setPrinterRequestId("desk-12"); }, {Down, F2, Enter}, kind);
        ASSERT_EQ(sent.f.platform.printJobs().size(), 1u);
        EXPECT_EQ(sent.noticeRow(), boxRow("   Sent to the printer: desk-12"));
        expectPair(sent.f.platform, 6, 35, 72, sent.f.colours.of(ScreenElement::Message));
        EXPECT_EQ(cellsUtf8(sent.f.platform, 7, 4, 25), "║ Runner: Smith, John ");
        EXPECT_EQ(cellsUtf8(sent.f.platform, 11, 26, 33), "Event 2 ") << "the window is where it was";
        EXPECT_EQ(sent.f.platform.beeps(), 0);
    }
    ListPrint scrolled([](VirtualPlatform& p) { p.setPrinterRequestId("desk-12"); }, {Down, F2, Enter, Up});
    EXPECT_EQ(scrolled.noticeRow(), boxRow(""));
    EXPECT_EQ(cellsUtf8(scrolled.f.platform, 11, 26, 33), "Event 1 ");
    // A key that changes nothing else wipes it too.
    ListPrint ignored([](VirtualPlatform& p) { p.setPrinterRequestId("desk-12"); }, {F2, Enter, charKey('x')});
    EXPECT_EQ(ignored.noticeRow(), boxRow(""));
    ListPrint selecting([](VirtualPlatform& p) { p.setPrinterRequestId("desk-12"); }, {F2, Enter, Tab});
    EXPECT_EQ(selecting.noticeRow(), boxRow(""));
    EXPECT_EQ(selecting.f.platform.charAt(11, 10), 16) << "Tab shows the pointer as ever";
}

TEST(PrintNotices, ASlowPrinterIsSaidToBePrintingOverTheList) {
    ListPrint run(
        [](VirtualPlatform& p) {
            p.setPrinterSlow(true);
            p.setPrinterRequestId("desk-12");
        },
        {Down, F2, Enter});
    ASSERT_EQ(run.f.platform.shownScreens().size(), 1u);
    VirtualPlatform whilePrinting(run.f.dir.path());
    whilePrinting.screen() = run.f.platform.shownScreens().front();
    EXPECT_EQ(cellsUtf8(whilePrinting, 6, 4, 77), boxRow("   Printing ..."));
    expectPair(whilePrinting, 6, 35, 72, run.f.colours.of(ScreenElement::Message));
    // The dialog has gone: the list shows whole, with its window.
    EXPECT_EQ(cellsUtf8(whilePrinting, 8, 4, 20), "╠════════════════");
    EXPECT_EQ(cellsUtf8(whilePrinting, 11, 12, 33), "07-02-1990    Event 2 ");
    EXPECT_EQ(run.noticeRow(), boxRow("   Sent to the printer: desk-12"));
    EXPECT_EQ(cellsUtf8(run.f.platform, 11, 12, 33), "07-02-1990    Event 2 ");
}

}  // namespace
}  // namespace se
