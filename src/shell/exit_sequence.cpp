/*
 * Ends a form run in a fixed order: change mark, wait notice on drive A, change of folder, cursor.
 * A failed step ends the run through quitOnError, so the later ones do not happen.
 */
#include "shell/exit_sequence.h"

#include "shell/drive_rule.h"
#include "shell/hand_off.h"
#include "outcome/program_end.h"
#include "text/fixed_text.h"

namespace se {

namespace {

// Running from floppy disk the change of folder takes a while.
void showWaitNotice(Terminal& terminal, const ColourScheme& s) {
    terminal.setColour(s.of(ScreenElement::NoticeGround));
    terminal.printAt(14, 20, blanks(41));
    terminal.printAt(15, 20, "          Please wait:                   ");
    terminal.printAt(16, 20, blanks(41));
    terminal.setColour(s.of(ScreenElement::Notice));
    // The row above fills columns 20 to 60 and its colon stands in column 41, so this text follows
    // directly.
    terminal.printAt(15, 42, " Working");
    terminal.setColour(s.of(ScreenElement::ExitBlankAfterWait));
    terminal.printAt(ScreenRows, ScreenCols, " ");
}

}  // namespace

void exitProgram(Terminal& terminal, Files& files, const Session& session, bool eventsSaved) {
    terminal.setColour(session.colours.of(ScreenElement::ExitBlank));
    terminal.printAt(ScreenRows, ScreenCols, " ");

    // Must come before changeDirectory: off drive A the hand-off file has a plain name, which
    // would lead into the new folder afterwards.
    if (eventsSaved) writeHandOffChangeMark(files, session.files.handOff, session.handOffItems);

    if (session.driveLetter == 'A') showWaitNotice(terminal, session.colours);
    const std::string folder = exitFolderFor(session.driveLetter);
    const Status changed = files.changeDirectory(folder);
    if (!changed) quitOnError("Cannot change to the folder " + folder + ": " + changed.reason());

    terminal.placeCursor(10, 25);
}

}  // namespace se
