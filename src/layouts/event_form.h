#pragma once
// The pictures of the Special Event screen: the EventForm frame on rows 2 to
// 24, the KeyBar on row 1, the two StatusLine variants for row 25 and the unit
// captions under the pace fields.
#include <string_view>

#include "layouts/layout_script.h"
#include "store/codes.h"

namespace se {

// 23 lines of 80 characters, every line tagged "b", painted on rows 2 to 24
// from column 1.
const LayoutScript& eventForm();
constexpr int EventFormFirstRow = 2;

// The participant line: the type label and the name from row 4, column 3.
constexpr int ParticipantLineRow = 4;
constexpr int ParticipantLineColumn = 3;

// 82 characters printed from row 1, column 1: the last two blanks fall on
// row 2, where the frame's top line covers them.
constexpr std::string_view KeyBarText =
    " F1-Help   F2-Print   F3-New   F4-Schedule   F7-Previous   F8-Next   F10-Delete   ";

// While a number field, the event name or the distance unit is edited.
constexpr std::string_view SingleLineStatusText =
    "  Esc-Prev Menu            (Enter, Left, Right, Tab)            (Ctrl+S = Save) ";
// While an information or a comment line is edited.
constexpr std::string_view MultiLineStatusText =
    "  Esc-Prev Menu        (Enter, Left, Right, Up, Down, Tab)      (Ctrl+S = Save) ";

// The unit of the paces, printed under both pace fields: the upper caption on
// row 16, the lower one on row 17, each at the goal column and the actual
// column given.
struct UnitCaptions {
    std::string_view upper;
    int upperGoalColumn;
    int upperActualColumn;
    std::string_view lower;
    int lowerGoalColumn;
    int lowerActualColumn;
};
constexpr int UpperCaptionRow = 16;
constexpr int LowerCaptionRow = 17;

// Runners and walkers see minutes per mile or kilometre, cyclers miles or
// kilometres per hour.
UnitCaptions unitCaptions(const ParticipantCounting& counting);

}  // namespace se
