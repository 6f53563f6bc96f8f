#pragma once
// The picture of the print options dialog: its box, the places of its two
// fields and error lines, and its key legend.
#include <string_view>

#include "layouts/box_geometry.h"
#include "layouts/layout_script.h"

namespace se {

// Nine lines of 43 characters, every line tagged "a", painted on rows 5 to 13
// from column 12: the box spans columns 12 to 54, its shadow columns 55 and
// 56 and row 14. The "<<<<" and "<<<<<" mark the two fields.
const LayoutScript& printOptionsBox();
constexpr BoxGeometry PrintOptionsBoxPlace{5, 12, 9, 43};

// The top margin field (2 cells) and the page length field (3 cells), each
// from column 35; the cells blanked around them start one column earlier.
constexpr int TopMarginRow = 8;
constexpr int PageLengthRow = 10;
constexpr int OptionFieldColumn = 35;
constexpr int TopMarginWidth = 2;
constexpr int PageLengthWidth = 3;

// The two error lines of a refused check, 31 characters each.
constexpr int OptionErrorRow = 11;
constexpr int OptionErrorColumn = 18;
constexpr std::string_view TopMarginError = " Top Margin must be 0 to 18,   ";
constexpr std::string_view PageLengthError = " Page Length must be 66 to 112 ";

// Row 1 while the dialog is up.
constexpr std::string_view PrintHelpKeyText = " F1-Help   ";

}  // namespace se
