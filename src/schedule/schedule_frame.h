#pragma once
// The parts of the schedule list's picture that scroll mode shows, shared by
// the frame painter and by the way back from select mode. paintScheduleFrame
// and paintScheduleRows themselves are in schedule_list.h.
#include "shell/program_state.h"

namespace se {

// Row 1 and row 25 of scroll mode: the F2-Print bar and the Esc-and-Tab bar
// when the list has rows; a blank row 1 and the Esc-only bar when it has none.
void paintScrollModeBars(ProgramState& state);

// "[ ↑↓ Scroll ]" on the bottom border when not every row fits the window.
void paintScrollMarkIfDue(ProgramState& state);

}  // namespace se
