#pragma once
// Showing the event's members in their fields, and storing a field's text
// back into its member.
#include <string_view>

#include "shell/program_state.h"

namespace se {

// Reads the event of currentRow from the file unless keepBuffer is "y", sets
// unsavedChanges and goalEdited to "n" and prints every member in its field.
void paintEventValues(ProgramState& state);

// Stores a field's text into the member of field fieldNo of currentEvent
// (texts as they are, numbers read from the text); fields 17, 18 and numbers
// outside 1-22 store nothing.
void storeFieldText(ProgramState& state, int fieldNo, std::string_view text);

// Stores fieldText into the member of currentField.
void commitFieldText(ProgramState& state);

}  // namespace se
