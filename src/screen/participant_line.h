#pragma once
// What the screens and the printed reports show of the participant, made
// once from the participant's record at start-up.
#include <string>

#include "store/codes.h"
#include "text/fixed_text.h"

namespace se {

struct ParticipantLine {
    ParticipantCounting counting;
    // Before the name on the printed reports: "Runner: ", "Walker: " or, for
    // any other type, "Cycler: ".
    std::string typeLabel;
    // Before the name on the screens: the same for "r", "w" and "c", nothing
    // for any other type.
    std::string shownTypeLabel;
    // The name line, last name first, at most 25 characters.
    FixedText<50> participantName;
};

}  // namespace se
