#pragma once
#include "shell/program_state.h"

namespace se {

// From the drive rule to the loaded event index, ready for the form.
void startUp(ProgramState& state);

}  // namespace se
