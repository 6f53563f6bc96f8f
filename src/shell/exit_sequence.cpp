#include "shell/exit_sequence.h"

#include "shell/drive_rule.h"
#include "shell/hand_off.h"
#include "shell/quit_on_error.h"
#include "text/fixed_text.h"

namespace se {

namespace {

// Running from floppy disk the change of folder takes a while.
void showWaitNotice(ProgramState& state) {
    Platform& p = state.platform;
    p.setColour(0, 7);
    p.printAt(14, 20, blanks(41));
    p.printAt(15, 20, "          Please wait:                   ");
    p.printAt(16, 20, blanks(41));
    p.setColour(16, 7);
    p.printAt(15, 42, " Working");
    const ColourScheme& s = state.colours;
    p.setColour(s.pick(s.fgBlack, s.bgWhite, {7, 7}));
    p.printAt(25, 80, " ");
}

}  // namespace

[[noreturn]] void exitProgram(ProgramState& state) {
    Platform& p = state.platform;
    p.setColour(barColours(state.colours));
    p.printAt(25, 80, " ");

    if (state.startup.eventsChanged == Yes) writeHandOffChangeMark(state);

    if (state.startup.driveLetter == 'A') showWaitNotice(state);
    std::string folder = exitFolderFor(state.startup.driveLetter);
    FileStatus changed = p.changeDirectory(folder);
    if (!changed) quitOnError(state, "Cannot change to the folder " + folder + ": " + changed.reason());

    p.placeCursor(10, 25);
    p.endProgram(0);
}

}  // namespace se
