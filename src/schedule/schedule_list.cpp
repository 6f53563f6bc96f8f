/*
 * Reads the clock once and passes one ScheduleList to the frame and to the modal loop; the list
 * refers to the local table, so both must outlive runModal, as they do here.
 */
#include "schedule/schedule_list.h"

#include "schedule/schedule_scroll.h"
#include "text/date_text.h"

namespace se {

std::optional<RecordNo> showSchedule(Terminal& terminal, Printer& printer, Clock& clock, const ColourScheme& colours,
                                     const EventIndex& index, const ParticipantLine& participant, bool allEvents,
                                     const Backdrop& backdrop) {
    const std::chrono::year_month_day today = clock.today();
    const std::int32_t todayKey = allEvents ? 0 : dateKeyOf(today);
    const ScheduleTable table = buildScheduleTable(index, allEvents, todayKey);
    const ScheduleList list{table, allEvents, participant, dateText(today)};
    // The frame must be up first, because ScheduleScroll::paint writes only the rows in view.
    paintScheduleFrame(terminal, colours, list);
    ScheduleScroll scrolling(printer, clock, colours, list, backdrop);
    return runModal(terminal, scrolling).picked;
}

}  // namespace se
