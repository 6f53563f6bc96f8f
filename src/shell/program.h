#pragma once
// The whole run: start-up, the form, exit.
#include <functional>
#include <string>

#include "platform/platform.h"
#include "store/event_store.h"

namespace se {

struct ProgramOutcome {
    int status = 0;      // 0 after the exit sequence, non-zero after a failure
    std::string report;  // the one-line failure report, empty otherwise
};

// watchStore, when given, is handed the run's event store once it is loaded,
// for a test that checks the store as the run goes on.
ProgramOutcome runProgram(Platform& platform, const std::function<void(const EventStore&)>& watchStore = {});

}  // namespace se
