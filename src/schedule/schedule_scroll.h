#pragma once
// Scroll mode of the schedule list: a window of up to ten rows moves over the
// list; F2 prints it, Tab goes over to picking an event, Esc leaves.
#include "shell/program_state.h"

namespace se {

// Runs scroll mode from the window's first rows until Esc (dialogResult
// "esc      ") or a pick in select mode (dialogResult blank).
void runScheduleScroll(ProgramState& state);

}  // namespace se
