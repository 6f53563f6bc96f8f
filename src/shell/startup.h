#pragma once
#include "platform/files/files.h"
#include "shell/session.h"

namespace se {

// From the drive rule to the colour scheme: where the files are, the
// hand-off items, the participant (its file left open) and the display.
Session startUp(Files& files);

}  // namespace se
