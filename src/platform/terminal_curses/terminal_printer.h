#pragma once
// The printer of a run on the real terminal: the system's print spooler,
// watched as the terminal's wait for a key is, so that a termination signal
// or a closed terminal while it works ends it and then the run.
#include "platform/printer/printer.h"
#include "platform/terminal_curses/terminal_platform.h"

namespace se {

class TerminalPrinter : public Printer {
public:
    explicit TerminalPrinter(TerminalPlatform& terminal) : terminal_(terminal) {}
    // What whileSlow paints is shown at once.
    PrintResult printJob(const std::vector<PrintPage>& pages, const std::function<void()>& whileSlow) override;

private:
    TerminalPlatform& terminal_;
};

}  // namespace se
