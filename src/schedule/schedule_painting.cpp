#include "schedule/schedule_painting.h"

#include <string_view>

#include "print/schedule_report.h"
#include "screen/layout_painter.h"
#include "screen/message_area.h"
#include "text/fixed_text.h"

namespace se {

void paintScrollModeBars(Terminal& p, const ColourScheme& scheme, bool hasRows) {
    p.setColour(scheme.of(ScreenElement::ScheduleBars));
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
    p.setColour(scheme.of(ScreenElement::ScheduleBox));
    p.printAt(ScheduleBottomRow, ScrollMarkColumn, scrollMarkText());
}

void paintScheduleFrame(Terminal& p, const ColourScheme& scheme, const ScheduleList& list) {
    const ColourPair box = scheme.of(ScreenElement::ScheduleBox);
    const ColourPair other = scheme.of(ScreenElement::ScheduleBoxOther);
    p.hideCursor();
    paintScrollModeBars(p, scheme, list.hasRows());

    const TagColours frameColours = {{'a', box}, {'b', other}, {'c', other}, {'d', other}};
    const LayoutScript& frame = scheduleFrame();
    for (std::size_t i = 0; i < frame.size(); ++i) {
        const int row = ScheduleFrameRow + static_cast<int>(i);
        paintLayoutLine(p, frame[i], row, ScheduleFrameColumn, frameColours);
        if (row == HeadingRow && list.allEvents) {
            p.setColour(box);
            p.printAt(HeadingRow, AllEventsHeadingColumn, AllEventsHeadingText);
        } else if (row == ScheduleParticipantRow) {
            p.setColour(box);
            p.placeCursor(row, ScheduleParticipantColumn);
            p.printText(list.participant.shownTypeLabel);
            p.printText(list.participant.participantName.view());
            p.printAt(row, ScheduleDateOfTodayColumn, fitText(list.todayText, 10));
        }
    }

    if (!list.hasRows()) {
        p.setColour(box);
        p.printAt(EmptyNoticeRow, EmptyNoticeColumn, list.allEvents ? NoEventsText : NoFutureEventsText);
    }
    paintScrollMarkIfDue(p, scheme, list);
}

void paintScheduleRows(Terminal& p, const ColourScheme& scheme, const ScheduleTable& table, int top, int bottom) {
    p.setColour(scheme.of(ScreenElement::ScheduleBox));
    const int last = std::min(bottom, static_cast<int>(table.size()));
    for (int r = std::max(top, 1); r <= last; ++r) {
        const ScheduleRow& row = table[static_cast<std::size_t>(r - 1)];
        const int screenRow = ScheduleFirstListRow + (r - top);
        // Filled to its room: a damaged record's longer date scrolled off
        // leaves nothing behind.
        p.printAt(screenRow, ScheduleDateColumn, fitText(row.date, ScheduleDateWidth));
        p.printAt(screenRow, ScheduleNameColumn, row.eventName.view());
    }
}

void paintSelectMode(Terminal& p, const ColourScheme& scheme) {
    p.setColour(scheme.of(ScreenElement::ScheduleBars));
    p.printAt(1, 1, blanks(ScreenCols));
    p.printAt(25, 1, SelectStatusText);
    p.printAt(25, SelectEnterColumn, selectEnterText());

    const LayoutScript& border = scheduleBottomBorder();
    paintLayoutLines(p, border, 0, border.size(), ScheduleBottomRow, ScheduleFrameColumn,
                     {{'a', scheme.of(ScreenElement::ScheduleBox)}});
    // The rail's lines are untagged: they take the pair set here.
    p.setColour(scheme.of(ScreenElement::ScheduleRail));
    const LayoutScript& rail = selectRail();
    paintLayoutLines(p, rail, 0, rail.size(), SelectRailRow, SelectRailColumn, {});

    p.setColour(scheme.of(ScreenElement::ScheduleRail));
    p.printAt(ScheduleFirstListRow, SelectPointerColumn, std::string(1, SelectPointer));
}

void wipeScheduleNotice(Terminal& p, const ColourScheme& scheme) {
    p.setColour(scheme.of(ScreenElement::ScheduleBox));
    blankMessagePlace(p, ScheduleNoticePlace);
}

void movePointer(Terminal& p, const ColourScheme& scheme, int fromScreenRow, int toScreenRow) {
    p.setColour(scheme.of(ScreenElement::ScheduleBox));
    p.printAt(fromScreenRow, SelectPointerColumn, " ");
    p.setColour(scheme.of(ScreenElement::ScheduleRail));
    p.printAt(toScreenRow, SelectPointerColumn, std::string(1, SelectPointer));
}

void paintLeavingSelectMode(Terminal& p, const ColourScheme& scheme, const ScheduleList& list) {
    p.setColour(scheme.of(ScreenElement::ScheduleBox));
    for (int row = SelectRailRow; row < SelectRailRow + static_cast<int>(selectRail().size()); ++row)
        p.printAt(row, SelectRailColumn, blanks(4));
    const LayoutScript& border = scheduleBottomBorder();
    paintLayoutLines(p, border, 0, border.size(), ScheduleBottomRow, ScheduleFrameColumn,
                     {{'a', scheme.of(ScreenElement::ScheduleBox)}});
    paintScrollMarkIfDue(p, scheme, list);
    paintScrollModeBars(p, scheme, list.hasRows());
}

}  // namespace se
