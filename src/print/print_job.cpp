#include "print/print_job.h"

#include <string>

#include "layouts/popup_frame.h"
#include "screen/message_boxes.h"
#include "text/cp437.h"
#include "text/fixed_text.h"

namespace se {

namespace {

constexpr std::string_view SentText = "   Sent to the printer";
constexpr std::string_view SentIdSeparator = ": ";

// Text members can only be typed with printable characters, but a damaged
// record may hold control characters: a line feed or a form feed in a name
// would break the line or the page, so they print as blanks.
std::vector<PrintPage> printablePages(const std::vector<PrintPage>& pages) {
    std::vector<PrintPage> printable = pages;
    for (PrintPage& page : printable) {
        for (std::string& line : page) {
            for (char& c : line) {
                const auto byte = static_cast<unsigned char>(c);
                if (byte < 32 || byte == 127) c = ' ';
            }
        }
    }
    return printable;
}

}  // namespace

std::string printSentNotice(std::string_view requestId) {
    if (requestId.empty()) return std::string(SentText);
    const std::size_t room = MessageAreaWidth - SentText.size() - SentIdSeparator.size();
    return std::string(SentText) + std::string(SentIdSeparator) + markedCut(requestId, room);
}

PrintReport sendPrintJob(Terminal& terminal, Printer& printer, const ColourScheme& colours,
                         const std::vector<PrintPage>& pages, const Backdrop& backdrop, MessagePlace noticePlace) {
    const std::unique_ptr<PrintJob> job = printer.startJob(printablePages(pages));
    std::optional<PrintResult> result = job->waitFor(SlowPrintAfter);
    if (!result) {
        // A job the printer is slow to take: the dialog has done its work,
        // and the screen it stood over says that the job is on its way.
        backdrop(terminal);
        showNotice(terminal, colours, noticePlace, PrintingNotice);
        terminal.show();
        result = job->finish();
    }
    if (result->ok()) return {PrintOutcome::Printed, cp437OfMessageText((*result)->requestId)};
    // The box stands over the form or the list, as every message box does,
    // and not over what is left of the dialog.
    backdrop(terminal);
    const std::string reason = result->reason().empty() ? std::string("the printer took no job") : result->reason();
    showMessageBox(terminal, colours, printFailedMessageLines(reason));
    return {PrintOutcome::Failed, {}};
}

void showPrintSentNotice(Terminal& terminal, const ColourScheme& colours, MessagePlace place,
                         const PrintReport& report) {
    if (report.outcome != PrintOutcome::Printed) return;
    showNotice(terminal, colours, place, printSentNotice(report.requestId));
}

}  // namespace se
