#pragma once
#include "shell/program_state.h"

namespace se {

// After the form: the change mark in the hand-off file when an event was
// saved, the wait notice on drive A, the product's folder made current, and
// the program ends with status 0.
[[noreturn]] void exitProgram(ProgramState& state);

}  // namespace se
