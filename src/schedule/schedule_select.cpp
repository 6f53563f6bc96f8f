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

void ScheduleSelect::pointTo(Terminal& terminal, int row) {
    if (row == pointed_) return;
    movePointer(terminal, colours_, screenRowOf(pointed_, top_), screenRowOf(row, top_));
    pointed_ = row;
}

void ScheduleSelect::enter(Terminal& terminal, int startRow) {
    paintSelectMode(terminal, colours_);
    pointed_ = top_;
    pointTo(terminal, std::clamp(startRow, top_, bottom_));
}

SelectStep ScheduleSelect::answer(Terminal& terminal, const InputEvent& input) {
    std::optional<Key> key = input.key() ? std::optional<Key>(*input.key()) : std::nullopt;
    if (const MouseEvent* mouse = input.mouse()) {
        // The wheel moves the pointer over the rows in view, without
        // wrapping round; a click on a row points at it, a double click
        // picks it.
        if (const int step = mouse->wheelStep()) {
            pointTo(terminal, std::clamp(pointed_ + step * WheelScrollLines, top_, bottom_));
            return StillSelecting{};
        }
        if (const std::optional<int> row = scheduleRowAt(*mouse, top_, bottom_); row && mouse->isClick()) {
            pointTo(terminal, *row);
            if (!mouse->isDoubleClick()) return StillSelecting{};
            key = charKey(KeyEnter);
        } else {
            key = keyClicked({labelArea(ScreenRows, 1, SelectStatusText, "Esc", charKey(KeyEsc)),
                              textArea(ScreenRows, SelectEnterColumn, selectEnterText(), charKey(KeyEnter))},
                             *mouse);
            if (!key) return StillSelecting{};
        }
    }
    if (key == scanKey(ScanDown)) {
        pointTo(terminal, pointed_ < bottom_ ? pointed_ + 1 : top_);
    } else if (key == scanKey(ScanUp)) {
        pointTo(terminal, pointed_ > top_ ? pointed_ - 1 : bottom_);
    } else if (key == scanKey(ScanPageUp) || key == scanKey(ScanHome)) {
        // The window stays in select mode: a page back, or the first row,
        // is the first row in view, and a page on, or the last row, the
        // last in view.
        pointTo(terminal, top_);
    } else if (key == scanKey(ScanPageDown) || key == scanKey(ScanEnd)) {
        pointTo(terminal, bottom_);
    } else if (key == charKey(KeyEsc) || key == charKey(KeyTab)) {
        paintLeavingSelectMode(terminal, colours_, list_);
        return LeftSelectMode{};
    } else if (key == charKey(KeyEnter)) {
        return PickedEvent{list_.table[static_cast<std::size_t>(pointed_ - 1)].recordNo};
    }
    return StillSelecting{};
}

}  // namespace se
