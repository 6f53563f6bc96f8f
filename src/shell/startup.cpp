#include "shell/startup.h"

#include "shell/configuration.h"
#include "shell/drive_rule.h"
#include "shell/hand_off.h"
#include "shell/participant.h"

namespace se {

Session startUp(Platform& platform) {
    Session session;
    session.driveLetter = driveLetterOf(platform.currentDirectory());
    session.files = productFilesFor(session.driveLetter);

    HandOff handOff = readHandOffFile(platform, session.files.handOff);
    session.handOffItems = std::move(handOff.items);
    session.participantNo = handOff.participantNo;
    const ParticipantRecord participant =
        readParticipantRecord(platform, session.files.participants, session.participantNo, session.participantFile);
    session.participantLine = participantLineOf(participant);

    session.colours = buildColourScheme(readConfiguration(platform, session.files.config).displayKind);
    return session;
}

}  // namespace se
