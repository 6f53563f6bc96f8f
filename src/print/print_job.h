#pragma once
// Handing a finished report to the printer.
#include <functional>
#include <vector>

#include "platform/platform.h"
#include "screen/colour_scheme.h"

namespace se {

// What became of a report.
enum class PrintOutcome {
    Printed,
    Cancelled,  // Esc in the print options: nothing printed
    Abandoned,  // the event's figures are too large to work out: nothing printed
    Failed,     // the printer refused the job; the message box said why
};

// Sends the report's pages as one print job: Printed when the printer took
// it. When it refuses the job, what the dialog stood over is painted again
// (repaintBehind) and the message box says "Printing failed:" and the
// printer's own reason, or "the printer took no job" when it gave none,
// until Esc: Failed, with the box left on the screen. The run goes on either
// way; only the platform ends it, for a termination signal or a closed
// terminal while the printer works.
PrintOutcome sendPrintJob(Platform& platform, const ColourScheme& colours, const std::vector<PrintPage>& pages,
                          const std::function<void()>& repaintBehind);

}  // namespace se
