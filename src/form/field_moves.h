#pragma once
// Where the form goes after an edit: the next field for the move that ended
// the edit, and the cell the cursor takes in it.
#include <string_view>

#include "layouts/field_table.h"

namespace se {

// How an edit of a field ended, and so where the form goes next.
enum class FieldMove {
    None,       // the form loop's start: the same field, its first cell
    TabRight,   // Tab, Enter: the next field
    Right,      // Right on the last cell, or its last cell typed: the next field
    TabLeft,    // Shift+Tab: the previous field
    Left,       // Left on the first cell: the previous field, its last cell
    Up,         // the line above in a line group, the same column
    Down,       // the line below in a line group, the same column
    Home,       // the same field, its first cell
    End,        // the same field, its last cell
    GroupHome,  // Ctrl+Home: the group's first line, its first cell
    GroupEnd,   // Ctrl+End: the group's last line, its last cell
    Save,       // Ctrl+S ran: the same field, or the field a check refused
    Top,        // another event, a blank new event or a deletion: the event name
    Picked,     // an event picked in the schedule list: the event name
    Clicked,    // a click in another field: that field, the cell clicked
    Esc,        // the form is left
};

// The field edited after field when its edit ended with move. Tab and Right
// go on to the next field, Shift+Tab and Left back to the previous one, both
// wrapping round the form and passing over the fields that are only shown;
// Up, Down, Ctrl+Home and Ctrl+End move between the lines of the
// information group and of the comment group.
Field nextFieldFor(FieldMove move, Field field);

// The screen column of the cursor in field next after an edit that ended
// with move; previousColumn is where the cursor was when that edit ended.
int cursorColumnFor(FieldMove move, const FieldDef& next, int previousColumn);

}  // namespace se
