/*
 * Writes and blanks one-line messages in a strip of fixed width.
 */
#include "screen/message_area.h"

#include "text/fixed_text.h"

namespace se {

void showInMessageArea(Terminal& platform, const ColourScheme& colours, std::string_view message) {
    showNotice(platform, colours, FormMessagePlace, message);
    platform.beep();
}

void showNotice(Terminal& platform, const ColourScheme& colours, MessagePlace place, std::string_view message) {
    platform.setColour(colours.of(ScreenElement::Message));
    // Filling to the full width makes a short message wipe out a longer one shown before it.
    platform.printAt(place.row, place.column, fitText(message, MessageAreaWidth));
}

void blankMessageArea(Terminal& platform) { blankMessagePlace(platform, FormMessagePlace); }

void blankMessagePlace(Terminal& platform, MessagePlace place) {
    // Set the ground's colour pair first, or the blanks keep the message's.
    platform.printAt(place.row, place.column, blanks(MessageAreaWidth));
}

}  // namespace se
