#pragma once
// The whole run: start-up, the form, exit.
#include <string>

#include "platform/platform.h"

namespace se {

struct ProgramOutcome {
    int status = 0;      // 0 after the exit sequence, non-zero after a failure
    std::string report;  // the one-line failure report, empty otherwise
};

ProgramOutcome runProgram(Platform& platform);

}  // namespace se
