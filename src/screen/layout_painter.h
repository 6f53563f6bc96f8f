#pragma once
// Putting LayoutScript lines on the text screen. Each painter has its own
// table from tag to colour pair; a tag without an entry leaves the colour
// pair as it was.
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <vector>

#include "layouts/layout_script.h"
#include "platform/terminal/terminal.h"
#include "screen/colour_scheme.h"

namespace se {

struct TagColour {
    char tag;
    ColourPair pair;
};

class TagColours {
public:
    TagColours() = default;
    TagColours(std::initializer_list<TagColour> entries) : entries_(entries) {}

    // The pair of the tag, or nothing when the table has no entry for it.
    std::optional<ColourPair> of(char tag) const;

private:
    std::vector<TagColour> entries_;
};

// Sets the colour of the line's tag (if the table has it), places the cursor
// at (row, column) and prints the text without a line break.
void paintLayoutLine(Terminal& terminal, const LayoutLine& line, int row, int column, const TagColours& colours);

// Paints lines first to first + count - 1 of the script (0-based), one per
// row from firstRow on, each from the given column.
void paintLayoutLines(Terminal& terminal, const LayoutScript& script, std::size_t first, std::size_t count,
                      int firstRow, int column, const TagColours& colours);

}  // namespace se
