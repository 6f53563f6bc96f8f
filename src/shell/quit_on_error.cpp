#include "shell/quit_on_error.h"

#include <string>

namespace se {

[[noreturn]] void quitOnError(ProgramState& state, std::string_view report) {
    Platform& p = state.platform;
    p.placeCursor(10, 25);
    // One line: what fits from column 25 to the end of the row.
    std::string line(report.substr(0, std::min<std::size_t>(report.size(), 80 - 24)));
    p.printText(line);
    p.endProgram(1, std::string(report));
}

}  // namespace se
