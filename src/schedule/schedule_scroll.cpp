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

void ScheduleScroll::paint(Terminal& terminal) { paintScheduleRows(terminal, colours_, list_.table, top_, bottom_); }

void ScheduleScroll::scroll(int rows) {
    const int moved = rows > 0 ? std::min(rows, list_.rowCount() - bottom_) : std::max(rows, 1 - top_);
    top_ += moved;
    bottom_ += moved;
}

void ScheduleScroll::beginSelecting(Terminal& terminal, int startRow) {
    selecting_.emplace(colours_, list_, top_, bottom_);
    selecting_->enter(terminal, startRow);
}

std::optional<ScheduleLeft> ScheduleScroll::answer(Terminal& terminal, const InputEvent& input) {
    if (selecting_) {
        const SelectStep step = selecting_->answer(terminal, input);
        if (const PickedEvent* picked = std::get_if<PickedEvent>(&step))
            return ScheduleLeft{picked->recordNo};
        if (std::holds_alternative<StillSelecting>(step)) return std::nullopt;
        selecting_.reset();
        paint(terminal);
        return std::nullopt;
    }

    wipeScheduleNotice(terminal, colours_);
    std::optional<Key> key = input.key() ? std::optional<Key>(*input.key()) : std::nullopt;
    if (const MouseEvent* mouse = input.mouse()) {
        if (mouse->wheelStep() != 0) {
            scroll(mouse->wheelStep() * WheelScrollLines);
            paint(terminal);
            return std::nullopt;
        }
        // A click on a row in view picks it out in select mode, as Tab and
        // the pointer would.
        if (const std::optional<int> row = scheduleRowAt(*mouse, top_, bottom_); row && mouse->isClick()) {
            beginSelecting(terminal, *row);
            return std::nullopt;
        }
        key = hintClicked(list_, *mouse);
        if (!key) {
            paint(terminal);
            return std::nullopt;
        }
    }
    if (key == scanKey(ScanF2) && list_.hasRows()) {
        // The print dialog stands over the list, and its help gives the list
        // back behind it, with the window where it is.
        const auto backdrop = [this](Terminal& t) {
            backdrop_(t);
            paintScheduleFrame(t, colours_, list_);
            paint(t);
        };
        const PrintReport printed = printScheduleReport(terminal, printer_, clock_, colours_, list_.table,
                                                        list_.allEvents, list_.participant, backdrop);
        paintScheduleFrame(terminal, colours_, list_);
        showPrintSentNotice(terminal, colours_, ScheduleNoticePlace, printed);
    } else if (key == charKey(KeyEsc)) {
        return ScheduleLeft{};
    } else if (key == charKey(KeyTab) && list_.hasRows()) {
        beginSelecting(terminal, top_);
        return std::nullopt;
    } else {
        scroll(windowMoveFor(*key, list_, top_, bottom_));
    }
    paint(terminal);
    return std::nullopt;
}

}  // namespace se
