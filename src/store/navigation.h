#pragma once
// F8 Next and F7 Previous. Result in proceedFlag.
#include "shell/program_state.h"

namespace se {

void showNextEvent(ProgramState& state);
void showPreviousEvent(ProgramState& state);

}  // namespace se
