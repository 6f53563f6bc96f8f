#pragma once
// The key hints on row 25 under the form.
#include <string_view>

#include "platform/terminal.h"
#include "screen/colour_scheme.h"

namespace se {

// The StatusLine's text while a field on row is edited: the single-line
// variant for a number field (numericField) and for a text field on row 6
// or 12, the multi-line variant for every other text field.
std::string_view statusLineText(int row, bool numericField);

// Paints that StatusLine from row 25, column 1 in the bar colours. The bar
// colours stay set afterwards.
void paintStatusLine(Terminal& platform, const ColourScheme& colours, int row, bool numericField);

}  // namespace se
