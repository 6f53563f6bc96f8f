#include "schedule/schedule_select.h"

#include "layouts/schedule_frame.h"
#include "schedule/schedule_colours.h"
#include "schedule/schedule_frame.h"
#include "screen/layout_painter.h"
#include "screen/main_screen.h"
#include "text/fixed_text.h"

namespace se {

namespace {

int screenRowOf(int row, int top) { return ScheduleFirstListRow + (row - top); }

void paintSelectBars(ProgramState& state) {
    Platform& p = state.platform;
    p.setColour(scheduleColours(state.colours).bars);
    p.printAt(1, 1, blanks(ScreenCols));
    p.printAt(25, 1, SelectStatusText);
    p.printAt(25, SelectEnterColumn, selectEnterText());
}

void paintRail(ProgramState& state) {
    Platform& p = state.platform;
    const ScheduleColours colours = scheduleColours(state.colours);
    // The bottom border without the scroll mark: the window does not move
    // while an event is being picked.
    const LayoutScript& border = scheduleBottomBorder();
    paintLayoutLines(p, border, 0, border.size(), ScheduleBottomRow, ScheduleFrameColumn, {{'a', colours.box}});
    // The rail's lines are untagged: they take the pair set here.
    p.setColour(colours.rail);
    const LayoutScript& rail = selectRail();
    paintLayoutLines(p, rail, 0, rail.size(), SelectRailRow, SelectRailColumn, {});
}

// The pointer goes from one screen row to another; the blank it leaves is
// part of the box again.
void movePointer(ProgramState& state, int fromScreenRow, int toScreenRow) {
    Platform& p = state.platform;
    const ScheduleColours colours = scheduleColours(state.colours);
    p.setColour(colours.box);
    p.printAt(fromScreenRow, SelectPointerColumn, " ");
    p.setColour(colours.rail);
    p.printAt(toScreenRow, SelectPointerColumn, std::string(1, SelectPointer));
}

// Enter: the index row that holds the pointed event becomes current (row 1
// if none does) and the form shows it as stored, read from the file.
void pickEvent(ProgramState& state, int pointed) {
    const std::int16_t recordNo = state.schedule[static_cast<std::size_t>(pointed - 1)].recordNo;
    std::int16_t row = 1;
    for (int r = 1; r <= MaxEvents; ++r) {
        if (state.index.row(r).recordNo == recordNo) {
            row = static_cast<std::int16_t>(r);
            break;
        }
    }
    state.form.currentRow = row;
    state.form.formMode = ModeStored;
    paintMainScreen(state);
}

}  // namespace

void selectFromSchedule(ProgramState& state, int top, int bottom) {
    Platform& p = state.platform;
    state.shell.dialogResult = "";
    paintSelectBars(state);
    paintRail(state);
    p.setColour(scheduleColours(state.colours).rail);
    p.printAt(ScheduleFirstListRow, SelectPointerColumn, std::string(1, SelectPointer));

    int pointed = top;
    for (;;) {
        const Key key = p.waitKey();
        if (key == scanKey(ScanDown)) {
            const int next = pointed < bottom ? pointed + 1 : top;
            movePointer(state, screenRowOf(pointed, top), screenRowOf(next, top));
            pointed = next;
        } else if (key == scanKey(ScanUp)) {
            const int next = pointed > top ? pointed - 1 : bottom;
            movePointer(state, screenRowOf(pointed, top), screenRowOf(next, top));
            pointed = next;
        } else if (key == charKey(KeyEsc) || key == charKey(KeyTab)) {
            state.shell.dialogResult = "esc      ";
            leaveScheduleSelect(state);
            return;
        } else if (key == charKey(KeyEnter)) {
            pickEvent(state, pointed);
            return;
        }
    }
}

void leaveScheduleSelect(ProgramState& state) {
    Platform& p = state.platform;
    const ScheduleColours colours = scheduleColours(state.colours);
    p.setColour(colours.box);
    for (int row = SelectRailRow; row < SelectRailRow + static_cast<int>(selectRail().size()); ++row)
        p.printAt(row, SelectRailColumn, blanks(4));
    const LayoutScript& border = scheduleBottomBorder();
    paintLayoutLines(p, border, 0, border.size(), ScheduleBottomRow, ScheduleFrameColumn, {{'a', colours.box}});
    paintScrollMarkIfDue(state);
    paintScrollModeBars(state);
}

}  // namespace se
