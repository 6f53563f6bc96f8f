#include "screen/message_area.h"

#include "text/fixed_text.h"

namespace se {

void refuseInMessageArea(ProgramState& state, std::string_view message, std::int16_t field) {
    Platform& p = state.platform;
    p.setColour(messageColours(state.colours));
    p.printAt(MessageAreaRow, MessageAreaColumn, fitText(message, MessageAreaWidth));
    p.beep();
    state.form.errorField = field;
    state.form.validationFailed = Yes;
}

void blankMessageArea(Platform& platform) {
    platform.printAt(MessageAreaRow, MessageAreaColumn, blanks(MessageAreaWidth));
}

}  // namespace se
