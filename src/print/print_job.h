#pragma once
// Handing a finished report to the printer, and the notices that say how it
// went.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/printer/printer.h"
#include "platform/terminal/terminal.h"
#include "screen/modal.h"
#include "screen/colour_scheme.h"
#include "screen/message_area.h"

namespace se {

// What became of a report.
enum class PrintOutcome {
    Printed,
    Cancelled,  // Esc in the print options: nothing printed
    Abandoned,  // the event's figures are too large to work out: nothing printed
    Failed,     // the printer refused the job; the message box said why
};

// What became of a report, and the printer's request id for a job it took:
// in code page 437, as the screen shows it; empty when it gave none.
struct PrintReport {
    PrintOutcome outcome = PrintOutcome::Cancelled;
    std::string requestId;
};

// The one-line notices of a print, over the screen it was started from.
constexpr std::string_view PrintingNotice = "   Printing ...";
// "   Sent to the printer: desk-12": the request id cut to fit the 38
// characters, with the cut mark; without an id, only that it was sent.
std::string printSentNotice(std::string_view requestId);

// Sends the report's pages as one print job: Printed, with the printer's
// request id, when the printer took it. While the printer works on it
// longer than SlowPrintAfter, what the dialog stood over is painted again
// (backdrop) and PrintingNotice shows at noticePlace. When it refuses
// the job, what the dialog stood over is painted again and the message box
// says "Printing failed:" and the printer's own reason, or "the printer
// took no job" when it gave none, until Esc: Failed, with the box left on
// the screen. The run goes on either way; only the printer ends it, for a
// termination signal or a closed terminal while it works.
PrintReport sendPrintJob(Terminal& terminal, Printer& printer, const ColourScheme& colours,
                         const std::vector<PrintPage>& pages, const Backdrop& backdrop, MessagePlace noticePlace);

// After a report was printed, and once its caller has painted its screen
// again: printSentNotice at the place, as a notice that the next key wipes.
// Nothing for a report that was not printed.
void showPrintSentNotice(Terminal& terminal, const ColourScheme& colours, MessagePlace place,
                         const PrintReport& report);

}  // namespace se
