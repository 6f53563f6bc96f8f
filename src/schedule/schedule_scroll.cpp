#include "schedule/schedule_scroll.h"

#include <algorithm>

#include "print/schedule_report.h"
#include "schedule/schedule_select.h"
#include "screen/click_areas.h"

namespace se {

namespace {

// How many rows a key moves the window (back for a negative number): Down
// and Up one, PgDn and PgUp the rows it shows, Home and End as far as the
// list's first and last rows; 0 for every other key.
int windowMoveFor(Key key, const ScheduleList& list, int top, int bottom) {
    if (key == scanKey(ScanDown)) return 1;
    if (key == scanKey(ScanUp)) return -1;
    if (key == scanKey(ScanPageDown)) return list.visibleRows();
    if (key == scanKey(ScanPageUp)) return -list.visibleRows();
    if (key == scanKey(ScanHome)) return 1 - top;
    if (key == scanKey(ScanEnd)) return list.rowCount() - bottom;
    return 0;
}

// The key a click on a hint of scroll mode's bars stands for.
std::optional<Key> hintClicked(const ScheduleList& list, const MouseEvent& mouse) {
    const std::string_view status = list.hasRows() ? ScrollStatusText : EmptyListStatusText;
    return keyClicked({labelArea(1, 1, PrintBarText, "F2-Print", scanKey(ScanF2)),
                       labelArea(ScreenRows, 1, status, "Esc", charKey(KeyEsc)),
                       labelArea(ScreenRows, 1, status, "Tab", charKey(KeyTab))},
                      mouse);
}

}  // namespace

std::optional<std::int16_t> runScheduleScroll(Terminal& platform, Printer& printer, Clock& clock,
                                              const ColourScheme& colours, const ScheduleList& list,
                                              const std::function<void()>& repaintForm) {
    int top = 1;
    int bottom = list.visibleRows();
    // The window moves as far as the list lets it: its first row never
    // before the list's first, its last never past the list's last.
    const auto scroll = [&](int rows) {
        const int moved = rows > 0 ? std::min(rows, list.rowCount() - bottom) : std::max(rows, 1 - top);
        top += moved;
        bottom += moved;
    };
    for (;;) {
        paintScheduleRows(platform, colours, list.table, top, bottom);
        const InputEvent input = platform.waitInput();
        wipeScheduleNotice(platform, colours);
        std::optional<Key> key = input.key() ? std::optional<Key>(*input.key()) : std::nullopt;
        if (const MouseEvent* mouse = input.mouse()) {
            if (mouse->wheelStep() != 0) {
                scroll(mouse->wheelStep() * WheelScrollLines);
                continue;
            }
            // A click on a row in view picks it out in select mode, as Tab
            // and the pointer would.
            if (const std::optional<int> row = scheduleRowAt(*mouse, top, bottom); row && mouse->isClick()) {
                if (std::optional<std::int16_t> picked = selectFromSchedule(platform, colours, list, top, bottom, *row))
                    return picked;
                continue;
            }
            key = hintClicked(list, *mouse);
            if (!key) continue;
        }
        if (key == scanKey(ScanF2) && list.hasRows()) {
            // After the print help the list stands behind the dialog again,
            // with the window where it is.
            const auto repaintList = [&] {
                repaintForm();
                paintScheduleFrame(platform, colours, list);
                paintScheduleRows(platform, colours, list.table, top, bottom);
            };
            const PrintReport printed =
                printScheduleReport(platform, printer, clock, colours, list.table, list.allEvents, list.participant, repaintList);
            paintScheduleFrame(platform, colours, list);
            showPrintSentNotice(platform, colours, ScheduleNoticePlace, printed);
        } else if (key == charKey(KeyEsc)) {
            return std::nullopt;
        } else if (key == charKey(KeyTab) && list.hasRows()) {
            if (std::optional<std::int16_t> picked = selectFromSchedule(platform, colours, list, top, bottom, top))
                return picked;
        } else {
            scroll(windowMoveFor(*key, list, top, bottom));
        }
    }
}

}  // namespace se
