#pragma once
#include "platform/platform.h"
#include "shell/session.h"

namespace se {

// After the form: the change mark in the hand-off file when an event was
// saved, the wait notice on drive A, the product's folder made current, and
// the run ends with status 0.
[[noreturn]] void exitProgram(Platform& platform, const Session& session, bool eventsSaved);

}  // namespace se
