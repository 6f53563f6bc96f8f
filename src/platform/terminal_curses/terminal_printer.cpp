/*
 * Runs print jobs through the spooler with the terminal session's signal-aware poll and
 * ending-signal test plugged in as callbacks, and turns each finished outcome into a PrintResult
 * or a thrown ProgramEnd.
 */
#include "platform/terminal_curses/terminal_printer.h"

#include <poll.h>
#include <unistd.h>

#include "outcome/program_end.h"
#include "platform/printer_spooler/spooler_printer.h"
#include "platform/terminal_curses/terminal_session.h"

namespace se {

namespace {

SpoolerWatch terminalWatch() {
    SpoolerWatch watch;
    // The session keeps the ending signals blocked outside its own waits, so a plain poll would
    // sleep through them; this one returns -1 with EINTR, also for one noted earlier.
    watch.wait = [](pollfd* watched, nfds_t count, int timeoutMs) {
        return terminal::pollWithEndingSignals(watched, count, timeoutMs);
    };
    watch.runEnding = [] { return terminal::endingSignal() != 0; };
    watch.terminal = STDIN_FILENO;
    return watch;
}

// A signal or a closed terminal while the spooler worked ends the run
// (lp's group is ended by then); anything else is how the job went.
PrintResult resultOf(const SpoolerOutcome& outcome) {
    // Tested before the outcome, so a signal wins even over a completed job: SIGTERM (15) gives
    // exit code 143.
    if (const int signalNumber = terminal::endingSignal()) throw ProgramEnd{128 + signalNumber, {}};
    if (outcome.end == SpoolerEnd::TerminalClosed) throw ProgramEnd{1, "the terminal's keyboard has closed"};
    return outcome.result;
}

class TerminalPrintJob : public PrintJob {
public:
    explicit TerminalPrintJob(const std::vector<PrintPage>& pages) : job_(pages, terminalWatch()) {}

    std::optional<PrintResult> waitFor(std::chrono::milliseconds patience) override {
        const std::optional<SpoolerOutcome> outcome = job_.waitFor(patience);
        // Without an outcome resultOf is not reached, so a noted signal throws only once the job
        // has ended.
        if (!outcome) return std::nullopt;
        return resultOf(*outcome);
    }
    PrintResult finish() override { return resultOf(job_.finish()); }

private:
    SpoolerJob job_;
};

}  // namespace

std::unique_ptr<PrintJob> TerminalPrinter::startJob(const std::vector<PrintPage>& pages) {
    return std::make_unique<TerminalPrintJob>(pages);
}

}  // namespace se
