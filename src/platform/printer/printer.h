#pragma once
// The line printer: whole reports as print jobs, which the printer works on
// while their owner waits for them and paints what the screen says meanwhile.
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "outcome/result.h"

namespace se {

// A job the printer took: the printer's own name for it (its request id,
// "desk-12"; empty when it gave none), as it wrote it, without control
// characters.
struct PrintedJob {
    std::string requestId;
};

// How a print job went: printed, or failed with the printer's own first
// line about why as the reason (empty when it said nothing), without control
// characters.
using PrintResult = Result<PrintedJob>;

// How long a print job may take before the program says that it is
// printing.
constexpr std::chrono::milliseconds SlowPrintAfter{1000};

// One page of a report: its lines of code-page-437 text, in order.
using PrintPage = std::vector<std::string>;

// A job the printer has started. It works on it only while its owner waits;
// a job that goes before it has ended is ended with it, unprinted.
class PrintJob {
public:
    virtual ~PrintJob() = default;
    // Waits up to patience for the job to end: how it went, or nothing while
    // the printer still works on it. Once it has ended, how it went at once.
    virtual std::optional<PrintResult> waitFor(std::chrono::milliseconds patience) = 0;
    // Waits for the job to end: how it went.
    virtual PrintResult finish() = 0;
};

class Printer {
public:
    virtual ~Printer() = default;
    // Starts one whole report as one print job, page after page; every page
    // has the report's page length in lines. The printer ends each line with
    // CR LF and each page with a form feed, so that one page of the report
    // is one sheet. A report hands its job over only once it is complete,
    // so a cancelled report never starts one. The printer paints nothing:
    // what the screen shows while it works is its owner's to paint.
    virtual std::unique_ptr<PrintJob> startJob(const std::vector<PrintPage>& pages) = 0;
};

}  // namespace se
