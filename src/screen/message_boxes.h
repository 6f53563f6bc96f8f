#pragma once
// The framed warning and message boxes over the form.
#include "layouts/popup_frame.h"
#include "shell/program_state.h"

namespace se {

// Paints the warning box and waits: Enter sets the instance's flag
// (proceedFlag, or deleteConfirmed for the DeleteWarning) to "y"; Esc returns
// without touching it. Every other key is ignored.
void showWarningBox(ProgramState& state, BoxInstance instance);

// Paints the message box and waits for Esc; every other key is ignored.
void showMessageBox(ProgramState& state, BoxInstance instance);

}  // namespace se
