#pragma once
#include "shell/program_state.h"

namespace se {

// Paints the form and edits one field after another until Esc leaves it.
void runForm(ProgramState& state);

}  // namespace se
