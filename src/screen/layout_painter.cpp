/*
 * Prints script lines one per row; the colour comes from a linear search of the tag table, and the
 * pair set last stays in force afterwards.
 */
#include "screen/layout_painter.h"

namespace se {

std::optional<ColourPair> TagColours::of(char tag) const {
    for (const TagColour& entry : entries_) {
        if (entry.tag == tag) return entry.pair;
    }
    return std::nullopt;
}

void paintLayoutLine(Terminal& terminal, const LayoutLine& line, int row, int column, const TagColours& colours) {
    if (std::optional<ColourPair> pair = colours.of(line.tag)) terminal.setColour(*pair);
    terminal.printAt(row, column, line.text);
}

void paintLayoutLines(Terminal& terminal, const LayoutScript& script, std::size_t first, std::size_t count,
                      int firstRow, int column, const TagColours& colours) {
    for (std::size_t i = 0; i < count && first + i < script.size(); ++i) {
        paintLayoutLine(terminal, script[first + i], firstRow + static_cast<int>(i), column, colours);
    }
}

}  // namespace se
