#pragma once
// The key hints on row 25 under the form.
#include <string_view>

#include "layouts/field.h"
#include "platform/terminal/terminal.h"
#include "screen/colour_scheme.h"

namespace se {

// The StatusLine's text while a field is edited: the multi-line variant for
// the information and comment lines, which the cursor moves up and down in,
// the single-line variant for every other field.
std::string_view statusLineText(Field field);

// Paints that StatusLine from row 25, column 1 in the bar colours. The bar
// colours stay set afterwards.
void paintStatusLine(Terminal& terminal, const ColourScheme& colours, Field field);

}  // namespace se
