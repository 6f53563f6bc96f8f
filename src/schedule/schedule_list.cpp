#include "schedule/schedule_list.h"

#include "schedule/schedule_build.h"
#include "schedule/schedule_scroll.h"

namespace se {

void showSchedule(ProgramState& state, bool allEvents) {
    buildScheduleTable(state, allEvents);
    paintScheduleFrame(state);
    runScheduleScroll(state);
}

}  // namespace se
