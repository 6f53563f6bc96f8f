/*
 * Lays the schedule table out as complete pages of text in memory and hands them to the print job
 * in one piece. The options dialog runs first, and its margin and page length decide how many rows
 * fit between a page's heading and its closing empty lines. Rows go to the last page of the job,
 * and a full page is closed before the next heading starts a new one. The page builder uses
 * neither terminal nor printer, and gets the date through a callback.
 */
#include "print/schedule_report.h"

#include "layouts/schedule_heading_layout.h"
#include "print/print_job.h"
#include "print/print_options.h"
#include "text/date_text.h"
#include "text/fixed_text.h"

namespace se {

namespace {

// The 12 heading lines and the 4 empty lines that end every full page.
constexpr int HeadingLines = 12;
constexpr int PageEndLines = 4;

// 13 blanks, the date under "Date------", 4 blanks, the name under "Name---";
// a damaged record's longer date takes the blanks up to the last one.
std::string eventLine(const ScheduleRow& row) {
    return blanks(13) + fitText(row.date, ScheduleDateWidth + 1) + row.eventName.str();
}

void addEmptyLines(PrintPage& page, int count) {
    page.insert(page.end(), static_cast<std::size_t>(count), std::string());
}

// Starts a new page of the job: topMargin empty lines and the 12 heading
// lines, with the participant and today's date as read now.
void addScheduleHeading(std::vector<PrintPage>& job, bool allEvents, const ParticipantLine& participant,
                        const std::function<std::string()>& today, const PrintOptions& options) {
    PrintPage& page = job.emplace_back();
    addEmptyLines(page, options.topMargin);
    const LayoutScript& heading = scheduleHeadingLayout();
    for (std::size_t i = 0; i < heading.size(); ++i) {
        std::string line = heading[i].text;
        if (i == 0 && allEvents) writeOver(line, PrintedAllEventsHeadingColumn, PrintedAllEventsHeadingText);
        // The sixth heading line takes the participant and the date; this is the one place today()
        // is called, so once per page.
        if (i == 5) {
            writeOver(line, 9, participant.typeLabel);
            writeOver(line, 17, participant.participantName.view());
            writeOver(line, 69, today());
        }
        page.push_back(std::move(line));
    }
}

}  // namespace

std::vector<PrintPage> scheduleReportPages(const ScheduleTable& table, bool allEvents,
                                           const ParticipantLine& participant,
                                           const std::function<std::string()>& today, const PrintOptions& options) {
    // With the defaults 6 and 66 this gives 66 - 6 - 12 - 4 = 44 rows; the tightest accepted
    // options, 18 and 66, still leave 32. The equality test below relies on a count above zero.
    const int linesPerPage = options.pageLength - options.topMargin - HeadingLines - PageEndLines;
    std::vector<PrintPage> job;
    int onPage = 0;
    addScheduleHeading(job, allEvents, participant, today, options);
    for (std::size_t i = 0; i < table.size() && i < static_cast<std::size_t>(MaxEvents); ++i) {
        // Tested before a row is added, so exactly 44 rows at the defaults do not open a second
        // page with no rows.
        if (onPage == linesPerPage) {
            addEmptyLines(job.back(), PageEndLines);
            addScheduleHeading(job, allEvents, participant, today, options);
            onPage = 0;
        }
        job.back().push_back(eventLine(table[i]));
        ++onPage;
    }
    // Fills the last page to its full length, the closing lines included: at the defaults 50 rows
    // leave 6 here, so 66 - 6 - 12 - 6 = 42 empty lines follow. An empty table gives one page with
    // just its heading.
    addEmptyLines(job.back(), options.pageLength - options.topMargin - HeadingLines - onPage);
    return job;
}

PrintReport printScheduleReport(Terminal& terminal, Printer& printer, Clock& clock, const ColourScheme& colours,
                                const ScheduleTable& table, bool allEvents, const ParticipantLine& participant,
                                const Backdrop& backdrop) {
    const PrintOptionsLeft asked = askPrintOptions(terminal, colours, PrintVariant::Schedule, backdrop);
    if (!asked.accepted) return {PrintOutcome::Cancelled, {}};
    const auto today = [&] { return dateText(clock.today()); };
    // All pages are built before sending starts, so their dates are read before the first line
    // prints.
    const std::vector<PrintPage> pages = scheduleReportPages(table, allEvents, participant, today, *asked.accepted);
    return sendPrintJob(terminal, printer, colours, pages, backdrop, ScheduleNoticePlace);
}

}  // namespace se
