/*
 * Paints the schedule list from the form's flags and counts and the schedule table, which
 * buildScheduleTable must have filled beforehand. paintScheduleFrame draws the bars, the box with
 * its captions and the empty-list notice or scroll mark, but leaves the event rows to
 * paintScheduleRows.
 */
#include "schedule/schedule_frame.h"

#include <algorithm>
#include <string_view>

#include "layouts/schedule_frame.h"
#include "schedule/schedule_colours.h"
#include "schedule/schedule_list.h"
#include "screen/layout_painter.h"
#include "shell/participant.h"
#include "text/fixed_text.h"

namespace se {

void paintScrollModeBars(ProgramState& state) {
    Platform& p = state.platform;
    p.setColour(scheduleColours(state.colours).bars);
    if (state.form.scheduleHasRows == Yes) {
        p.printAt(1, 1, PrintBarText);
        p.printAt(25, 1, ScrollStatusText);
    } else {
        p.printAt(1, 1, blanks(ScreenCols));
        p.printAt(25, 1, EmptyListStatusText);
    }
}

// The mark shows only when the table holds more rows than are visible; with equal counts nothing
// is painted.
void paintScrollMarkIfDue(ProgramState& state) {
    if (state.form.scheduleVisibleRows >= state.form.scheduleRowCount) return;
    state.platform.setColour(scheduleColours(state.colours).box);
    state.platform.printAt(ScheduleBottomRow, ScrollMarkColumn, scrollMarkText());
}

void paintScheduleFrame(ProgramState& state) {
    Platform& p = state.platform;
    const FormState& form = state.form;
    const ScheduleColours colours = scheduleColours(state.colours);
    p.hideCursor();
    paintScrollModeBars(state);

    const TagColours frameColours = {
        {'a', colours.box}, {'b', colours.boxOther}, {'c', colours.boxOther}, {'d', colours.boxOther}};
    const LayoutScript& frame = scheduleFrame();
    // Each caption is written straight after the layout line of its own row, which would otherwise
    // paint over it. The colour is set again because the line may have used another tag's pair.
    for (std::size_t i = 0; i < frame.size(); ++i) {
        const int row = ScheduleFrameRow + static_cast<int>(i);
        paintLayoutLine(p, frame[i], row, ScheduleFrameColumn, frameColours);
        if (row == HeadingRow && form.scheduleAllEvents == Yes) {
            p.setColour(colours.box);
            p.printAt(HeadingRow, AllEventsHeadingColumn, AllEventsHeadingText);
        } else if (row == ScheduleParticipantRow) {
            p.setColour(colours.box);
            p.placeCursor(row, ScheduleParticipantColumn);
            p.printText(shownTypeLabel(state.shell.participantType));
            p.printText(form.participantName.view());
            p.printAt(row, ScheduleDateOfTodayColumn, fitText(p.today(), 10));
        }
    }

    if (form.scheduleHasRows != Yes) {
        p.setColour(colours.box);
        p.printAt(EmptyNoticeRow, EmptyNoticeColumn,
                  form.scheduleAllEvents == Yes ? NoEventsText : NoFutureEventsText);
    }
    // Left until the whole frame stands, so that its bottom line cannot cover the mark.
    paintScrollMarkIfDue(state);
}

// Rows count from 1, and top belongs on the first list row: with top 11, row 13 lands two lines
// below it. A top under 1 skips the missing rows but keeps their screen lines. The end is held to
// MaxEvents, not to scheduleRowCount, so bottom decides whether unfilled rows are written.
void paintScheduleRows(ProgramState& state, int top, int bottom) {
    Platform& p = state.platform;
    p.setColour(scheduleColours(state.colours).box);
    const int last = std::min(bottom, static_cast<int>(MaxEvents));
    for (int r = std::max(top, 1); r <= last; ++r) {
        const ScheduleRow& row = state.schedule[static_cast<std::size_t>(r - 1)];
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

}  // namespace se
