#pragma once
// The MessageArea: row 4, columns 35 to 72 of the form, where one-line
// messages refuse what was keyed.
#include <cstdint>
#include <string_view>

#include "shell/program_state.h"

namespace se {

constexpr int MessageAreaRow = 4;
constexpr int MessageAreaColumn = 35;
constexpr int MessageAreaWidth = 38;

// Shows the 38-character message in the message colours with a beep, and
// marks the save refused: the form sends the cursor to the given field.
void refuseInMessageArea(ProgramState& state, std::string_view message, std::int16_t field);

// 38 blanks over the area in the colour pair now set.
void blankMessageArea(Platform& platform);

}  // namespace se
