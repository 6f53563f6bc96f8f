#include "schedule/schedule_list.h"

#include "schedule/schedule_scroll.h"

namespace se {

std::optional<std::int16_t> showSchedule(Platform& platform, const ColourScheme& colours, const EventIndex& index,
                                         const ParticipantLine& participant, bool allEvents,
                                         const std::function<void()>& repaintForm) {
    const std::int32_t todayKey = allEvents ? 0 : dateKeyOfClockText(platform.today());
    const ScheduleTable table = buildScheduleTable(index, allEvents, todayKey);
    const ScheduleList list{table, allEvents, participant};
    paintScheduleFrame(platform, colours, list);
    return runScheduleScroll(platform, colours, list, repaintForm);
}

}  // namespace se
