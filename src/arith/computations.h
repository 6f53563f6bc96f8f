#pragma once
// Goal pace or goal time, actual pace and percent of goal.
#include <cstdint>

#include "shell/program_state.h"

namespace se {

float distanceInPreferredUnit(const ProgramState& state);
float totalMinutes(std::int32_t hours, std::int32_t minutes, std::int32_t seconds);
void computeGoal(ProgramState& state);
void computeActual(ProgramState& state);

}  // namespace se
