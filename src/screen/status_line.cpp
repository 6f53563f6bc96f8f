/*
 * Chooses row 25's hints by the field's group and prints them from column 1; cells past the text's
 * end keep what they showed.
 */
#include "screen/status_line.h"

#include "layouts/event_form.h"

namespace se {

std::string_view statusLineText(Field field) {
    const bool lineGroup = InfoLines.holds(field) || CommentLines.holds(field);
    return lineGroup ? MultiLineStatusText : SingleLineStatusText;
}

void paintStatusLine(Terminal& terminal, const ColourScheme& colours, Field field) {
    terminal.setColour(colours.of(ScreenElement::StatusLine));
    terminal.printAt(ScreenRows, 1, statusLineText(field));
}

}  // namespace se
