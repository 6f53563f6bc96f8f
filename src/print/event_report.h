#pragma once
// The printed event report: the print options, then one page of the
// displayed event.

#include "platform/terminal/terminal.h"
#include "print/print_job.h"
#include "screen/colour_scheme.h"
#include "screen/participant_line.h"
#include "store/event_record.h"

namespace se {

// Asks for the print options (event variant) and prints the event as one
// page of pageLength lines, unless the dialog was cancelled or the figures
// overflowed. What the dialog stands over (the form, painted again by
// backdrop from its state) comes back after the print help,
// before the MessageArea says that a slow job is printing, and before the
// box that says why a print failed. The box of the dialog (or the abort
// notice, or the failure's box) is left on the screen; the form repaints
// itself afterwards, and then shows the notice that the job was sent
// (showPrintSentNotice, in the MessageArea).
PrintReport printEventReport(Terminal& terminal, Printer& printer, const ColourScheme& colours, const EventRecord& event,
                             const ParticipantLine& participant, const Backdrop& backdrop);

}  // namespace se
