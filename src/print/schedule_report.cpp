#include "print/schedule_report.h"

#include "layouts/schedule_heading_layout.h"
#include "print/print_job.h"
#include "print/print_options.h"
#include "text/fixed_text.h"

namespace se {

namespace {

// The 12 heading lines and the 4 empty lines that end every full page.
constexpr int HeadingLines = 12;
constexpr int PageEndLines = 4;

// 13 blanks, the date under "Date------", 4 blanks, the name under "Name---".
std::string eventLine(const ScheduleRow& row) {
    return blanks(13) + row.month.str() + "-" + row.day.str() + "-" + row.year.str() + blanks(4) +
           row.eventName.str();
}

void addEmptyLines(PrintPage& page, int count) {
    page.insert(page.end(), static_cast<std::size_t>(count), std::string());
}

}  // namespace

void printScheduleHeading(ProgramState& state, std::vector<PrintPage>& job, int& eventLinesOnPage) {
    PrintPage& page = job.emplace_back();
    addEmptyLines(page, state.printOptions.topMargin);
    const LayoutScript& heading = scheduleHeadingLayout();
    for (std::size_t i = 0; i < heading.size(); ++i) {
        std::string line = heading[i].text;
        if (i == 0 && state.form.scheduleAllEvents == Yes)
            writeOver(line, PrintedAllEventsHeadingColumn, PrintedAllEventsHeadingText);
        if (i == 5) {
            writeOver(line, 9, state.form.typeLabel.view());
            writeOver(line, 17, state.form.participantName.view());
            writeOver(line, 69, state.platform.today());
        }
        page.push_back(std::move(line));
    }
    eventLinesOnPage = 0;
}

void printScheduleReport(ProgramState& state) {
    askPrintOptions(state, PrintVariant::Schedule);
    if (state.shell.dialogResult == "esc      ") return;

    const PrintOptions& options = state.printOptions;
    const int linesPerPage = options.pageLength - options.topMargin - HeadingLines - PageEndLines;
    std::vector<PrintPage> job;
    int onPage = 0;
    state.form.pageBrokenFlag = No;
    printScheduleHeading(state, job, onPage);
    for (int i = 1; i <= state.form.scheduleRowCount && i <= MaxEvents; ++i) {
        if (onPage == linesPerPage) {
            addEmptyLines(job.back(), PageEndLines);
            state.form.pageBrokenFlag = Yes;
            printScheduleHeading(state, job, onPage);
        }
        job.back().push_back(eventLine(state.schedule[static_cast<std::size_t>(i - 1)]));
        ++onPage;
    }
    addEmptyLines(job.back(), options.pageLength - options.topMargin - HeadingLines - onPage);
    sendPrintJob(state, job);
}

}  // namespace se
