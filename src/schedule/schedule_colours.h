#pragma once
// The colour pairs of the schedule list. On display kind "3" everything is
// black on white except the rail and pointer of select mode, which stand out
// in bright white on white; otherwise the pairs come from the scheme's slots.
#include "screen/colour_scheme.h"

namespace se {

struct ScheduleColours {
    ColourPair bars;       // rows 1 and 25
    ColourPair box;        // lines tagged "a" and everything written in the box
    ColourPair boxOther;   // lines tagged "b", "c" or "d"
    ColourPair rail;       // the select rail and the pointer
};

ScheduleColours scheduleColours(const ColourScheme& s);

}  // namespace se
