#include "screen/main_screen.h"

#include <string_view>

#include "form/field_values.h"
#include "layouts/event_form.h"
#include "screen/layout_painter.h"
#include "shell/participant.h"

namespace se {

void repaintFormFromMemory(ProgramState& state) {
    state.form.keepBuffer = Yes;
    const char unsaved = state.form.unsavedChanges;
    const char goalEdited = state.form.goalEdited;
    paintMainScreen(state);
    state.form.unsavedChanges = unsaved;
    state.form.goalEdited = goalEdited;
    state.form.keepBuffer = No;
}

void paintMainScreen(ProgramState& state) {
    Platform& p = state.platform;
    const ColourScheme& scheme = state.colours;
    p.setTextMode80x25();

    p.setColour(barColours(scheme));
    p.printAt(1, 1, KeyBarText);

    const TagColours formColours = {{'a', formFrameAColours(scheme)}, {'b', formFrameColours(scheme)}};
    const LayoutScript& form = eventForm();
    const UnitCaptions captions = unitCaptions(state.participant.participantType, state.participant.preferredUnit);
    for (std::size_t i = 0; i < form.size(); ++i) {
        const LayoutLine& line = form[i];
        int row = EventFormFirstRow + static_cast<int>(i);
        paintLayoutLine(p, line, row, 1, formColours);
        if (row == 4) {
            p.setColour(participantLineColours(scheme));
            p.placeCursor(4, 3);
            p.printText(shownTypeLabel(state.shell.participantType));
            p.printText(state.form.participantName.view());
        } else if (row == UpperCaptionRow) {
            p.printAt(row, captions.upperGoalColumn, captions.upper);
            p.printAt(row, captions.upperActualColumn, captions.upper);
        } else if (row == LowerCaptionRow) {
            p.printAt(row, captions.lowerGoalColumn, captions.lower);
            p.printAt(row, captions.lowerActualColumn, captions.lower);
        }
    }

    if (state.form.formMode == ModeStored || state.form.keepBuffer == Yes) paintEventValues(state);
}

}  // namespace se
