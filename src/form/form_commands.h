#pragma once
// The command keys of the form, carried out inside the active field editor,
// and the steps they share: commit the field, resume editing, leave the
// editor with a KeyWord.
#include <string_view>

#include "form/field_editor.h"
#include "platform/keys.h"
#include "shell/program_state.h"

namespace se {

// What the editor does after a command.
enum class EditorStep {
    GoOn,   // editing goes on with the editor's text and offset
    Leave,  // the edit ends; keyWord tells the form loop where to go
};

// F1, F2, F3, F4, Ctrl+F4, F7, F8, F10, Ctrl+S and Esc.
bool isCommandKey(Key key);

// Carries out a command key for the edit in progress.
EditorStep runCommandKey(ProgramState& state, FieldEdit& edit, Key key);

// The event in memory takes what the field shows: fieldText is the editor's
// text and is stored into the member of currentField.
void commitEdit(ProgramState& state, const FieldEdit& edit);

// After something was shown over the form: repaint it from the event in
// memory (keeping unsavedChanges and goalEdited, which the repaint resets),
// the StatusLine and the field colour, with the cursor back in its cell,
// visible. Editing goes on with the editor's own text and offset, shown
// again in the field; only when the command read the event again from the
// file does it go on from the field as the stored event shows it.
void resumeEditing(ProgramState& state, FieldEdit& edit);

// Ends the edit: keyWord is set and the editor returns.
EditorStep leaveWith(ProgramState& state, std::string_view keyWord);

}  // namespace se
