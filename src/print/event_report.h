#pragma once
// The printed event report: the print options, then one page of the
// displayed event.
#include <functional>

#include "platform/platform.h"
#include "screen/colour_scheme.h"
#include "screen/participant_line.h"
#include "store/event_record.h"

namespace se {

// What became of a report.
enum class PrintOutcome {
    Printed,
    Cancelled,  // Esc in the print options: nothing printed
    Abandoned,  // the event's figures are too large to work out: nothing printed
};

// Asks for the print options (event variant) and prints the event as one
// page of pageLength lines, unless the dialog was cancelled or the figures
// overflowed. repaintBehind paints the form again after the print help. The
// box of the dialog (or the abort notice) is left on the screen; the form
// repaints itself afterwards.
PrintOutcome printEventReport(Platform& platform, const ColourScheme& colours, const EventRecord& event,
                              const ParticipantLine& participant, const std::function<void()>& repaintBehind);

}  // namespace se
