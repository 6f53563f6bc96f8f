#pragma once
// The MessageArea: row 4, columns 35 to 72 of the form, where one-line
// messages refuse what was keyed or say how a command went.
#include <string_view>

#include "platform/terminal/terminal.h"
#include "screen/colour_scheme.h"

namespace se {

constexpr int MessageAreaRow = 4;
constexpr int MessageAreaColumn = 35;
constexpr int MessageAreaWidth = 38;

// Where a one-line message of MessageAreaWidth cells shows: the
// MessageArea over the form, or a place as wide on a screen that covers it.
struct MessagePlace {
    int row;
    int column;
};
constexpr MessagePlace FormMessagePlace{MessageAreaRow, MessageAreaColumn};

// Shows the 38-character message in the message colours, with a beep.
void showInMessageArea(Terminal& terminal, const ColourScheme& colours, std::string_view message);

// A notice, which refuses nothing: the message, filled or cut to 38
// characters, in the message colours at the place, without a beep.
void showNotice(Terminal& terminal, const ColourScheme& colours, MessagePlace place, std::string_view message);

// 38 blanks over the area in the colour pair now set.
void blankMessageArea(Terminal& terminal);

// 38 blanks over the place in the colour pair now set.
void blankMessagePlace(Terminal& terminal, MessagePlace place);

}  // namespace se
