#include "shell/program.h"

#include <algorithm>

#include "form/event_form.h"
#include "outcome/program_end.h"
#include "shell/exit_sequence.h"
#include "shell/hand_off.h"
#include "shell/startup.h"
#include "text/cp437.h"
#include "text/fixed_text.h"

namespace se {

namespace {

// A fatal failure is reported in one line at row 10, column 25, in the
// colours set last: what fits from there to the end of the row. The report
// is UTF-8, as standard error gets it (lp may give its reason in any
// language); the screen shows its letters in code page 437.
void showFailureReport(Terminal& terminal, const std::string& report) {
    const std::string shown = cp437OfUtf8(report);
    terminal.placeCursor(10, 25);
    terminal.printText(cutText(shown, ScreenCols - 24));
}

// One run owns its parts: the session, the event store and the form. The
// participant and events files they hold are closed however the run ends.
void run(const Machine& machine, const std::function<void(const EventStore&)>& watchStore) {
    const Session session = startUp(machine.files);
    EventStore store(machine.files, session.files.events, session.participantNo);
    store.load();
    if (watchStore) watchStore(store);
    EventForm form(machine.terminal, machine.printer, machine.clock, session.colours, session.participantLine, store);
    try {
        form.runForm();
    } catch (const ProgramEnd&) {
        // A termination signal, or a terminal that went away, ends the run
        // at the wait for a key, where nothing is half done: the menu
        // program is still told of the events saved before it.
        if (store.eventsSaved())
            writeHandOffChangeMark(machine.files, session.files.handOff, session.handOffItems);
        throw;
    }
    exitProgram(machine.terminal, machine.files, session, store.eventsSaved());
}

}  // namespace

ProgramOutcome runProgram(const Machine& machine, const std::function<void(const EventStore&)>& watchStore) {
    try {
        run(machine, watchStore);
    } catch (const ProgramEnd& end) {
        return ProgramOutcome{end.status, end.report};
    } catch (const FatalFailure& failure) {
        showFailureReport(machine.terminal, failure.report);
        return ProgramOutcome{1, failure.report};
    }
    return ProgramOutcome{};
}

}  // namespace se
