/*
 * Builds the list's four colour pairs in the field order of ScheduleColours, each with its fixed
 * pair for display kind "3".
 */
#include "schedule/schedule_colours.h"

namespace se {

ScheduleColours scheduleColours(const ColourScheme& s) {
    constexpr ColourPair blackOnWhite{0, 7};
    return {
        s.pick(s.fgBlack, s.bgWhite, blackOnWhite),
        s.pick(s.fgWhite, s.bgRed, blackOnWhite),
        s.pick(s.fgBlack, s.bgRed, blackOnWhite),
        s.pick(s.fgBrightWhite, s.bgRed, {15, 7}),
    };
}

}  // namespace se
