#pragma once
// The printer of a run on the real terminal: the system's print spooler,
// watched as the terminal's wait for a key is, so that a termination signal
// or a closed terminal while it works ends it and then the run.
#include "platform/printer/printer.h"

namespace se {

class TerminalPrinter : public Printer {
public:
    std::unique_ptr<PrintJob> startJob(const std::vector<PrintPage>& pages) override;
};

}  // namespace se
