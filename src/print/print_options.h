#pragma once
// The print options dialog that starts both reports: the top margin and the
// page length of the printer's forms, checked and confirmed, or cancelled.
#include <cstdint>

#include "shell/program_state.h"

namespace se {

// Over which screen the dialog stands: the form (event report) or the
// schedule list (schedule report). The variants differ in their monochrome
// colours, the shadow, and what is repainted behind the box after help.
enum class PrintVariant {
    Event,
    Schedule,
};

// Opens with the defaults 6 and 66, runs the dialog and returns. Then
// dialogResult is "esc      " when it was cancelled (nothing may be
// printed), else "enter    ", and printOptions holds the accepted values.
// The box stays on the screen and the cursor is hidden.
void askPrintOptions(ProgramState& state, PrintVariant variant);

// Edits the field of width cells (2 or 3) that starts under the cursor, from
// the text the screen shows there, and returns its value: its digits read
// from left to right, blanks skipped. dialogResult tells how it was left:
// "enter    ", "esc      ", or blank (Tab, Right at its end, or filled).
std::int16_t editOptionField(ProgramState& state, PrintVariant variant, int width);

// Accepts a top margin of 0 to 18 and a page length of 66 to 112: printStatus
// "okay  ", else "e-page" with both error lines and a beep.
void checkPrintOptions(ProgramState& state, PrintVariant variant);

}  // namespace se
