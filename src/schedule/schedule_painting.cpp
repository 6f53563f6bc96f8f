/*
 * Paints the schedule list straight onto the terminal and keeps no state between calls, so each
 * function sets the colours it writes in. The frame goes down first, and ScheduleScroll then has
 * the table rows written into it. Select mode is laid over that picture and later taken off again,
 * without a repaint of the whole frame. Later writes cover earlier ones, so the order of the calls
 * matters.
 */
#include "schedule/schedule_painting.h"

#include <string_view>

#include "print/schedule_report.h"
#include "screen/layout_painter.h"
#include "screen/message_area.h"
#include "text/fixed_text.h"

namespace se {

// ScheduleScroll finds clicks on the hints from these same texts, taken to start at column 1;
// moving a text here without moving its click area would make clicks miss.
void paintScrollModeBars(Terminal& terminal, const ColourScheme& scheme, bool hasRows) {
    terminal.setColour(scheme.of(ScreenElement::ScheduleBars));
    if (hasRows) {
        terminal.printAt(1, 1, PrintBarText);
        terminal.printAt(ScreenRows, 1, ScrollStatusText);
    } else {
        terminal.printAt(1, 1, blanks(ScreenCols));
        terminal.printAt(ScreenRows, 1, EmptyListStatusText);
    }
}

void paintScrollMarkIfDue(Terminal& terminal, const ColourScheme& scheme, const ScheduleList& list) {
    // With a window of ten, a list of 10 rows gets no mark and one of 11 does. Nothing is erased
    // here, so an old mark goes only when the border is painted again.
    if (list.visibleRows() >= list.rowCount()) return;
    terminal.setColour(scheme.of(ScreenElement::ScheduleBox));
    terminal.printAt(ScheduleBottomRow, ScrollMarkColumn, scrollMarkText());
}

void paintScheduleFrame(Terminal& terminal, const ColourScheme& scheme, const ScheduleList& list) {
    const ColourPair box = scheme.of(ScreenElement::ScheduleBox);
    const ColourPair other = scheme.of(ScreenElement::ScheduleBoxOther);
    terminal.hideCursor();
    paintScrollModeBars(terminal, scheme, list.hasRows());

    const TagColours frameColours = {{'a', box}, {'b', other}, {'c', other}, {'d', other}};
    const LayoutScript& frame = scheduleFrame();
    for (std::size_t i = 0; i < frame.size(); ++i) {
        const int row = ScheduleFrameRow + static_cast<int>(i);
        paintLayoutLine(terminal, frame[i], row, ScheduleFrameColumn, frameColours);
        // The heading and the participant line are written right after their own frame line, which
        // would otherwise cover them.
        if (row == HeadingRow && list.allEvents) {
            terminal.setColour(box);
            terminal.printAt(HeadingRow, AllEventsHeadingColumn, AllEventsHeadingText);
        } else if (row == ScheduleParticipantRow) {
            terminal.setColour(box);
            terminal.placeCursor(row, ScheduleParticipantColumn);
            terminal.printText(list.participant.shownTypeLabel);
            terminal.printText(list.participant.participantName.view());
            terminal.printAt(row, ScheduleDateOfTodayColumn, fitText(list.todayText, 10));
        }
    }

    if (!list.hasRows()) {
        terminal.setColour(box);
        terminal.printAt(EmptyNoticeRow, EmptyNoticeColumn, list.allEvents ? NoEventsText : NoFutureEventsText);
    }
    // Comes after the loop, since the frame's bottom border would overwrite the mark.
    paintScrollMarkIfDue(terminal, scheme, list);
}

void paintScheduleRows(Terminal& terminal, const ColourScheme& scheme, const ScheduleTable& table, int top,
                       int bottom) {
    terminal.setColour(scheme.of(ScreenElement::ScheduleBox));
    // Table rows count from 1, so the last one equals the table's size; an empty table gives 0 and
    // the loop writes nothing, leaving the empty-list notice in place.
    const int last = std::min(bottom, static_cast<int>(table.size()));
    for (int r = std::max(top, 1); r <= last; ++r) {
        const ScheduleRow& row = table[static_cast<std::size_t>(r - 1)];
        // With top 4, table row 6 lands two rows below the first list row, on screen row 13.
        const int screenRow = ScheduleFirstListRow + (r - top);
        // Filled to its room: a damaged record's longer date scrolled off
        // leaves nothing behind.
        terminal.printAt(screenRow, ScheduleDateColumn, fitText(row.date, ScheduleDateWidth));
        terminal.printAt(screenRow, ScheduleNameColumn, row.eventName.view());
    }
}

void paintSelectMode(Terminal& terminal, const ColourScheme& scheme) {
    terminal.setColour(scheme.of(ScreenElement::ScheduleBars));
    terminal.printAt(1, 1, blanks(ScreenCols));
    terminal.printAt(ScreenRows, 1, SelectStatusText);
    terminal.printAt(ScreenRows, SelectEnterColumn, selectEnterText());

    // Painting the plain border again is what removes the scroll mark.
    const LayoutScript& border = scheduleBottomBorder();
    paintLayoutLines(terminal, border, 0, border.size(), ScheduleBottomRow, ScheduleFrameColumn,
                     {{'a', scheme.of(ScreenElement::ScheduleBox)}});
    // The rail's lines are untagged: they take the pair set here.
    terminal.setColour(scheme.of(ScreenElement::ScheduleRail));
    const LayoutScript& rail = selectRail();
    paintLayoutLines(terminal, rail, 0, rail.size(), SelectRailRow, SelectRailColumn, {});

    terminal.setColour(scheme.of(ScreenElement::ScheduleRail));
    // ScheduleSelect::enter counts on the pointer being drawn here: its pointTo does nothing when
    // the start row is already the first in view.
    terminal.printAt(ScheduleFirstListRow, SelectPointerColumn, std::string(1, SelectPointer));
}

// ScheduleScroll calls this before it handles an input, so the notice of a print started by that
// input stays until the next one.
void wipeScheduleNotice(Terminal& terminal, const ColourScheme& scheme) {
    terminal.setColour(scheme.of(ScreenElement::ScheduleBox));
    blankMessagePlace(terminal, ScheduleNoticePlace);
}

// Takes screen rows, not table rows; the caller converts them. The old cell is blanked before the
// new one is drawn, so equal rows would still end with a pointer.
void movePointer(Terminal& terminal, const ColourScheme& scheme, int fromScreenRow, int toScreenRow) {
    terminal.setColour(scheme.of(ScreenElement::ScheduleBox));
    terminal.printAt(fromScreenRow, SelectPointerColumn, " ");
    terminal.setColour(scheme.of(ScreenElement::ScheduleRail));
    terminal.printAt(toScreenRow, SelectPointerColumn, std::string(1, SelectPointer));
}

void paintLeavingSelectMode(Terminal& terminal, const ColourScheme& scheme, const ScheduleList& list) {
    terminal.setColour(scheme.of(ScreenElement::ScheduleBox));
    for (int row = SelectRailRow; row < SelectRailRow + static_cast<int>(selectRail().size()); ++row)
        terminal.printAt(row, SelectRailColumn, blanks(4));
    const LayoutScript& border = scheduleBottomBorder();
    paintLayoutLines(terminal, border, 0, border.size(), ScheduleBottomRow, ScheduleFrameColumn,
                     {{'a', scheme.of(ScreenElement::ScheduleBox)}});
    // Has to follow the border, which would wipe the mark.
    paintScrollMarkIfDue(terminal, scheme, list);
    paintScrollModeBars(terminal, scheme, list.hasRows());
}

}  // namespace se
