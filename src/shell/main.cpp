// special-events: the Special Event manager on the terminal. The product's
// menu program starts it in the product's directory, without arguments, and
// it reads no environment of its own. --help and --version, and the exports,
// are answered before the terminal is looked at: they need none.
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "platform/headless_platform.h"
#include "platform/posix_files.h"
#include "platform/terminal_platform.h"
#include "shell/command_line.h"
#include "shell/export_run.h"
#include "shell/program.h"

namespace {

void report(const std::string& line) {
    if (!line.empty()) std::fprintf(stderr, "%s\n", line.c_str());
}

// The export goes to standard output whole, then the lines about events
// left out to standard error.
int exportToStandardOutput(const se::ExportRequest& request) {
    se::HeadlessPlatform platform;
    const se::ExportOutcome outcome = se::runExport(platform, request, static_cast<std::int64_t>(std::time(nullptr)));
    const bool written = std::fwrite(outcome.out.data(), 1, outcome.out.size(), stdout) == outcome.out.size() &&
                         std::fflush(stdout) == 0;
    const int writeError = errno;
    std::fputs(outcome.err.c_str(), stderr);
    if (!written) {
        report("Cannot write to standard output: " + se::posix::reasonOf(writeError));
        return 1;
    }
    return outcome.status;
}

}  // namespace

int main(int argc, char** argv) {
    const se::CommandLineAnswer answer = se::answerCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (answer.exportRequest) return exportToStandardOutput(*answer.exportRequest);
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
