/*
 * Turns a sport into lower-case words for messages; a value outside the enumeration ends as "no
 * sport", just as Unknown does.
 */
#include "activity/activity.h"

namespace se {

std::string sportText(Sport sport) {
    switch (sport) {
    case Sport::Running: return "running";
    case Sport::Walking: return "walking";
    case Sport::Hiking: return "hiking";
    case Sport::Cycling: return "cycling";
    case Sport::Other: return "other sport";
    case Sport::Unknown: break;
    }
    return "no sport";
}

}  // namespace se
