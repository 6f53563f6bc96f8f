#include "screen/status_line.h"

#include "layouts/event_form.h"

namespace se {

void paintStatusLine(ProgramState& state, int row, bool numericField) {
    Platform& p = state.platform;
    ColourPair bar = barColours(state.colours);
    p.setColour(bar);
    // The event name (row 6) and the distance unit (row 12) are single lines;
    // the information and comment lines can move up and down in their group.
    bool singleLine = numericField || row == 6 || row == 12;
    p.printAt(25, 1, singleLine ? SingleLineStatusText : MultiLineStatusText);
}

}  // namespace se
