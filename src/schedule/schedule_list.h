#pragma once
// The schedule list: a pop-up over the form listing the participant's events
// in date order, the future ones (F4) or all of them (Ctrl+F4). It scrolls,
// prints (F2) and lets one event be picked onto the form.
#include "shell/program_state.h"

namespace se {

// Builds the ScheduleTable from the EventIndex and runs the list until Esc
// or a pick. Afterwards dialogResult is "esc      " after Esc, blank after a
// pick (the picked event is then current, in ModeStored, and shown).
void showSchedule(ProgramState& state, bool allEvents);

// The bars, the box, the heading, the participant line, today's date, the
// empty-list notice and the scroll mark, from the shared schedule state.
void paintScheduleFrame(ProgramState& state);

// ScheduleTable rows top to bottom (1-based), one per screen row from row 11.
void paintScheduleRows(ProgramState& state, int top, int bottom);

}  // namespace se
