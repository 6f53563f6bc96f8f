#include "shell/exit_sequence.h"

#include "shell/drive_rule.h"
#include "shell/hand_off.h"
#include "outcome/program_end.h"
#include "text/fixed_text.h"

namespace se {

namespace {

// Running from floppy disk the change of folder takes a while.
void showWaitNotice(Terminal& p, const ColourScheme& s) {
    p.setColour(s.of(ScreenElement::NoticeGround));
    p.printAt(14, 20, blanks(41));
    p.printAt(15, 20, "          Please wait:                   ");
    p.printAt(16, 20, blanks(41));
    p.setColour(s.of(ScreenElement::Notice));
    p.printAt(15, 42, " Working");
    p.setColour(s.of(ScreenElement::ExitBlankAfterWait));
    p.printAt(25, 80, " ");
}

}  // namespace

void exitProgram(Terminal& p, Files& files, const Session& session, bool eventsSaved) {
    p.setColour(session.colours.of(ScreenElement::ExitBlank));
    p.printAt(25, 80, " ");

    if (eventsSaved) writeHandOffChangeMark(files, session.files.handOff, session.handOffItems);

    if (session.driveLetter == 'A') showWaitNotice(p, session.colours);
    const std::string folder = exitFolderFor(session.driveLetter);
    const Status changed = files.changeDirectory(folder);
    if (!changed) quitOnError("Cannot change to the folder " + folder + ": " + changed.reason());

    p.placeCursor(10, 25);
}

}  // namespace se
