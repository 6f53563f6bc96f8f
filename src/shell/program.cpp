#include "shell/program.h"

#include "form/form_loop.h"
#include "shell/exit_sequence.h"
#include "shell/program_state.h"
#include "shell/startup.h"

namespace se {

namespace {

// The participant and events files stay open for the whole run and are
// closed however the run ends.
class OpenFiles {
public:
    explicit OpenFiles(ProgramState& state) : state_(state) {}
    ~OpenFiles() {
        state_.platform.closeFile(state_.eventsFile);
        state_.platform.closeFile(state_.participantFile);
    }
    OpenFiles(const OpenFiles&) = delete;
    OpenFiles& operator=(const OpenFiles&) = delete;

private:
    ProgramState& state_;
};

}  // namespace

ProgramOutcome runProgram(Platform& platform) {
    ProgramState state(platform);
    OpenFiles files(state);
    try {
        startUp(state);
        runForm(state);
        exitProgram(state);
    } catch (const ProgramEnd& end) {
        return ProgramOutcome{end.status, end.report};
    }
}

}  // namespace se
