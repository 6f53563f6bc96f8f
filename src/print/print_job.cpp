#include "print/print_job.h"

#include "shell/quit_on_error.h"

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

void sendPrintJob(ProgramState& state, const std::vector<PrintPage>& pages) {
    const PrintResult result = state.platform.printJob(printablePages(pages));
    if (result.printed) return;
    quitOnError(state, "Printing failed: " + (result.failure.empty() ? std::string("the printer took no job")
                                                                      : result.failure));
}

}  // namespace se
