// The printed schedule: every page byte for byte, with the heading of
// tests/golden on each, the page breaks by the print options, the heading of
// the all-events list, and the date at which each page was started.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "print/schedule_report.h"
#include "store_test_support.h"
#include "text/number_text.h"

namespace se {
namespace {

using namespace test::keys;

using Page = std::vector<std::string>;

Page goldenHeading() {
    std::ifstream in(std::filesystem::path(__FILE__).parent_path() / "golden" / "schedule_heading.txt");
    Page lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Today answers a different date each time it is asked, from the first.
class TurningDatePlatform : public VirtualPlatform {
public:
    using VirtualPlatform::VirtualPlatform;
    std::chrono::year_month_day today() override {
        setToday(dates.at(std::min(asked++, dates.size() - 1)));
        return VirtualPlatform::today();
    }
    std::vector<std::string> dates = {"06-15-1990"};
    std::size_t asked = 0;
};

// The n-th event of a test list: "Event n", dated in 1991.
std::string eventName(int n) { return "Event " + std::to_string(n); }
std::string eventLine(int n) {
    return "             " + twoDigitText(1 + (n - 1) % 12) + "-" + twoDigitText(1 + (n - 1) % 28) + "-1991    " +
           fitText(eventName(n), 50);
}

// The listed events 1 to n of a runner, "Smith, John", printed on the
// virtual printer with the keys given to the print options.
struct Schedule : test::FormBenchOn<TurningDatePlatform> {
    ScheduleTable table;
    bool allEvents = false;

    explicit Schedule(int events) {
        for (int n = 1; n <= events; ++n) {
            ScheduleRow row;
            row.date = twoDigitText(1 + (n - 1) % 12) + "-" + twoDigitText(1 + (n - 1) % 28) + "-1991";
            row.eventName = eventName(n);
            row.recordNo = static_cast<std::int16_t>(n);
            table.push_back(row);
        }
    }

    // What the dialog stands over, painted again by its owner: nothing
    // unless a test paints a screen of its own under the dialog.
    Backdrop backdrop = [](Terminal&) {};

    PrintOutcome printNow() {
        return printScheduleReport(platform, platform, platform, colours, table, allEvents, participant, backdrop)
            .outcome;
    }
    PrintOutcome print(const std::vector<Key>& keys = {Enter}) {
        for (const Key& key : keys) platform.pushKey(key);
        const PrintOutcome outcome = printNow();
        EXPECT_EQ(platform.keysLeft(), 0u);
        return outcome;
    }
    const Page& job() const {
        EXPECT_EQ(platform.printJobs().size(), 1u);
        return platform.printJobs().front();
    }
};

// Pages of the given numbers of events, each: topMargin empty lines, the
// heading, its events, empty lines to pageLength.
Page expectedJob(const std::vector<int>& eventsPerPage, int topMargin, int pageLength) {
    Page job;
    int n = 0;
    for (int count : eventsPerPage) {
        Page page(static_cast<std::size_t>(topMargin));
        for (const std::string& line : goldenHeading()) page.push_back(line);
        for (int i = 0; i < count; ++i) page.push_back(eventLine(++n));
        page.resize(static_cast<std::size_t>(pageLength));
        job.insert(job.end(), page.begin(), page.end());
    }
    return job;
}

void expectJob(const Page& printed, const Page& expected) {
    ASSERT_EQ(printed.size(), expected.size()) << "lines in the job";
    for (std::size_t i = 0; i < expected.size(); ++i) {
        ASSERT_EQ(printed[i], expected[i]) << "line " << i + 1 << " of the job";
    }
}

TEST(ScheduleReport, EventLinesUnderTheHeadingWords) {
    Schedule s(1);
    s.table[0].eventName = "Peachtree Road Race";
    EXPECT_EQ(s.print(), PrintOutcome::Printed);
    EXPECT_EQ(s.job().at(6 + 11 - 1), "             Date------    Name----------------------------------------------  ");
    EXPECT_EQ(s.job().at(6 + 12), "             01-01-1991    Peachtree Road Race                               ");
}

// A damaged record's date is printed with its own numbers, as the form
// shows them, not with the digits of the key it sorts by; one longer than
// the column takes the blanks before the name up to the last one.
TEST(ScheduleReport, ADamagedDateIsPrintedWithItsOwnNumbers) {
    struct Row {
        std::int16_t month, day, year;
        const char* line;
    };
    const Row rows[] = {
        {12, 31, 32767, "             12-31-32767   Far Future"},
        {1, 2, 5, "             01-02-0005    Far Future"},
        {-300, 99, -32768, "             -300-99--3276 Far Future"},
        {-3000, -3000, -32768, "             -3000--3000-- Far Future"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.line);
        Schedule s(0);
        s.table.push_back(scheduleRowOf(indexRowOf(product::sampleEvent(1, "Far Future", row.month, row.day, row.year), 1)));
        EXPECT_EQ(s.print(), PrintOutcome::Printed);
        EXPECT_EQ(s.job().at(6 + 12), fitText(row.line, 13 + 14 + 50));
    }
}

TEST(ScheduleReport, PagesByThePrintOptions) {
    struct Row {
        const char* what;
        int events;
        std::vector<Key> keys;
        int topMargin, pageLength;
        std::vector<int> eventsPerPage;
    };
    const Row rows[] = {
        {"one event", 1, {Enter}, 6, 66, {1}},
        {"44 events fill one page", 44, {Enter}, 6, 66, {44}},
        {"a 45th event starts a second page", 45, {Enter}, 6, 66, {44, 1}},
        {"50 events at margin 18", 50, {charKey('1'), charKey('8'), Enter}, 18, 66, {32, 18}},
        {"50 events fit one page at 18 and 112", 50, typed("18112\r"), 18, 112, {50}},
        {"50 events at 0 and 112", 50, {End, Tab, charKey('1'), charKey('1'), charKey('2'), Enter}, 0, 112, {50}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Schedule s(row.events);
        s.print(row.keys);
        expectJob(s.job(), expectedJob(row.eventsPerPage, row.topMargin, row.pageLength));
        // Each page goes to the printer as a page of its own, so that it
        // comes out as a sheet of its own.
        ASSERT_EQ(s.platform.printJobPages().size(), 1u);
        const std::vector<PrintPage>& pages = s.platform.printJobPages().front();
        ASSERT_EQ(pages.size(), row.eventsPerPage.size());
        for (const PrintPage& page : pages) {
            EXPECT_EQ(page.size(), static_cast<std::size_t>(row.pageLength));
            EXPECT_EQ(page.at(static_cast<std::size_t>(row.topMargin) + 2), goldenHeading().at(2)) << "a page begins";
        }
    }
}

TEST(ScheduleReport, EveryHeadingCarriesTheDateItsPageWasStarted) {
    Schedule s(45);
    s.platform.dates = {"06-15-1990", "06-16-1990"};
    s.print();
    const Page& job = s.job();
    ASSERT_EQ(job.size(), 132u);
    EXPECT_EQ(job.at(6 + 5).substr(68), "06-15-1990 ");
    EXPECT_EQ(job.at(66 + 6 + 5).substr(68), "06-16-1990 ");
}

TEST(ScheduleReport, TheAllEventsHeadingReadsListOf) {
    Schedule s(2);
    s.allEvents = true;
    s.print();
    EXPECT_EQ(s.job().at(6), std::string(38, ' ') + "List  Of" + std::string(33, ' '));
    // The rest of the heading is the same.
    Page heading(s.job().begin() + 7, s.job().begin() + 18);
    const Page golden = goldenHeading();
    EXPECT_EQ(heading, Page(golden.begin() + 1, golden.end()));
}

TEST(ScheduleReport, ALongNameFollowsTheLabelDirectly) {
    Schedule s(1);
    s.participant.typeLabel = "Walker: ";
    s.participant.participantName = "Van Den Broeck-Merckx, Ed";
    s.print();
    EXPECT_EQ(s.job().at(6 + 5),
              "        Walker: Van Den Broeck-Merckx, Ed" + std::string(25, ' ') + "  06-15-1990 ");
}

TEST(ScheduleReport, EscInTheDialogPrintsNothing) {
    for (const std::vector<Key>& keys : {std::vector<Key>{Esc}, std::vector<Key>{Tab, Esc}}) {
        Schedule s(3);
        EXPECT_EQ(s.print(keys), PrintOutcome::Cancelled);
        EXPECT_TRUE(s.platform.printJobs().empty());
        EXPECT_EQ(s.platform.asked, 0u) << "no heading was begun";
    }
}

// The failure's box stands over what the dialog stood over (the list; here
// a screen of "."), and the report comes back after Esc.
TEST(ScheduleReport, APrinterFailureShowsItsReasonOverTheListUntilEsc) {
    Schedule s(3);
    s.platform.setPrinterFails(true, "lp: Error - The printer or class does not exist.");
    s.backdrop = [](Terminal& t) {
        for (int line = 1; line <= ScreenRows; ++line) t.printAt(line, 1, std::string(ScreenCols, '.'));
    };
    s.backdrop(s.platform);
    s.platform.pushKeys({Enter, Enter, Esc});
    EXPECT_EQ(s.printNow(), PrintOutcome::Failed);
    EXPECT_EQ(s.platform.keysLeft(), 0u);
    EXPECT_EQ(test::cellsUtf8(s.platform, 6, 1, 11), std::string(11, '.')) << "the dialog is not behind the box";
    EXPECT_EQ(test::cellsUtf8(s.platform, 10, 29, 41), "M E S S A G E");
    EXPECT_EQ(test::cellsUtf8(s.platform, 13, 18, 55), "Printing failed: lp: Error - The      ");
    EXPECT_EQ(test::cellsUtf8(s.platform, 14, 18, 55), "printer or class does not exist.      ");
}

}  // namespace
}  // namespace se
