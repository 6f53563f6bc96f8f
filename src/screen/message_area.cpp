#include "screen/message_area.h"

#include "text/fixed_text.h"

namespace se {

void showInMessageArea(Platform& platform, const ColourScheme& colours, std::string_view message) {
    showNotice(platform, colours, FormMessagePlace, message);
    platform.beep();
}

void showNotice(Platform& platform, const ColourScheme& colours, MessagePlace place, std::string_view message) {
    platform.setColour(messageColours(colours));
    platform.printAt(place.row, place.column, fitText(message, MessageAreaWidth));
}

void blankMessageArea(Platform& platform) { blankMessagePlace(platform, FormMessagePlace); }

void blankMessagePlace(Platform& platform, MessagePlace place) {
    platform.printAt(place.row, place.column, blanks(MessageAreaWidth));
}

}  // namespace se
