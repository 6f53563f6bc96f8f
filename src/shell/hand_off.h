#pragma once
// The hand-off file "tlx.ovl" shared with the product's menu program: one
// line of six items. Item 3 is the change mark, item 4 the participant's
// number; the others pass through unchanged.
#include <array>
#include <string>

#include "shell/program_state.h"

namespace se {

// Reads the six items into state.startup; a missing file, fewer than six
// items or a participant number that is not a number from 1 to 32767 end
// the program through quitOnError.
void readHandOffFile(ProgramState& state);

// The line as written back: items 1, 2, 3 and 5 in double quotes (one that
// holds a double quote goes back as it was read), items 4 and 6 as plain
// decimal numbers, separated by commas, ended by CR LF.
std::string handOffLine(const std::array<std::string, 6>& items);

// At exit after a save: item 3 becomes "s" and the file is replaced, so that
// a failure part-way never leaves the menu program without a hand-off file.
void writeHandOffChangeMark(ProgramState& state);

}  // namespace se
