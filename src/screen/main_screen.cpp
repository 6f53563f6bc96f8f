#include "screen/main_screen.h"

#include <string_view>

#include "form/field_values.h"
#include "layouts/event_form.h"
#include "screen/layout_painter.h"

namespace se {

namespace {

void setColour(Platform& p, ColourPair pair) { p.setColour(pair.fg, pair.bg); }

void printAt(Platform& p, int row, int column, std::string_view text) {
    p.placeCursor(row, column);
    p.printText(text);
}

// The label before the name on row 4; nothing for an unknown type.
std::string_view typeLabelText(char participantType) {
    switch (participantType) {
    case 'r': return "Runner: ";
    case 'w': return "Walker: ";
    case 'c': return "Cycler: ";
    default: return "";
    }
}

}  // namespace

void paintMainScreen(ProgramState& state) {
    Platform& p = state.platform;
    const ColourScheme& scheme = state.colours;
    p.setTextMode80x25();

    setColour(p, barColours(scheme));
    printAt(p, 1, 1, KeyBarText);

    const TagColours formColours = {{'a', formFrameAColours(scheme)}, {'b', formFrameColours(scheme)}};
    const LayoutScript& form = eventForm();
    const UnitCaptions captions = unitCaptions(state.participant.participantType, state.participant.preferredUnit);
    for (std::size_t i = 0; i < form.size(); ++i) {
        const LayoutLine& line = form[i];
        int row = EventFormFirstRow + static_cast<int>(i);
        paintLayoutLine(p, line, row, 1, formColours);
        if (row == 4) {
            setColour(p, participantLineColours(scheme));
            p.placeCursor(4, 3);
            p.printText(typeLabelText(state.shell.participantType));
            p.printText(state.form.participantName.view());
        } else if (row == UpperCaptionRow) {
            printAt(p, row, captions.upperGoalColumn, captions.upper);
            printAt(p, row, captions.upperActualColumn, captions.upper);
        } else if (row == LowerCaptionRow) {
            printAt(p, row, captions.lowerGoalColumn, captions.lower);
            printAt(p, row, captions.lowerActualColumn, captions.lower);
        }
    }

    if (state.form.formMode == ModeStored || state.form.keepBuffer == Yes) paintEventValues(state);
}

}  // namespace se
