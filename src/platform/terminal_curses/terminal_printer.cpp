#include "platform/terminal_curses/terminal_printer.h"

#include <poll.h>
#include <unistd.h>

#include "outcome/program_end.h"
#include "platform/printer_spooler/spooler_printer.h"
#include "platform/terminal_curses/terminal_session.h"

namespace se {

PrintResult TerminalPrinter::printJob(const std::vector<PrintPage>& pages, const std::function<void()>& whileSlow) {
    SpoolerWatch watch;
    if (whileSlow) {
        watch.slow = [&] {
            whileSlow();
            terminal_.present();
        };
    }
    watch.wait = [](pollfd* watched, nfds_t count, int timeoutMs) {
        return terminal::pollWithEndingSignals(watched, count, timeoutMs);
    };
    watch.runEnding = [] { return terminal::endingSignal() != 0; };
    watch.terminal = STDIN_FILENO;
    const SpoolerOutcome outcome = printThroughSpooler(pages, watch);
    if (const int signalNumber = terminal::endingSignal()) throw ProgramEnd{128 + signalNumber, {}};
    if (outcome.end == SpoolerEnd::TerminalClosed) throw ProgramEnd{1, "the terminal's keyboard has closed"};
    return outcome.result;
}

}  // namespace se
