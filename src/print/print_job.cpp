#include "print/print_job.h"

#include "platform/program_end.h"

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

void sendPrintJob(Platform& platform, const std::vector<PrintPage>& pages) {
    const PrintResult result = platform.printJob(printablePages(pages));
    if (result.printed) return;
    quitOnError("Printing failed: " +
                (result.failure.empty() ? std::string("the printer took no job") : result.failure));
}

}  // namespace se
