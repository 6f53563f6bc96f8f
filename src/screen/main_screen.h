#pragma once
#include "shell/program_state.h"

namespace se {

// Paints rows 1 to 24: the KeyBar, the EventForm, the participant line and the
// unit captions, then the field values when the form shows a stored event or
// keepBuffer is "y". Row 25 and the cursor's visibility are left as they are.
void paintMainScreen(ProgramState& state);

// After something was shown over the form: paints it again from the event in
// memory (keepBuffer "y"). The repaint marks the event as just shown; what was
// changed before stays changed, the goal included, so unsavedChanges and
// goalEdited keep their values.
void repaintFormFromMemory(ProgramState& state);

}  // namespace se
