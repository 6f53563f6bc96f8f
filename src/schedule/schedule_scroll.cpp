#include "schedule/schedule_scroll.h"

#include "print/schedule_report.h"
#include "schedule/schedule_select.h"

namespace se {

std::optional<std::int16_t> runScheduleScroll(Platform& platform, const ColourScheme& colours,
                                              const ScheduleList& list, const std::function<void()>& repaintForm) {
    int top = 1;
    int bottom = list.visibleRows();
    for (;;) {
        paintScheduleRows(platform, colours, list.table, top, bottom);
        const Key key = platform.waitKey();
        wipeScheduleNotice(platform, colours);
        if (key == scanKey(ScanF2) && list.hasRows()) {
            // After the print help the list stands behind the dialog again,
            // with the window where it is.
            const auto repaintList = [&] {
                repaintForm();
                paintScheduleFrame(platform, colours, list);
                paintScheduleRows(platform, colours, list.table, top, bottom);
            };
            const PrintReport printed =
                printScheduleReport(platform, colours, list.table, list.allEvents, list.participant, repaintList);
            paintScheduleFrame(platform, colours, list);
            showPrintSentNotice(platform, colours, ScheduleNoticePlace, printed);
        } else if (key == scanKey(ScanDown)) {
            if (bottom < list.rowCount()) {
                ++top;
                ++bottom;
            }
        } else if (key == scanKey(ScanUp)) {
            if (top > 1) {
                --top;
                --bottom;
            }
        } else if (key == charKey(KeyEsc)) {
            return std::nullopt;
        } else if (key == charKey(KeyTab) && list.hasRows()) {
            if (std::optional<std::int16_t> picked = selectFromSchedule(platform, colours, list, top, bottom))
                return picked;
        }
    }
}

}  // namespace se
