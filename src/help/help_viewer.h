#pragma once
// The help viewer: one of the two built-in help texts in a framed box in the
// upper left of the screen, scrolled line by line, closed with Esc.
#include "platform/terminal/terminal.h"
#include "screen/colour_scheme.h"
#include "screen/modal.h"

namespace se {

enum class HelpText {
    Screen,  // F1 on the form
    Print,   // F1 in the print options dialog
};

// Paints the viewer over whatever the screen shows, handles its keys (Up and
// Down a line, PgUp and PgDn a window's lines, Home and End the first and the
// last window; Esc) and the mouse (the wheel scrolls, a click on row 25's Esc
// closes), and returns on Esc with the box still on the screen and the cursor
// hidden: the caller paints its screen again.
Closed showHelp(Terminal& terminal, const ColourScheme& colours, HelpText text);

}  // namespace se
