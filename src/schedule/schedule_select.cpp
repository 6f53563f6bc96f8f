#include "schedule/schedule_select.h"

namespace se {

namespace {

int screenRowOf(int row, int top) { return ScheduleFirstListRow + (row - top); }

}  // namespace

std::optional<std::int16_t> selectFromSchedule(Platform& p, const ColourScheme& colours, const ScheduleList& list,
                                               int top, int bottom) {
    paintSelectMode(p, colours);
    int pointed = top;
    for (;;) {
        const Key key = p.waitKey();
        if (key == scanKey(ScanDown)) {
            const int next = pointed < bottom ? pointed + 1 : top;
            movePointer(p, colours, screenRowOf(pointed, top), screenRowOf(next, top));
            pointed = next;
        } else if (key == scanKey(ScanUp)) {
            const int next = pointed > top ? pointed - 1 : bottom;
            movePointer(p, colours, screenRowOf(pointed, top), screenRowOf(next, top));
            pointed = next;
        } else if (key == charKey(KeyEsc) || key == charKey(KeyTab)) {
            paintLeavingSelectMode(p, colours, list);
            return std::nullopt;
        } else if (key == charKey(KeyEnter)) {
            return list.table[static_cast<std::size_t>(pointed - 1)].recordNo;
        }
    }
}

}  // namespace se
