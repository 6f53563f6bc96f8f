#pragma once
// The display configuration "tlx.cnf": five items, of which the first
// character of the fourth is the display kind.
#include "shell/program_state.h"

namespace se {

// Sets configMissing and displayKind. A missing file, or one with fewer than
// five items, gives the defaults "1", "2", "3", "3", "1": display kind "3".
void readConfiguration(ProgramState& state);

}  // namespace se
