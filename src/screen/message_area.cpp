#include "screen/message_area.h"

#include "text/fixed_text.h"

namespace se {

void showInMessageArea(Platform& platform, const ColourScheme& colours, std::string_view message) {
    platform.setColour(messageColours(colours));
    platform.printAt(MessageAreaRow, MessageAreaColumn, fitText(message, MessageAreaWidth));
    platform.beep();
}

void blankMessageArea(Platform& platform) {
    platform.printAt(MessageAreaRow, MessageAreaColumn, blanks(MessageAreaWidth));
}

}  // namespace se
