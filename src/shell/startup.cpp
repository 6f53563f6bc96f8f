/*
 * Fills the Session in an order that the steps depend on: the current directory gives the drive
 * letter, the letter the file names, the hand-off file the participant number, and that number the
 * record to read.
 */
#include "shell/startup.h"

#include "shell/configuration.h"
#include "shell/drive_rule.h"
#include "shell/hand_off.h"
#include "shell/participant.h"

namespace se {

Session startUp(Files& files) {
    Session session;
    session.driveLetter = driveLetterOf(files.currentDirectory());
    session.files = productFilesFor(session.driveLetter);

    HandOff handOff = readHandOffFile(files, session.files.handOff);
    session.handOffItems = std::move(handOff.items);
    session.participantNo = handOff.participantNo;
    const ParticipantRecord participant =
        readParticipantRecord(files, session.files.participants, session.participantNo, session.participantFile);
    // The record itself is dropped on return; the session keeps this line.
    session.participantLine = participantLineOf(participant);

    session.colours = buildColourScheme(readConfiguration(files, session.files.config).displayKind);
    return session;
}

}  // namespace se
