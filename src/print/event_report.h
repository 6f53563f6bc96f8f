#pragma once
// The printed event report: the print options, then one page of the
// displayed event.
#include "shell/program_state.h"

namespace se {

// Asks for the print options (event variant) and prints currentEvent as one
// page of pageLength lines, unless the dialog was cancelled or the figures
// overflowed. The box of the dialog (or the abort notice) is left on the
// screen; the form repaints itself afterwards.
void printEventReport(ProgramState& state);

}  // namespace se
