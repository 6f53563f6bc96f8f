/*
 * Reads one participant's fixed-size record and turns it into the name and labels shown. The
 * record number picks the byte offset, and bytes that the read did not deliver become blanks
 * before the fields are cut out. The name and type helpers work on those fields alone, and
 * participantLineOf joins their results with the counting rule chosen by type and unit.
 */
#include "shell/participant.h"

#include <algorithm>
#include <array>

#include "outcome/program_end.h"

namespace se {

ParticipantRecord readParticipantRecord(Files& files, const std::string& name, std::int16_t participantNo,
                                        OpenFile& file) {
    // Only read, never written: a participant file this run may not write
    // does not stop it.
    const Result<FileHandle> opened = files.openRecordFile(name, RecordAccess::Read);
    if (!opened) quitOnError("Cannot open the participant file " + name + ": " + opened.reason());
    file = OpenFile(files, *opened);

    std::array<char, ParticipantRecordSize> bytes;
    bytes.fill(' ');
    // Record numbers start at 1: number 1 is read at offset 0, number 3 at 2 * 774 = 1548.
    std::int64_t offset = static_cast<std::int64_t>(participantNo - 1) * ParticipantRecordSize;
    const Result<std::size_t> got = files.readAt(file.handle(), offset, bytes.data(), bytes.size());
    if (!got) quitOnError("Cannot read the participant file " + name + ": " + got.reason());
    // What was not there (a number beyond the last record) stays blank.
    std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(*got), bytes.end(), ' ');

    ParticipantRecord r;
    r.participantType = bytes[0];
    r.preferredUnit = bytes[1];
    r.lastName.assign(std::string_view(bytes.data() + 2, 20));
    r.firstName.assign(std::string_view(bytes.data() + 22, 15));
    return r;
}

std::string participantNameLine(std::string_view lastName, std::string_view firstName) {
    std::size_t length = lastName.find_last_not_of(' ');
    std::string_view last = length == std::string_view::npos ? std::string_view{} : lastName.substr(0, length + 1);
    last = last.substr(0, std::min<std::size_t>(last.size(), 20));
    // The cut of the last name to 20 keeps this unsigned subtraction from wrapping below zero. A
    // last name of 10 characters leaves 13 for the first name, one of 20 leaves 3; with the comma
    // and blank the line has at most 25.
    std::string_view first = firstName.substr(0, std::min(firstName.size(), 23 - last.size()));
    return std::string(last) + ", " + std::string(first);
}

std::string_view typeLabelFor(char participantType) {
    // Only the kind is used here, so a blank stands in for the unit.
    switch (participantCountingOf(participantType, ' ').kind) {
        case ParticipantKind::Runner: return "Runner: ";
        case ParticipantKind::Walker: return "Walker: ";
        case ParticipantKind::Cycler: break;
    }
    return "Cycler: ";
}

std::string_view shownTypeLabel(char participantType) {
    return namesParticipantKind(participantType) ? typeLabelFor(participantType) : "";
}

ParticipantLine participantLineOf(const ParticipantRecord& record) {
    ParticipantLine line;
    line.counting = participantCountingOf(record.participantType, record.preferredUnit);
    line.typeLabel = typeLabelFor(record.participantType);
    line.shownTypeLabel = shownTypeLabel(record.participantType);
    line.participantName = participantNameLine(record.lastName.view(), record.firstName.view());
    return line;
}

}  // namespace se
