#include "schedule/schedule_painting.h"

#include <string_view>

#include "print/schedule_report.h"
#include "schedule/schedule_colours.h"
#include "screen/layout_painter.h"
#include "screen/message_area.h"
#include "text/fixed_text.h"

namespace se {

void paintScrollModeBars(Terminal& p, const ColourScheme& scheme, bool hasRows) {
    p.setColour(scheduleColours(scheme).bars);
    if (hasRows) {
        p.printAt(1, 1, PrintBarText);
        p.printAt(25, 1, ScrollStatusText);
    } else {
        p.printAt(1, 1, blanks(ScreenCols));
        p.printAt(25, 1, EmptyListStatusText);
    }
}

void paintScrollMarkIfDue(Terminal& p, const ColourScheme& scheme, const ScheduleList& list) {
    if (list.visibleRows() >= list.rowCount()) return;
    p.setColour(scheduleColours(scheme).box);
    p.printAt(ScheduleBottomRow, ScrollMarkColumn, scrollMarkText());
}

void paintScheduleFrame(Terminal& p, const ColourScheme& scheme, const ScheduleList& list) {
    const ScheduleColours colours = scheduleColours(scheme);
    p.hideCursor();
    paintScrollModeBars(p, scheme, list.hasRows());

    const TagColours frameColours = {
        {'a', colours.box}, {'b', colours.boxOther}, {'c', colours.boxOther}, {'d', colours.boxOther}};
    const LayoutScript& frame = scheduleFrame();
    for (std::size_t i = 0; i < frame.size(); ++i) {
        const int row = ScheduleFrameRow + static_cast<int>(i);
        paintLayoutLine(p, frame[i], row, ScheduleFrameColumn, frameColours);
        if (row == HeadingRow && list.allEvents) {
            p.setColour(colours.box);
            p.printAt(HeadingRow, AllEventsHeadingColumn, AllEventsHeadingText);
        } else if (row == ScheduleParticipantRow) {
            p.setColour(colours.box);
            p.placeCursor(row, ScheduleParticipantColumn);
            p.printText(list.participant.shownTypeLabel);
            p.printText(list.participant.participantName.view());
            p.printAt(row, ScheduleDateOfTodayColumn, fitText(list.todayText, 10));
        }
    }

    if (!list.hasRows()) {
        p.setColour(colours.box);
        p.printAt(EmptyNoticeRow, EmptyNoticeColumn, list.allEvents ? NoEventsText : NoFutureEventsText);
    }
    paintScrollMarkIfDue(p, scheme, list);
}

void paintScheduleRows(Terminal& p, const ColourScheme& scheme, const ScheduleTable& table, int top, int bottom) {
    p.setColour(scheduleColours(scheme).box);
    const int last = std::min(bottom, static_cast<int>(table.size()));
    for (int r = std::max(top, 1); r <= last; ++r) {
        const ScheduleRow& row = table[static_cast<std::size_t>(r - 1)];
        const int screenRow = ScheduleFirstListRow + (r - top);
        p.placeCursor(screenRow, ScheduleDateColumn);
        p.printText(row.month.view());
        p.printText("-");
        p.printText(row.day.view());
        p.printText("-");
        p.printText(row.year.view());
        p.printAt(screenRow, ScheduleNameColumn, row.eventName.view());
    }
}

void paintSelectMode(Terminal& p, const ColourScheme& scheme) {
    const ScheduleColours colours = scheduleColours(scheme);
    p.setColour(colours.bars);
    p.printAt(1, 1, blanks(ScreenCols));
    p.printAt(25, 1, SelectStatusText);
    p.printAt(25, SelectEnterColumn, selectEnterText());

    const LayoutScript& border = scheduleBottomBorder();
    paintLayoutLines(p, border, 0, border.size(), ScheduleBottomRow, ScheduleFrameColumn, {{'a', colours.box}});
    // The rail's lines are untagged: they take the pair set here.
    p.setColour(colours.rail);
    const LayoutScript& rail = selectRail();
    paintLayoutLines(p, rail, 0, rail.size(), SelectRailRow, SelectRailColumn, {});

    p.setColour(colours.rail);
    p.printAt(ScheduleFirstListRow, SelectPointerColumn, std::string(1, SelectPointer));
}

void wipeScheduleNotice(Terminal& p, const ColourScheme& scheme) {
    p.setColour(scheduleColours(scheme).box);
    blankMessagePlace(p, ScheduleNoticePlace);
}

void movePointer(Terminal& p, const ColourScheme& scheme, int fromScreenRow, int toScreenRow) {
    const ScheduleColours colours = scheduleColours(scheme);
    p.setColour(colours.box);
    p.printAt(fromScreenRow, SelectPointerColumn, " ");
    p.setColour(colours.rail);
    p.printAt(toScreenRow, SelectPointerColumn, std::string(1, SelectPointer));
}

void paintLeavingSelectMode(Terminal& p, const ColourScheme& scheme, const ScheduleList& list) {
    const ScheduleColours colours = scheduleColours(scheme);
    p.setColour(colours.box);
    for (int row = SelectRailRow; row < SelectRailRow + static_cast<int>(selectRail().size()); ++row)
        p.printAt(row, SelectRailColumn, blanks(4));
    const LayoutScript& border = scheduleBottomBorder();
    paintLayoutLines(p, border, 0, border.size(), ScheduleBottomRow, ScheduleFrameColumn, {{'a', colours.box}});
    paintScrollMarkIfDue(p, scheme, list);
    paintScrollModeBars(p, scheme, list.hasRows());
}

}  // namespace se
