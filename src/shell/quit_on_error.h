#pragma once
// The program-wide failure exit.
#include <string_view>

#include "shell/program_state.h"

namespace se {

// Reports the failure in one line at row 10, column 25 and ends the program
// with a non-zero status. Nothing further is written: the hand-off file is not
// rewritten and the directory is not changed.
[[noreturn]] void quitOnError(ProgramState& state, std::string_view report);

}  // namespace se
