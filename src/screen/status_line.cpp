#include "screen/status_line.h"

#include "layouts/event_form.h"

namespace se {

std::string_view statusLineText(int row, bool numericField) {
    // The event name (row 6) and the distance unit (row 12) are single lines;
    // the information and comment lines can move up and down in their group.
    const bool singleLine = numericField || row == 6 || row == 12;
    return singleLine ? SingleLineStatusText : MultiLineStatusText;
}

void paintStatusLine(Terminal& platform, const ColourScheme& colours, int row, bool numericField) {
    platform.setColour(colours.of(ScreenElement::StatusLine));
    platform.printAt(25, 1, statusLineText(row, numericField));
}

}  // namespace se
