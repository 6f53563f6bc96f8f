#pragma once
// The participant's record in the product's participant file "tlx.db2", and
// the name line and type labels made from it.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/files/open_file.h"
#include "screen/participant_line.h"
#include "text/fixed_text.h"

namespace se {

// The first 37 bytes of the participant's 774-byte record.
constexpr std::size_t ParticipantRecordSize = 774;
struct ParticipantRecord {
    char participantType = ' ';  // "r" runner, "w" walker, "c" cycler
    char preferredUnit = ' ';    // "m" miles, anything else kilometres
    FixedText<20> lastName;
    FixedText<15> firstName;
};

// Opens the participant file for reading only, which stays open for the run
// (the file is handed back), and reads record participantNo. A record beyond
// the end of the file reads as blanks.
ParticipantRecord readParticipantRecord(Files& files, const std::string& name, std::int16_t participantNo,
                                        OpenFile& file);

// The last name without its trailing blanks, ", ", then as many characters
// of the first name as stored as make 23 with the last name.
std::string participantNameLine(std::string_view lastName, std::string_view firstName);

// "Runner: " for "r", "Walker: " for "w", "Cycler: " for anything else.
std::string_view typeLabelFor(char participantType);

// The label the screens show before the participant's name: as above for
// "r", "w" and "c", nothing for any other type.
std::string_view shownTypeLabel(char participantType);

// What the screens and reports show of the participant.
ParticipantLine participantLineOf(const ParticipantRecord& record);

}  // namespace se
