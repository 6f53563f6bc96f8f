#pragma once
// The shadow a framed pop-up casts one row down and two columns right.
#include "layouts/box_geometry.h"
#include "platform/terminal/terminal.h"
#include "screen/colour_scheme.h"

namespace se {

// Paints the shadow cells of the box in the element's colours, with the
// scheme's shade: blanks, or the medium shade on the Monochrome kind. The box
// itself is painted afterwards.
void paintShadow(Terminal& terminal, const ColourScheme& colours, const BoxGeometry& box, ScreenElement shadow);

}  // namespace se
