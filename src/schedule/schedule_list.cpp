#include "schedule/schedule_list.h"

#include "schedule/schedule_scroll.h"
#include "text/date_text.h"

namespace se {

std::optional<std::int16_t> showSchedule(Terminal& terminal, Printer& printer, Clock& clock, const ColourScheme& colours,
                                         const EventIndex& index, const ParticipantLine& participant, bool allEvents,
                                         const std::function<void()>& repaintForm) {
    const std::chrono::year_month_day today = clock.today();
    const std::int32_t todayKey = allEvents ? 0 : dateKeyOf(today);
    const ScheduleTable table = buildScheduleTable(index, allEvents, todayKey);
    const ScheduleList list{table, allEvents, participant, dateText(today)};
    paintScheduleFrame(terminal, colours, list);
    return runScheduleScroll(terminal, printer, clock, colours, list, repaintForm);
}

}  // namespace se
