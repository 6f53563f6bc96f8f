#pragma once
// The participant's record in the product's participant file "tlx.db2", and
// the name line and type label made from it.
#include <string>
#include <string_view>

#include "shell/program_state.h"

namespace se {

// Opens the participant file for reading only (kept open) and reads record
// participantNo. A record beyond the end of the file reads as blanks.
void readParticipantRecord(ProgramState& state);

// The last name without its trailing blanks, ", ", then as many characters
// of the first name as stored as make 23 with the last name.
std::string participantNameLine(std::string_view lastName, std::string_view firstName);

// "Runner: " for "r", "Walker: " for "w", "Cycler: " for anything else.
std::string_view typeLabelFor(char participantType);

// The label the screens show before the participant's name: as above for
// "r", "w" and "c", nothing for any other type.
std::string_view shownTypeLabel(char participantType);

}  // namespace se
