// The printed event report: its page byte for byte against the pages in
// tests/golden, the variance, the number formats, the page length extremes,
// the abort on figures too large to work out, and the box of a printer that
// fails.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "print/event_report.h"
#include "store_test_support.h"

namespace se {
namespace {

using namespace test::keys;
using test::cellsUtf8;

using Page = std::vector<std::string>;

// The 33 lines of the golden page, without their line ends.
Page goldenLines(const char* name) {
    std::ifstream in(std::filesystem::path(__FILE__).parent_path() / "golden" / name);
    Page lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// topMargin empty lines, the lines, and empty lines to pageLength.
Page pageOf(const Page& lines, int topMargin, int pageLength) {
    Page page(static_cast<std::size_t>(topMargin));
    page.insert(page.end(), lines.begin(), lines.end());
    page.resize(static_cast<std::size_t>(pageLength));
    return page;
}

// The first differing line, so that a failure shows where the page goes
// wrong.
void expectPage(const Page& printed, const Page& expected) {
    ASSERT_EQ(printed.size(), expected.size()) << "lines on the page";
    for (std::size_t i = 0; i < expected.size(); ++i) {
        ASSERT_EQ(printed[i], expected[i]) << "line " << i + 1 << " of the page";
    }
}

EventRecord peachtree() {
    EventRecord e;
    e.participantNo = 1;
    e.eventName = "Peachtree Road Race";
    e.info1 = "Atlanta, Georgia";
    e.info2 = "Start at Lenox Square";
    e.month = 7;
    e.day = 4;
    e.year = 1990;
    e.distance = 6.2f;
    e.distanceUnit = 'M';
    e.goalHours = 2;
    e.goalMinutes = 10;
    e.goalSeconds = 5;
    e.goalPace = 8.2f;
    e.actualHours = 2;
    e.actualMinutes = 5;
    e.actualSeconds = 50;
    e.actualPace = 8.5f;
    e.percentOfGoal = 96.7f;
    e.comment1 = "Hot and humid";
    e.comment4 = "Finished with a friend";
    return e;
}

// The report of one event of a runner, "Smith, John", printed on the
// virtual printer with the keys given to the print options.
struct Report : test::FormBench {
    EventRecord shown;
    std::optional<PrintOutcome> outcome;
    // What the dialog stands over, painted again when the help closes, a
    // slow job prints or a job fails: nothing unless a test paints a screen
    // of its own under the dialog.
    Backdrop backdrop = [](Terminal&) {};

    explicit Report(const EventRecord& event = peachtree(), char displayKind = '1')
        : test::FormBench(displayKind), shown(event) {}

    // A screen of dots in green on cyan under the dialog, as its owner
    // paints it.
    void standOnDots() {
        backdrop = [](Terminal& t) {
            t.setColour(2, 3);
            for (int line = 1; line <= ScreenRows; ++line) t.printAt(line, 1, std::string(ScreenCols, '.'));
        };
        backdrop(platform);
    }

    PrintOutcome printNow() {
        return printEventReport(platform, platform, colours, shown, participant, backdrop).outcome;
    }
    void print(const std::vector<Key>& keys = {Enter}) {
        for (const Key& key : keys) platform.pushKey(key);
        outcome = printNow();
        EXPECT_EQ(platform.keysLeft(), 0u);
    }
    // The only job's lines; a line of the page counted from 1.
    const Page& page() const {
        EXPECT_EQ(platform.printJobs().size(), 1u);
        return platform.printJobs().front();
    }
    std::string line(int n) const { return page().at(static_cast<std::size_t>(6 + n - 1)); }
};

TEST(EventReport, PageAtTheDefaults) {
    Report r;
    r.print();
    EXPECT_EQ(r.outcome, PrintOutcome::Printed);
    expectPage(r.page(), pageOf(goldenLines("event_report_page.txt"), 6, 66));
}

// The headings over the paces name the unit the form's captions name, each
// over the dashes under it; the rest of the page is the same for everyone.
TEST(EventReport, PaceHeadingsFollowTheParticipantsUnit) {
    struct Row {
        const char* what;
        char type, unit;
        const char* golden;
    };
    const Row rows[] = {
        {"a runner counting in miles", 'r', 'm', "event_report_page.txt"},
        {"a runner counting in kilometres", 'r', 'k', "event_report_page_runner_kmtr.txt"},
        {"a cycler counting in miles", 'c', 'm', "event_report_page_cycler_miles.txt"},
        {"a cycler counting in kilometres", 'c', 'k', "event_report_page_cycler_kmtr.txt"},
        // Any unit but "m" is kilometres, any other type is a cycler.
        {"another type with a blank unit", 'x', ' ', "event_report_page_cycler_kmtr.txt"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Report r;
        r.participant = test::participantLineFor(row.type, row.unit);
        r.print();
        expectPage(r.page(), pageOf(goldenLines(row.golden), 6, 66));
    }
}

TEST(EventReport, PageLengthExtremes) {
    struct Row {
        const char* what;
        std::vector<Key> keys;
        int topMargin, pageLength;
    };
    const Row rows[] = {
        {"0 and 66", {End, Enter}, 0, 66},
        {"18 and 112", {charKey('1'), charKey('8'), charKey('1'), charKey('1'), charKey('2'), Enter}, 18, 112},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Report r;
        r.print(row.keys);
        expectPage(r.page(), pageOf(goldenLines("event_report_page.txt"), row.topMargin, row.pageLength));
        // The job is that one page, handed over as a page.
        ASSERT_EQ(r.platform.printJobPages().size(), 1u);
        EXPECT_EQ(r.platform.printJobPages().front().size(), 1u);
    }
}

TEST(EventReport, ControlCharactersOfADamagedRecordPrintAsBlanks) {
    // A line feed or a form feed in a text member would break the line or
    // the page on the printer.
    EventRecord damaged = peachtree();
    damaged.eventName = "Peachtree\nRoad\fRace\r";
    Report r(damaged);
    r.print();
    // The page is the page of the same name with blanks between its words.
    expectPage(r.page(), pageOf(goldenLines("event_report_page.txt"), 6, 66));
    EXPECT_EQ(r.line(6).substr(18, 20), "Peachtree Road Race ");
}

TEST(EventReport, VarianceIsNeverNegative) {
    struct Row {
        const char* what;
        std::int32_t goal[3];
        std::int32_t actual[3];
        float goalPace, actualPace;
        const char* varianceLine;
    };
    const Row rows[] = {
        {"actual faster", {2, 10, 5}, {2, 5, 50}, 8.2f, 8.5f,
         "                   Variance   0      4       15               0.3"},
        {"actual slower", {2, 5, 50}, {2, 10, 5}, 8.5f, 8.2f,
         "                   Variance   0      4       15               0.3"},
        {"no goal", {0, 0, 0}, {1, 0, 0}, 0, 7.5f,
         "                   Variance   1      0       0                7.5"},
        {"seconds only", {0, 0, 59}, {0, 0, 0}, 0, 0,
         "                   Variance   0      0       59               0.0"},
        {"an hour, a minute and a second", {0, 0, 0}, {1, 1, 1}, 10.25f, 0,
         "                   Variance   1      1       1               10.3"},
        {"minutes and seconds over their range", {0, 90, 125}, {0, 0, 0}, 0, 0,
         "                   Variance   1      32      5                0.0"},
        {"the largest hours that fit", {596523, 0, 0}, {0, 0, 0}, 0, 0,
         "                   Variance   596523 0       0                0.0"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EventRecord e = peachtree();
        e.goalHours = row.goal[0];
        e.goalMinutes = row.goal[1];
        e.goalSeconds = row.goal[2];
        e.actualHours = row.actual[0];
        e.actualMinutes = row.actual[1];
        e.actualSeconds = row.actual[2];
        e.goalPace = row.goalPace;
        e.actualPace = row.actualPace;
        Report r(e);
        r.print();
        EXPECT_EQ(r.line(23), row.varianceLine);
    }
}

TEST(EventReport, OneDecimalFormatRunsPastItsColumnsWhenTooLarge) {
    struct Row {
        float value;
        const char* shown;
    };
    const Row rows[] = {
        {0, "  0.0"}, {0.04f, "  0.0"}, {0.5f, "  0.5"}, {7.5f, "  7.5"}, {999.94f, "999.9"},
        {999.95f, "%1000.0"}, {1234.5f, "%1234.5"},
    };
    const std::string percentLine = "                   Percent of Goal Achieved: ";
    const std::string goalLine = "                   Goal       2      10      5              ";
    for (const Row& row : rows) {
        SCOPED_TRACE(row.shown);
        EventRecord e = peachtree();
        e.percentOfGoal = row.value;
        e.goalPace = row.value;
        Report r(e);
        r.print();
        EXPECT_EQ(r.line(26), percentLine + row.shown);
        EXPECT_EQ(r.line(20), goalLine + row.shown);
    }
}

TEST(EventReport, DistanceAndUnitWord) {
    struct Row {
        float distance;
        char unit;
        const char* line;
    };
    const Row rows[] = {
        {26.2f, 'M', "      Distance: 26.2   Miles"},
        {10, 'K', "      Distance: 10     Kilometers"},
        {0.5f, 'm', "      Distance: .5     Miles"},
        {13.1f, 'k', "      Distance: 13.1   Kilometers"},
        {5, ' ', "      Distance: 5      Kilometers"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.line);
        EventRecord e = peachtree();
        e.distance = row.distance;
        e.distanceUnit = row.unit;
        Report r(e);
        r.print();
        EXPECT_EQ(r.line(15), fitText(row.line, 79));
    }
}

TEST(EventReport, ParticipantLineAndDate) {
    EventRecord e = peachtree();
    e.month = 12;
    e.day = 31;
    e.year = 2027;
    Report r(e);
    r.participant.typeLabel = "Cycler: ";
    r.participant.participantName = "Van Den Broeck-Merckx, Ed" + std::string(25, '.');  // 50 characters
    r.print();
    // The name from column 39 over the label's blanks; its first 41 characters fit.
    EXPECT_EQ(r.line(3), std::string(30, ' ') + "Cycler: Van Den Broeck-Merckx, Ed................");
    EXPECT_EQ(r.line(8), fitText("      Event Date: 12-31-2027", 79));
}

TEST(EventReport, EscInTheDialogPrintsNothing) {
    for (const std::vector<Key>& keys : {std::vector<Key>{Esc}, std::vector<Key>{Tab, Esc},
                                         std::vector<Key>{charKey('2'), charKey('0'), Enter, Tab, Esc}}) {
        Report r;
        r.print(keys);
        EXPECT_EQ(r.outcome, PrintOutcome::Cancelled);
        EXPECT_TRUE(r.platform.printJobs().empty());
    }
}

// What the dialog stands over is what the print help leaves behind it: the
// help's box is gone where the dialog does not cover it.
TEST(EventReport, HelpInTheOptionsLeavesWhatIsBehindTheDialog) {
    Report r;
    r.standOnDots();
    for (Key key : {F1, Esc, Enter}) r.platform.pushKey(key);
    EXPECT_EQ(r.printNow(), PrintOutcome::Printed);
    EXPECT_EQ(r.platform.printJobs().size(), 1u);
    EXPECT_EQ(cellsUtf8(r.platform, 16, 1, 46), std::string(46, '.')) << "the help's bottom rows are still there";
}

TEST(EventReport, FiguresTooLargeAbortWithTheNoticeAndPrintNothing) {
    struct Row {
        const char* what;
        void (*damage)(EventRecord&);
    };
    const Row rows[] = {
        {"goal hours", [](EventRecord& e) { e.goalHours = 2000000000; }},
        {"goal hours just too large", [](EventRecord& e) { e.goalHours = 596524; }},
        {"goal minutes", [](EventRecord& e) { e.goalMinutes = 40000000; }},
        {"the goal's sum", [](EventRecord& e) {
             e.goalHours = 596523;
             e.goalMinutes = 60;
         }},
        // Each step is a 32-bit operation of its own.
        {"an hours product that negative minutes would bring back", [](EventRecord& e) {
             e.goalHours = 596524;
             e.goalMinutes = -100;
         }},
        {"actual hours below the range", [](EventRecord& e) { e.actualHours = -2000000000; }},
        {"actual seconds at the top", [](EventRecord& e) {
             e.actualHours = 596523;
             e.actualSeconds = std::numeric_limits<std::int32_t>::max();
         }},
        {"the difference", [](EventRecord& e) {
             e.goalHours = 0;
             e.goalMinutes = 0;
             e.goalSeconds = std::numeric_limits<std::int32_t>::max();
             e.actualHours = 0;
             e.actualMinutes = 0;
             e.actualSeconds = -1;
         }},
        {"paces of opposite sign", [](EventRecord& e) {
             e.goalPace = 3e38f;
             e.actualPace = -3e38f;
         }},
        {"an infinite pace", [](EventRecord& e) { e.actualPace = std::numeric_limits<float>::infinity(); }},
        {"a pace that is no number", [](EventRecord& e) { e.goalPace = std::numeric_limits<float>::quiet_NaN(); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EventRecord e = peachtree();
        row.damage(e);
        Report r(e);
        // Only Esc ends the notice.
        r.print({Enter, charKey('a'), Enter, F2, Esc});
        EXPECT_TRUE(r.platform.printJobs().empty());
        EXPECT_EQ(r.outcome, PrintOutcome::Abandoned);
        EXPECT_EQ(cellsUtf8(r.platform, 8, 20, 61), "               V O R N                    ");
        EXPECT_EQ(cellsUtf8(r.platform, 10, 20, 61), " Print routine is aborted due to exessive ");
        EXPECT_EQ(cellsUtf8(r.platform, 11, 20, 61), " values in numeric fields!                ");
        EXPECT_EQ(cellsUtf8(r.platform, 13, 20, 61), "          Press the Esc key               ");
    }
}

TEST(EventReport, TheAbortNoticeIsBlackOnWhiteOverAClearedScreen) {
    struct Kind {
        char kind;
        ColourPair cleared;
    };
    for (const Kind& k : {Kind{'1', {0, 7}}, Kind{'3', {0, 7}}, Kind{'4', {7, 0}}}) {
        SCOPED_TRACE(k.kind);
        EventRecord e = peachtree();
        e.goalHours = 2000000000;
        Report r(e, k.kind);
        r.print({Enter, Esc});
        for (int row = 1; row <= ScreenRows; ++row) {
            for (int col = 1; col <= ScreenCols; ++col) {
                const Cell& c = r.platform.screen().at(row, col);
                bool notice = (row == 8 || row == 10 || row == 11 || row == 13) && col >= 20 && col <= 61;
                ColourPair want = notice ? ColourPair{0, 7} : k.cleared;
                ASSERT_EQ((ColourPair{c.fg, c.bg}), want) << "row " << row << " column " << col;
                if (!notice) {
                    ASSERT_EQ(c.ch, ' ') << "row " << row << " column " << col;
                }
            }
        }
    }
}

// The printer's reason in a message box over the form, painted again behind
// it from memory, and not over what is left of the dialog; only Esc closes
// it, and the report comes back to its caller.
TEST(EventReport, APrinterFailureShowsItsReasonOverTheFormUntilEsc) {
    struct Row {
        const char* failure;
        const char* line13;
        const char* line14;
    };
    const Row rows[] = {
        {"lp: Error - no default destination available.", "Printing failed: lp: Error - no       ",
         "default destination available.        "},
        {"", "Printing failed: the printer took no  ", "job                                   "},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.line13);
        Report r;
        r.platform.setPrinterFails(true, row.failure);
        // The form, as the dialog finds it.
        r.standOnDots();
        r.platform.pushKeys({Enter, Enter, charKey('a'), F2, Esc});
        EXPECT_EQ(r.printNow(), PrintOutcome::Failed);
        EXPECT_EQ(r.platform.keysLeft(), 0u);
        EXPECT_EQ(r.platform.printJobs().size(), 0u);
        EXPECT_EQ(cellsUtf8(r.platform, 10, 15, 57), "║             M E S S A G E               ║");
        EXPECT_EQ(cellsUtf8(r.platform, 13, 18, 55), row.line13);
        EXPECT_EQ(cellsUtf8(r.platform, 14, 18, 55), row.line14);
        EXPECT_EQ(cellsUtf8(r.platform, 15, 18, 55), std::string(38, ' '));
        EXPECT_EQ(cellsUtf8(r.platform, 18, 15, 57), "╚═════════════════[Esc]═══════════════════╝");
        // Around the box the form, where the dialog stood before.
        EXPECT_EQ(cellsUtf8(r.platform, 6, 10, 60), std::string(51, '.'));
        EXPECT_EQ(cellsUtf8(r.platform, 12, 10, 14), ".....");
    }
}

}  // namespace
}  // namespace se
