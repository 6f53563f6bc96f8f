#pragma once
// The MessageArea: row 4, columns 35 to 72 of the form, where one-line
// messages refuse what was keyed.
#include <string_view>

#include "platform/platform.h"
#include "screen/colour_scheme.h"

namespace se {

constexpr int MessageAreaRow = 4;
constexpr int MessageAreaColumn = 35;
constexpr int MessageAreaWidth = 38;

// Shows the 38-character message in the message colours, with a beep.
void showInMessageArea(Platform& platform, const ColourScheme& colours, std::string_view message);

// 38 blanks over the area in the colour pair now set.
void blankMessageArea(Platform& platform);

}  // namespace se
