// special-events: the Special Event manager on the terminal. The product's
// menu program starts it in the product's directory, without arguments, and
// it reads no environment of its own. --help and --version and the exports
// are answered before the terminal is looked at: they need none. The
// calendar sync and the import are made by the companion program,
// special-events-helper, which this program becomes for them
// (companion_runs.h): this one links only the terminal library and the C++
// runtime, not the network and calendar libraries.
//
// Every line for standard error is terminal text: written in the character
// set of the user's locale, with no control character in it, whatever a
// stored name or a reason holds.
#include <unistd.h>

#include <cstdint>
#include <ctime>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock_posix/posix_clock.h"
#include "outcome/program_end.h"
#include "platform/files_posix/posix_files.h"
#include "platform/terminal_curses/terminal_platform.h"
#include "platform/terminal_curses/terminal_printer.h"
#include "shell/command_line.h"
#include "shell/companion_program.h"
#include "shell/companion_runs.h"
#include "shell/export_run.h"
#include "shell/program.h"
#include "shell/progress_line.h"
#include "shell/run_answer.h"
#include "text/terminal_text.h"

namespace {

// A progress line on standard error, at a terminal, while the events file
// is busy.
int exportToStandardOutput(const se::ExportRequest& request, const std::string& characterSet) {
    se::PosixFiles files;
    se::SystemClock clock;
    se::ProgressLine progress(::isatty(STDERR_FILENO) != 0, characterSet);
    bool said = false;
    const auto waiting = [&progress, &said](const std::string& text) {
        if (!said) progress.say(text);
        said = true;
        progress.tick();
    };
    const se::ExportOutcome outcome = se::runExport(files, clock, request, static_cast<std::int64_t>(std::time(nullptr)),
                                                    characterSet, waiting);
    progress.clear();
    return se::answerWithoutTheForm(outcome.out, outcome.err, outcome.status, characterSet);
}

// The run handed to the companion program, which this process becomes;
// back here only when it cannot be run.
int runInCompanion(std::string_view option, char* const* arguments, const std::string& characterSet) {
    const std::optional<std::string> self = se::ownProgramFile();
    const std::string program = self ? se::companionProgramFor(*self) : std::string(se::CompanionProgramName);
    const std::string reason =
        self ? se::replaceByCompanion(program, arguments) : "the program cannot find its own file";
    se::reportLine("special-events: cannot run " + program + " for " + std::string(option) + ": " + reason,
                   characterSet);
    return 1;
}

// The form at the terminal: standard input and output must be one.
int runTheForm(const std::string& characterSet) {
    if (!::isatty(STDIN_FILENO)) {
        se::reportLine("special-events: standard input is not a terminal", characterSet);
        return 2;
    }
    // The form drawn into a file or a pipe would be lost, and the keys
    // typed at the terminal would act blind.
    if (!::isatty(STDOUT_FILENO)) {
        se::reportLine("special-events: standard output is not a terminal", characterSet);
        return 2;
    }

    std::optional<se::TerminalPlatform> terminal;
    try {
        terminal.emplace();
    } catch (const std::exception& failure) {
        se::reportLine(std::string("special-events: ") + failure.what(), characterSet);
        return 2;
    }

    se::PosixFiles files;
    se::SystemClock clock;
    se::TerminalPrinter printer;
    se::ProgramOutcome outcome;
    try {
        outcome = se::runProgram(se::Machine{*terminal, files, clock, printer});
    } catch (const se::ProgramEnd& end) {
        outcome = se::ProgramOutcome{end.status, end.report};
    } catch (const std::exception& failure) {
        outcome = se::ProgramOutcome{1, std::string("special-events: ") + failure.what()};
    } catch (...) {
        outcome = se::ProgramOutcome{1, "special-events: unexpected failure"};
    }
    // The report goes to the user's own screen, after the terminal is back.
    terminal->restoreTerminal();
    se::reportLine(outcome.report, characterSet);
    terminal->passOnEndingSignal();
    return outcome.status;
}

}  // namespace

int main(int argc, char** argv) {
    // Read before the terminal is set up, which may take a plain C locale
    // as UTF-8 for the screen: standard error gets the user's own set.
    const std::string characterSet = se::userCharacterSet();
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const se::CommandLineAnswer answer = se::answerCommandLine(arguments);
    if (answer.runForm && !answer.exportRequest && !answer.syncRequest && !answer.importRequest &&
        !answer.resultsRequest)
        return runTheForm(characterSet);
    // Handed over before this program changes anything the companion
    // inherits.
    if (const std::optional<std::string_view> option = se::companionOptionOf(answer, arguments))
        return runInCompanion(*option, argv + 1, characterSet);
    // The runs without the form write to standard output, which may be a
    // pipe that closes early.
    se::ignoreBrokenPipes();
    if (answer.exportRequest) return exportToStandardOutput(*answer.exportRequest, characterSet);
    return se::answerWithoutTheForm(answer.out, se::terminalText(answer.err, characterSet), answer.status,
                                    characterSet);
}
