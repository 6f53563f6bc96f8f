#pragma once
// The printed schedule report: the print options, then every row of the
// ScheduleTable, page after page, each page with its heading.
#include "shell/program_state.h"

namespace se {

// Asks for the print options (schedule variant) and prints the rows 1 to
// scheduleRowCount of the ScheduleTable. The list repaints itself afterwards.
void printScheduleReport(ProgramState& state);

}  // namespace se
