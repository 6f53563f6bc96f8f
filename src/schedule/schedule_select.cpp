#include "schedule/schedule_select.h"

#include <algorithm>

#include "screen/click_areas.h"

namespace se {

namespace {

int screenRowOf(int row, int top) { return ScheduleFirstListRow + (row - top); }

}  // namespace

std::optional<int> scheduleRowAt(const MouseEvent& mouse, int top, int bottom) {
    const int innerFirst = ScheduleFrameColumn + 1;
    const int innerLast = ScheduleFrameColumn + ScheduleFrameWidth - 2;
    if (mouse.col < innerFirst || mouse.col > innerLast) return std::nullopt;
    const int row = top + (mouse.row - ScheduleFirstListRow);
    if (mouse.row < ScheduleFirstListRow || row > bottom) return std::nullopt;
    return row;
}

std::optional<std::int16_t> selectFromSchedule(Terminal& p, const ColourScheme& colours, const ScheduleList& list,
                                               int top, int bottom, int startRow) {
    paintSelectMode(p, colours);
    int pointed = top;
    const auto pointTo = [&](int row) {
        if (row == pointed) return;
        movePointer(p, colours, screenRowOf(pointed, top), screenRowOf(row, top));
        pointed = row;
    };
    pointTo(std::clamp(startRow, top, bottom));
    for (;;) {
        const InputEvent input = p.waitInput();
        std::optional<Key> key = input.key() ? std::optional<Key>(*input.key()) : std::nullopt;
        if (const MouseEvent* mouse = input.mouse()) {
            // The wheel moves the pointer over the rows in view, without
            // wrapping round; a click on a row points at it, a double
            // click picks it.
            if (const int step = mouse->wheelStep()) {
                pointTo(std::clamp(pointed + step * WheelScrollLines, top, bottom));
                continue;
            }
            if (const std::optional<int> row = scheduleRowAt(*mouse, top, bottom); row && mouse->isClick()) {
                pointTo(*row);
                if (!mouse->isDoubleClick()) continue;
                key = charKey(KeyEnter);
            } else {
                key = keyClicked({labelArea(ScreenRows, 1, SelectStatusText, "Esc", charKey(KeyEsc)),
                                  textArea(ScreenRows, SelectEnterColumn, selectEnterText(), charKey(KeyEnter))},
                                 *mouse);
                if (!key) continue;
            }
        }
        if (key == scanKey(ScanDown)) {
            pointTo(pointed < bottom ? pointed + 1 : top);
        } else if (key == scanKey(ScanUp)) {
            pointTo(pointed > top ? pointed - 1 : bottom);
        } else if (key == scanKey(ScanPageUp) || key == scanKey(ScanHome)) {
            // The window stays in select mode: a page back, or the first
            // row, is the first row in view, and a page on, or the last
            // row, the last in view.
            pointTo(top);
        } else if (key == scanKey(ScanPageDown) || key == scanKey(ScanEnd)) {
            pointTo(bottom);
        } else if (key == charKey(KeyEsc) || key == charKey(KeyTab)) {
            paintLeavingSelectMode(p, colours, list);
            return std::nullopt;
        } else if (key == charKey(KeyEnter)) {
            return list.table[static_cast<std::size_t>(pointed - 1)].recordNo;
        }
    }
}

}  // namespace se
