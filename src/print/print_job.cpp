#include "print/print_job.h"

#include <string>

#include "layouts/popup_frame.h"
#include "screen/message_boxes.h"

namespace se {

namespace {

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

PrintOutcome sendPrintJob(Platform& platform, const ColourScheme& colours, const std::vector<PrintPage>& pages,
                          const std::function<void()>& repaintBehind) {
    const PrintResult result = platform.printJob(printablePages(pages));
    if (result.printed) return PrintOutcome::Printed;
    // The box stands over the form or the list, as every message box does,
    // and not over what is left of the dialog.
    repaintBehind();
    const std::string reason = result.failure.empty() ? std::string("the printer took no job") : result.failure;
    showMessageBox(platform, colours, printFailedMessageLines(reason));
    return PrintOutcome::Failed;
}

}  // namespace se
