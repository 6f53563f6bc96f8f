#pragma once
// Scroll mode of the schedule list: a window of up to ten rows moves over the
// list (Up and Down a row, PgUp and PgDn a window's rows, Home and End to
// the list's first and last rows, the mouse wheel a few rows); F2 prints it,
// Tab goes over to picking an event, and so does a click on a row, which
// points at it; Esc leaves. A click on a hint of the bars is its key.
#include <cstdint>
#include <optional>

#include "platform/clock/clock.h"
#include "platform/printer/printer.h"
#include "schedule/schedule_painting.h"
#include "schedule/schedule_select.h"
#include "screen/modal.h"

namespace se {

// How the list was left: the picked event's record number, or nothing
// after Esc.
struct ScheduleLeft {
    std::optional<RecordNo> picked;
};

// The list from its frame on, once painted: scroll mode from the window's
// first rows, and select mode when Tab or a click begins it.
class ScheduleScroll : public Modal<ScheduleLeft> {
public:
    ScheduleScroll(Printer& printer, Clock& clock, const ColourScheme& colours, const ScheduleList& list,
                   Backdrop backdrop)
        : printer_(printer), clock_(clock), colours_(colours), list_(list), backdrop_(std::move(backdrop)),
          bottom_(list.visibleRows()) {}

    // The rows in view (the frame is painted already).
    void paint(Terminal& terminal) override;
    std::optional<ScheduleLeft> answer(Terminal& terminal, const InputEvent& input) override;

private:
    // The window moves as far as the list lets it: its first row never
    // before the list's first, its last never past the list's last.
    void scroll(int rows);
    void beginSelecting(Terminal& terminal, int startRow);

    Printer& printer_;
    Clock& clock_;
    const ColourScheme& colours_;
    const ScheduleList& list_;
    Backdrop backdrop_;  // what the list stands over
    int top_ = 1;
    int bottom_;
    std::optional<ScheduleSelect> selecting_;
};

}  // namespace se
