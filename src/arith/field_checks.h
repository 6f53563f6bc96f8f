#pragma once
// The checks run when an event is saved, in this order. Each sets
// validationFailed ("n", or "y" with errorField and its message shown).
#include "shell/program_state.h"

namespace se {

void checkEventName(ProgramState& state);
void checkDate(ProgramState& state);
void checkDistance(ProgramState& state);
void checkDistanceUnit(ProgramState& state);
void checkGoalTime(ProgramState& state);
void checkActualTime(ProgramState& state);

// Runs the six checks in order and stops at the first that fails.
void runFieldChecks(ProgramState& state);

}  // namespace se
