#pragma once
// The schedule list's picture: the frame with its heading, the participant
// and today's date, the rows in the window, the bars of scroll mode and of
// select mode, the rail and the pointer.
#include <algorithm>
#include <string>
#include <cstdint>

#include "layouts/schedule_frame.h"
#include "platform/terminal/terminal.h"
#include "screen/colour_scheme.h"
#include "screen/participant_line.h"
#include "store/schedule_table.h"

namespace se {

// What the list shows while it is open.
struct ScheduleList {
    const ScheduleTable& table;
    bool allEvents;  // the list of all events (Ctrl+F4), else from today on (F4)
    const ParticipantLine& participant;
    std::string todayText;  // today as the frame shows it, "mm-dd-yyyy"

    bool hasRows() const { return !table.empty(); }
    int rowCount() const { return static_cast<int>(table.size()); }
    // Rows shown at once.
    int visibleRows() const { return std::min(rowCount(), ScheduleVisibleMax); }
};

// The bars, the box, the heading, the participant line, today's date, the
// empty-list notice and the scroll mark.
void paintScheduleFrame(Terminal& terminal, const ColourScheme& colours, const ScheduleList& list);

// Table rows top to bottom (from 1), one per screen row from row 11.
void paintScheduleRows(Terminal& terminal, const ColourScheme& colours, const ScheduleTable& table, int top,
                       int bottom);

// Row 1 and row 25 of scroll mode: the F2-Print bar and the Esc-and-Tab bar
// when the list has rows; a blank row 1 and the Esc-only bar when it has none.
void paintScrollModeBars(Terminal& terminal, const ColourScheme& colours, bool hasRows);

// "[ ↑↓ Scroll ]" on the bottom border when not every row fits the window.
void paintScrollMarkIfDue(Terminal& terminal, const ColourScheme& colours, const ScheduleList& list);

// Select mode's look: its bars, the rail left of the rows (the bottom border
// without the scroll mark, as the window does not move), and the pointer on
// the first row in view.
void paintSelectMode(Terminal& terminal, const ColourScheme& colours);

// The notice of a print on the box's row under its title goes: every key
// in scroll mode wipes it, as every key on the form wipes the MessageArea.
void wipeScheduleNotice(Terminal& terminal, const ColourScheme& colours);

// The pointer moves from one screen row to another; the blank it leaves is
// part of the box again.
void movePointer(Terminal& terminal, const ColourScheme& colours, int fromScreenRow, int toScreenRow);

// The scroll-mode look again: rail and pointer removed, the bottom border
// with its scroll mark when due, and the scroll-mode bars.
void paintLeavingSelectMode(Terminal& terminal, const ColourScheme& colours, const ScheduleList& list);

}  // namespace se
