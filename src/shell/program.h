#pragma once
// The whole run: start-up, the form, exit.
#include <functional>
#include <string>

#include "platform/clock/clock.h"
#include "platform/files/files.h"
#include "platform/printer/printer.h"
#include "platform/terminal/terminal.h"
#include "store/event_store.h"

namespace se {

// What a run of the form uses of the machine.
struct Machine {
    Terminal& terminal;
    Files& files;
    Clock& clock;
    Printer& printer;
};

struct ProgramOutcome {
    int status = 0;      // 0 after the exit sequence, non-zero after a failure
    std::string report;  // the one-line failure report, empty otherwise
};

// watchStore, when given, is handed the run's event store once it is loaded,
// for a test that checks the store as the run goes on.
ProgramOutcome runProgram(const Machine& machine, const std::function<void(const EventStore&)>& watchStore = {});

}  // namespace se
