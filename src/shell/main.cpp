// special-events: the Special Event manager on the terminal. The product's
// menu program starts it in the product's directory, without arguments, and
// it reads no environment of its own. --help and --version are answered
// before the terminal is looked at.
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "platform/terminal_platform.h"
#include "shell/command_line.h"
#include "shell/program.h"

namespace {

void report(const std::string& line) {
    if (!line.empty()) std::fprintf(stderr, "%s\n", line.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    const se::CommandLineAnswer answer = se::answerCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!answer.runForm) {
        std::fputs(answer.out.c_str(), stdout);
        std::fputs(answer.err.c_str(), stderr);
        return answer.status;
    }

    if (!::isatty(STDIN_FILENO)) {
        std::fprintf(stderr, "special-events: standard input is not a terminal\n");
        return 2;
    }
    // The form drawn into a file or a pipe would be lost, and the keys
    // typed at the terminal would act blind.
    if (!::isatty(STDOUT_FILENO)) {
        std::fprintf(stderr, "special-events: standard output is not a terminal\n");
        return 2;
    }

    std::optional<se::TerminalPlatform> platform;
    try {
        platform.emplace();
    } catch (const std::exception& failure) {
        report(std::string("special-events: ") + failure.what());
        return 2;
    }

    se::ProgramOutcome outcome;
    try {
        outcome = se::runProgram(*platform);
    } catch (const se::ProgramEnd& end) {
        outcome = se::ProgramOutcome{end.status, end.report};
    } catch (const std::exception& failure) {
        outcome = se::ProgramOutcome{1, std::string("special-events: ") + failure.what()};
    } catch (...) {
        outcome = se::ProgramOutcome{1, "special-events: unexpected failure"};
    }
    // The report goes to the user's own screen, after the terminal is back.
    platform->restoreTerminal();
    report(outcome.report);
    platform->passOnEndingSignal();
    return outcome.status;
}
