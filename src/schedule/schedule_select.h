#pragma once
// Select mode of the schedule list: a pointer moves over the rows in view and
// Enter makes the pointed event the one the form shows.
#include "shell/program_state.h"

namespace se {

// Select mode over the ScheduleTable rows top to bottom, which are on screen
// from row 11; the window does not move. Enter shows the pointed event on the
// form and returns with dialogResult blank; Esc or Tab return to scroll mode
// with dialogResult "esc      ".
void selectFromSchedule(ProgramState& state, int top, int bottom);

// The scroll-mode look again: rail and pointer removed, the bottom border with
// its scroll mark when due, and the scroll-mode bars.
void leaveScheduleSelect(ProgramState& state);

}  // namespace se
