#include "shell/participant.h"

#include <algorithm>
#include <array>

#include "shell/quit_on_error.h"

namespace se {

void readParticipantRecord(ProgramState& state) {
    Platform& p = state.platform;
    const std::string& name = state.files.participants;
    // Only read, never written: a participant file this run may not write
    // does not stop it.
    FileResult<FileHandle> file = p.openRecordFile(name, RecordAccess::Read);
    if (!file) quitOnError(state, "Cannot open the participant file " + name + ": " + file.reason());
    state.participantFile = *file;

    std::array<char, ParticipantRecordSize> bytes;
    bytes.fill(' ');
    std::int64_t offset = static_cast<std::int64_t>(state.startup.participantNo - 1) * ParticipantRecordSize;
    FileResult<std::size_t> got = p.readAt(state.participantFile, offset, bytes.data(), bytes.size());
    if (!got) quitOnError(state, "Cannot read the participant file " + name + ": " + got.reason());
    // What was not there (a number beyond the last record) stays blank.
    std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(*got), bytes.end(), ' ');

    ParticipantRecord& r = state.participant;
    r.participantType = bytes[0];
    r.preferredUnit = bytes[1];
    r.lastName.assign(std::string_view(bytes.data() + 2, 20));
    r.firstName.assign(std::string_view(bytes.data() + 22, 15));
}

std::string participantNameLine(std::string_view lastName, std::string_view firstName) {
    std::size_t length = lastName.find_last_not_of(' ');
    std::string_view last = length == std::string_view::npos ? std::string_view{} : lastName.substr(0, length + 1);
    last = last.substr(0, std::min<std::size_t>(last.size(), 20));
    std::string_view first = firstName.substr(0, std::min(firstName.size(), 23 - last.size()));
    return std::string(last) + ", " + std::string(first);
}

std::string_view typeLabelFor(char participantType) {
    if (participantType == 'r') return "Runner: ";
    if (participantType == 'w') return "Walker: ";
    return "Cycler: ";
}

std::string_view shownTypeLabel(char participantType) {
    if (participantType == 'r' || participantType == 'w' || participantType == 'c') return typeLabelFor(participantType);
    return "";
}

}  // namespace se
