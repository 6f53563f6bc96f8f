#pragma once
// Select mode of the schedule list: a pointer moves over the rows in view and
// Enter picks the pointed event.
#include <cstdint>
#include <optional>
#include <variant>

#include "schedule/schedule_painting.h"

namespace se {

// What an input did in select mode.
struct StillSelecting {};
struct LeftSelectMode {};  // Esc or Tab: back to scroll mode, its look painted again
struct PickedEvent {
    RecordNo recordNo;
};
using SelectStep = std::variant<StillSelecting, LeftSelectMode, PickedEvent>;

// Select mode over the table rows top to bottom, which are on screen from
// row 11; the window does not move. Enter, or a double click on a row,
// picks the pointed event. PgUp and Home point at the first row in view,
// PgDn and End at the last; the wheel moves the pointer a few rows without
// wrapping round; a click on row 25's Esc or its Enter key is that key.
class ScheduleSelect {
public:
    ScheduleSelect(const ColourScheme& colours, const ScheduleList& list, int top, int bottom)
        : colours_(colours), list_(list), top_(top), bottom_(bottom), pointed_(top) {}

    // Paints select mode's look, with the pointer on table row startRow
    // (top, when Tab began it; the row clicked, when a click did).
    void enter(Terminal& terminal, int startRow);
    SelectStep answer(Terminal& terminal, const InputEvent& input);

private:
    void pointTo(Terminal& terminal, int row);

    const ColourScheme& colours_;
    const ScheduleList& list_;
    int top_;
    int bottom_;
    int pointed_;
};

// The table row of the window top to bottom that the mouse is over (the
// row's cells inside the box), or nothing.
std::optional<int> scheduleRowAt(const MouseEvent& mouse, int top, int bottom);

}  // namespace se
