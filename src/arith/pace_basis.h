#pragma once
// How the participant counts a pace, from the participant's type and
// preferred unit.

namespace se {

struct PaceBasis {
    // Runners and walkers count minutes per mile or kilometre; every other
    // kind of participant (cyclers) miles or kilometres per hour.
    bool minutesPerDistance = true;
    // The preferred unit is miles ("m"); any other value means kilometres.
    bool miles = true;
};

inline PaceBasis paceBasisOf(char participantType, char preferredUnit) {
    return PaceBasis{participantType == 'r' || participantType == 'w', preferredUnit == 'm'};
}

}  // namespace se
