#include "print/print_job.h"

#include "shell/quit_on_error.h"

namespace se {

void sendPrintJob(ProgramState& state, const std::vector<std::string>& lines) {
    const PrintResult result = state.platform.printJob(lines);
    if (result.printed) return;
    quitOnError(state, "Printing failed: " + (result.failure.empty() ? std::string("the printer took no job")
                                                                      : result.failure));
}

}  // namespace se
