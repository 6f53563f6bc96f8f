#include "schedule/schedule_list.h"

namespace se {

void showSchedule(ProgramState& state, bool allEvents) {
    if (allEvents) state.form.scheduleAllEvents = Yes;
    while (!(state.platform.waitKey() == charKey(KeyEsc))) {
    }
    state.shell.dialogResult = "esc      ";
}

void paintScheduleFrame(ProgramState&) {}

void paintScheduleRows(ProgramState&, int, int) {}

}  // namespace se
