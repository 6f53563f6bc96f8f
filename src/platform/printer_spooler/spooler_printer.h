#pragma once
// The line printer on this machine: the system's print spooler, reached
// through its "lp" command.
#include <poll.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/printer/printer.h"

namespace se {

// How long lp may take over a job before it is ended and the job has failed.
constexpr std::chrono::milliseconds SpoolerDeadline{30000};

// What the wait for lp watches besides lp: the run's own reasons to stop.
struct SpoolerWatch {
    std::chrono::milliseconds deadline = SpoolerDeadline;
    // Waits as poll(2) does. The terminal lets its termination signals in
    // during this wait only, so that one of them ends it. Empty: poll(2).
    std::function<int(pollfd*, nfds_t, int)> wait;
    // True once a termination signal has come (checked after every wait).
    std::function<bool()> runEnding;
    // The terminal's input, or -1: its hang-up ends the wait too.
    int terminal = -1;
};

// How the hand-over ended.
enum class SpoolerEnd {
    Finished,        // lp ended, or was ended at the deadline: the result says how the job went
    RunEnding,       // a termination signal came: lp was ended before it finished
    TerminalClosed,  // the terminal hung up: lp was ended before it finished
};

struct SpoolerOutcome {
    PrintResult result = Failure{};
    SpoolerEnd end = SpoolerEnd::Finished;
};

// The options that make the spooler's text filter print each page of the
// job on one sheet, A4 or Letter, as the lines are: the job is plain text
// (never typed by its first bytes), the filter adds no margins and wraps no
// line, 10 characters an inch, and the lines an inch that give a sheet
// room for more than linesPerPage lines, so that the form feed at the end
// of a page, and not the sheet's end, breaks it.
std::vector<std::string> spoolerOptions(int linesPerPage);

// The request id in what lp wrote on its standard output: the first word
// that is a destination's name, a dash and the job's number, as lp gives it
// in every language ("request id is desk-12 (1 file(s))", "Anfrage-ID ist
// desk-12 (1 Datei(en))"), without control characters. Empty when there is
// none.
std::string spoolerRequestId(std::string_view output);

// A job handed to the spooler: runs "lp" with
// spoolerOptions for the longest page, found on PATH and started without a
// shell in a session and process group of its own (so it has no terminal to
// read from or draw on, and nothing it starts outlives the job), and writes
// the job to its standard input as UTF-8, each line ended by CR LF and each
// page by a form feed. The spooler picks the destination itself (its
// default printer, or what the user set for lp). What lp writes goes
// nowhere near the screen; the request id it gives a job it took, and its
// first error line, are kept, without control characters.
//
// The job has failed when lp cannot be started, the job cannot be written to
// it, it ends with a status other than 0, or it has not ended by the
// deadline (it is then ended: SIGTERM to its group, SIGKILL after a grace).
// A termination signal or a hang-up of the terminal, as the watch sees them,
// ends lp's group at once. Once lp has ended, whatever it left running in
// its group is ended too, and the wait does not go on for output that such
// a leftover holds open.
//
// lp is started when the job is made, and the job is exchanged with it only
// while its owner waits, so that the owner can paint between two waits. A
// job that goes before lp has ended ends lp's group first (SIGTERM, SIGKILL
// after a grace).
class SpoolerJob {
public:
    explicit SpoolerJob(const std::vector<PrintPage>& pages, const SpoolerWatch& watch = {});
    ~SpoolerJob();
    SpoolerJob(const SpoolerJob&) = delete;
    SpoolerJob& operator=(const SpoolerJob&) = delete;

    // Waits up to patience for the job to end: how it ended, or nothing
    // while lp still works on it.
    std::optional<SpoolerOutcome> waitFor(std::chrono::milliseconds patience);
    // Waits for the job to end, by the deadline at the latest.
    SpoolerOutcome finish();

private:
    struct Exchange;
    std::unique_ptr<Exchange> exchange_;
};

// The job handed over and waited for to its end.
SpoolerOutcome printThroughSpooler(const std::vector<PrintPage>& pages, const SpoolerWatch& watch = {});

}  // namespace se
