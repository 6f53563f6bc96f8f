#include "shell/program.h"

#include <algorithm>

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

// A fatal failure is reported in one line at row 10, column 25, in the
// colours set last: what fits from there to the end of the row.
void showFailureReport(Platform& platform, const std::string& report) {
    platform.placeCursor(10, 25);
    platform.printText(std::string_view(report).substr(0, std::min<std::size_t>(report.size(), ScreenCols - 24)));
}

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
    } catch (const FatalFailure& failure) {
        showFailureReport(platform, failure.report);
        return ProgramOutcome{1, failure.report};
    }
}

}  // namespace se
