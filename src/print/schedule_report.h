#pragma once
// The printed schedule report: the print options, then every row of the
// ScheduleTable, page after page, each page with its heading.
#include <string>
#include <vector>

#include "platform/platform.h"
#include "shell/program_state.h"

namespace se {

// Asks for the print options (schedule variant) and prints the rows 1 to
// scheduleRowCount of the ScheduleTable, every page exactly pageLength lines.
// Nothing is printed when the dialog is cancelled. The list repaints itself
// afterwards.
void printScheduleReport(ProgramState& state);

// Starts a new page of the job: topMargin empty lines and the 12 heading
// lines, with the participant and today's date as read now; the page's
// count of event lines starts again at 0.
void printScheduleHeading(ProgramState& state, std::vector<PrintPage>& job, int& eventLinesOnPage);

}  // namespace se
