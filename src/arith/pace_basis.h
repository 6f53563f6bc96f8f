#pragma once
// How the participant counts a pace, from the participant's type and
// preferred unit.
#include "store/codes.h"

namespace se {

struct PaceBasis {
    // Runners and walkers count minutes per mile or kilometre; every other
    // kind of participant (cyclers) miles or kilometres per hour.
    bool minutesPerDistance = true;
    // The preferred unit is miles, else kilometres.
    bool miles = true;
};

inline PaceBasis paceBasisOf(const ParticipantCounting& counting) {
    return PaceBasis{counting.minutesPerDistance(), counting.inMiles()};
}

}  // namespace se
