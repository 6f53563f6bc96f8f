#pragma once
// Ctrl+S save, F3 new event, F10 delete.
#include "shell/program_state.h"

namespace se {

// Stores fieldText into currentField's member, checks, computes, writes the
// record, shows " Saving ", reorders and repaints. A refused check leaves
// validationFailed "y" and errorField set.
void saveEvent(ProgramState& state);

// Result in proceedFlag: "y" when a blank new event is on the form.
void startNewEvent(ProgramState& state);

// Result in deleteConfirmed: "y" when the event was deleted.
void deleteEvent(ProgramState& state);

}  // namespace se
