#pragma once
#include "platform/files/files.h"
#include "platform/terminal/terminal.h"
#include "shell/session.h"

namespace se {

// After the form: the change mark in the hand-off file when an event was
// saved, the wait notice on drive A, and the product's folder made current;
// the run then ends with status 0.
void exitProgram(Terminal& terminal, Files& files, const Session& session, bool eventsSaved);

}  // namespace se
