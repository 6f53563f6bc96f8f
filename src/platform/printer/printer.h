#pragma once
// The line printer: whole reports as print jobs.
#include <chrono>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace se {

// How a print job went: printed, with the printer's own name for the job
// (its request id, "desk-12"; empty when it gave none), or failed with the
// printer's own first line about why (empty when it said nothing). Both are
// the printer's text as it wrote it, without control characters.
struct PrintResult {
    bool printed = false;
    std::string failure;
    std::string requestId;

    static PrintResult taken(std::string requestId) { return {true, {}, std::move(requestId)}; }
    static PrintResult failed(std::string failure) { return {false, std::move(failure), {}}; }
};

// How long a print job may take before the program says that it is
// printing.
constexpr std::chrono::milliseconds SlowPrintAfter{1000};

// One page of a report: its lines of code-page-437 text, in order.
using PrintPage = std::vector<std::string>;

class Printer {
public:
    virtual ~Printer() = default;
    // One whole report as one print job, page after page; every page has
    // the report's page length in lines. The printer ends each line with
    // CR LF and each page with a form feed, so that one page of the report
    // is one sheet. A report hands its job over only once it is complete,
    // so a cancelled report never starts one. When the printer has worked
    // on the job for SlowPrintAfter and not finished, whileSlow is called
    // once (an empty one is not): it paints into the screen's cells, which
    // the printer's terminal then shows while the printer works on. The
    // printer paints nothing of its own.
    virtual PrintResult printJob(const std::vector<PrintPage>& pages, const std::function<void()>& whileSlow) = 0;
};

}  // namespace se
