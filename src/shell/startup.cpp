#include "shell/startup.h"

#include "shell/configuration.h"
#include "shell/drive_rule.h"
#include "shell/hand_off.h"
#include "shell/participant.h"
#include "store/event_index.h"

namespace se {

void startUp(ProgramState& state) {
    std::string directory = state.platform.currentDirectory();
    state.startup.driveLetter = directory.empty() ? ' ' : directory[0];
    state.files = productFilesFor(state.startup.driveLetter);

    readHandOffFile(state);
    readParticipantRecord(state);

    const ParticipantRecord& participant = state.participant;
    state.form.participantName = participantNameLine(participant.lastName.view(), participant.firstName.view());
    state.shell.participantType = participant.participantType;
    state.form.typeLabel = typeLabelFor(participant.participantType);

    readConfiguration(state);
    state.colours = buildColourScheme(displayKindOf(state.shell.displayKind));

    state.startup.eventsChanged = ' ';
    resetEventIndex(state);
    loadEventIndex(state);
}

}  // namespace se
