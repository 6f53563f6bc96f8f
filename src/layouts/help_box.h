#pragma once
// Where the help viewer's box stands and where its text window lies in it.
#include "layouts/box_geometry.h"

namespace se {

// The box stands in the upper left: 44 columns from column 1, its top border
// on row 2, 14 rows down to its bottom border on row 15; its shadow takes
// columns 45 and 46 and row 16. A text of fewer than 14 lines would get a box
// of as many rows as it has lines (both built-in texts have more).
constexpr BoxGeometry HelpBoxPlace{2, 1, 14, 44};

// The text window starts on row 3 at column 3 and shows the box's rows less
// its two borders; a text of more lines than fit is scrolled through it.
constexpr int HelpWindowFirstRow = 3;
constexpr int HelpWindowColumn = 3;

// On the bottom border while the text has more lines than the window shows.
constexpr int HelpScrollMarkColumn = 17;

}  // namespace se
