/*
 * Fills the cells that the box's geometry names as its shadow, one run per row, in a single colour
 * pair.
 */
#include "screen/box_shadow.h"

#include <string>

namespace se {

void paintShadow(Terminal& terminal, const ColourScheme& colours, const BoxGeometry& box, ScreenElement shadow) {
    terminal.setColour(colours.of(shadow));
    // A run's length must not be negative, as the cast would turn it into a huge count.
    for (const RowCells& cells : box.shadowCells())
        terminal.printAt(cells.row, cells.column,
                         std::string(static_cast<std::size_t>(cells.length), colours.shadowShade()));
}

}  // namespace se
