#include "schedule/schedule_scroll.h"

#include "print/schedule_report.h"
#include "schedule/schedule_list.h"
#include "schedule/schedule_select.h"

namespace se {

void runScheduleScroll(ProgramState& state) {
    FormState& form = state.form;
    int top = 1;
    int bottom = form.scheduleVisibleRows;
    for (;;) {
        paintScheduleRows(state, top, bottom);
        const Key key = state.platform.waitKey();
        const bool hasRows = form.scheduleHasRows == Yes;
        if (key == scanKey(ScanF2) && hasRows) {
            // The report's print options dialog repaints the list from these
            // after its help page.
            form.scheduleTop = static_cast<std::int16_t>(top);
            form.scheduleBottom = static_cast<std::int16_t>(bottom);
            printScheduleReport(state);
            paintScheduleFrame(state);
        } else if (key == scanKey(ScanDown)) {
            if (bottom < form.scheduleRowCount) {
                ++top;
                ++bottom;
            }
        } else if (key == scanKey(ScanUp)) {
            if (top > 1) {
                --top;
                --bottom;
            }
        } else if (key == charKey(KeyEsc)) {
            state.shell.dialogResult = "esc      ";
            return;
        } else if (key == charKey(KeyTab) && hasRows) {
            selectFromSchedule(state, top, bottom);
            if (state.shell.dialogResult != "esc      ") return;
            state.shell.dialogResult = "";
        }
    }
}

}  // namespace se
