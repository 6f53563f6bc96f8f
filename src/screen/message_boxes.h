#pragma once
// The framed warning and message boxes over the form.
#include <string>
#include <vector>

#include "layouts/popup_frame.h"
#include "platform/terminal/terminal.h"
#include "screen/colour_scheme.h"

namespace se {

// What the participant chose in a warning box.
enum class Choice {
    Continue,  // Enter: the command goes on
    Cancel,    // Esc: nothing changes
};

// Paints the warning box and waits for Enter or Esc, or a click on its
// choice of either on the bottom border; every other key and click is
// ignored. The box stays on the screen.
Choice showWarningBox(Terminal& terminal, const ColourScheme& colours, BoxInstance instance);

// Paints the message box and waits for Esc, or a click on its "[Esc]";
// every other key and click is ignored.
void showMessageBox(Terminal& terminal, const ColourScheme& colours, BoxInstance instance);

// The same box with the message lines given (code page 437, at most four of
// at most 38 characters): a message made at the time, such as why a print
// failed.
void showMessageBox(Terminal& terminal, const ColourScheme& colours, const std::vector<std::string>& lines);

}  // namespace se
