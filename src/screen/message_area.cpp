/*
 * Shows and blanks one-line messages at a place of fixed width; the form's functions pass
 * FormMessagePlace to the general ones.
 */
#include "screen/message_area.h"

#include "text/fixed_text.h"

namespace se {

void showInMessageArea(Terminal& terminal, const ColourScheme& colours, std::string_view message) {
    showNotice(terminal, colours, FormMessagePlace, message);
    terminal.beep();
}

void showNotice(Terminal& terminal, const ColourScheme& colours, MessagePlace place, std::string_view message) {
    terminal.setColour(colours.of(ScreenElement::Message));
    // Filling to the full width also wipes the tail of a longer message shown there before.
    terminal.printAt(place.row, place.column, fitText(message, MessageAreaWidth));
}

void blankMessageArea(Terminal& terminal) { blankMessagePlace(terminal, FormMessagePlace); }

void blankMessagePlace(Terminal& terminal, MessagePlace place) {
    // After showNotice the message pair is still set, so a caller that wants other blanks sets its
    // own pair first.
    terminal.printAt(place.row, place.column, blanks(MessageAreaWidth));
}

}  // namespace se
