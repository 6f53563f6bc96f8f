// special-events: the Special Event manager on the terminal. The product's
// menu program starts it in the product's directory, without arguments, and
// it reads no environment of its own. --help and --version, the exports, the
// calendar sync and the import are answered before the terminal is looked
// at: they need none.
//
// Every line for standard error is terminal text: written in the character
// set of the user's locale, with no control character in it, whatever a
// stored name or a reason holds.
#include <langinfo.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/posix_clock.h"
#include "platform/program_end.h"
#include "platform/posix_files.h"
#include "platform/terminal_platform.h"
#include "platform/terminal_printer.h"
#include "shell/command_line.h"
#include "shell/export_run.h"
#include "shell/password_prompt.h"
#include "shell/program.h"
#include "shell/progress_line.h"
#include "shell/sync_run.h"
#include "sync/curl_http_client.h"
#include "text/terminal_text.h"

namespace {

// The character set of the user's locale for characters, as the environment
// sets it (LC_ALL, LC_CTYPE, LANG): "ANSI_X3.4-1968" in the C locale.
std::string userCharacterSet() {
    std::setlocale(LC_CTYPE, "");
    return ::nl_langinfo(CODESET);
}

// A line for standard error, as terminal text.
void report(const std::string& line, const std::string& characterSet) {
    if (line.empty()) return;
    const std::string text = se::terminalText(line + "\n", characterSet);
    std::fwrite(text.data(), 1, text.size(), stderr);
}

// A run that answers without the form writes to a pipe as to a file: a
// reader that has gone is a failed write, reported, not a silent end by
// SIGPIPE.
void ignoreBrokenPipes() { std::signal(SIGPIPE, SIG_IGN); }

// The answer of a run without the form: out to standard output whole, then
// err (terminal text already) to standard error, then the report of a write
// to standard output that failed, which makes the status 1.
int answerWithoutTheForm(const std::string& out, const std::string& err, int status, const std::string& characterSet) {
    const bool written = std::fwrite(out.data(), 1, out.size(), stdout) == out.size() && std::fflush(stdout) == 0;
    const int writeError = errno;
    std::fwrite(err.data(), 1, err.size(), stderr);
    if (!written) {
        report("Cannot write to standard output: " + se::posix::reasonOf(writeError), characterSet);
        return 1;
    }
    return status;
}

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
    return answerWithoutTheForm(outcome.out, outcome.err, outcome.status, characterSet);
}

// The sync on the network through libcurl: the password from ~/.netrc, or
// asked on the terminal when there is one; a progress line on standard
// error when it takes longer than a second there.
int syncWithTheCalendar(const se::SyncRequest& request, const std::string& characterSet) {
    se::PosixFiles files;
    se::SystemClock clock;
    se::ProgressLine progress(::isatty(STDERR_FILENO) != 0, characterSet);
    se::SyncConnection connection;
    connection.makeClient = [&](const std::string& user, const std::string& calendarUrl) {
        se::CurlClientSettings settings;
        settings.user = user;
        settings.askPassword = [&progress, user, calendarUrl]() {
            progress.clear();
            return se::askPasswordOnTerminal(user, calendarUrl);
        };
        settings.waiting = [&progress] { progress.tick(); };
        return std::make_unique<se::CurlHttpClient>(settings);
    };
    connection.progress = [&progress](const std::string& text) { progress.say(text); };
    const se::CalendarRunOutcome outcome =
        se::runSync(files, clock, request, static_cast<std::int64_t>(std::time(nullptr)), connection, characterSet);
    progress.clear();
    return answerWithoutTheForm(outcome.out, outcome.err, outcome.status, characterSet);
}

int importCalendar(const std::string& file, const std::string& characterSet) {
    se::PosixFiles files;
    se::SystemClock clock;
    const se::CalendarRunOutcome outcome = se::runImport(files, clock, file, characterSet);
    return answerWithoutTheForm(outcome.out, outcome.err, outcome.status, characterSet);
}

// The form at the terminal: standard input and output must be one.
int runTheForm(const std::string& characterSet) {
    if (!::isatty(STDIN_FILENO)) {
        report("special-events: standard input is not a terminal", characterSet);
        return 2;
    }
    // The form drawn into a file or a pipe would be lost, and the keys
    // typed at the terminal would act blind.
    if (!::isatty(STDOUT_FILENO)) {
        report("special-events: standard output is not a terminal", characterSet);
        return 2;
    }

    std::optional<se::TerminalPlatform> terminal;
    try {
        terminal.emplace();
    } catch (const std::exception& failure) {
        report(std::string("special-events: ") + failure.what(), characterSet);
        return 2;
    }

    se::PosixFiles files;
    se::SystemClock clock;
    se::TerminalPrinter printer(*terminal);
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
    report(outcome.report, characterSet);
    terminal->passOnEndingSignal();
    return outcome.status;
}

}  // namespace

int main(int argc, char** argv) {
    // Read before the terminal is set up, which may take a plain C locale
    // as UTF-8 for the screen: standard error gets the user's own set.
    const std::string characterSet = userCharacterSet();
    const se::CommandLineAnswer answer = se::answerCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (answer.runForm && !answer.exportRequest && !answer.syncRequest && !answer.importFile)
        return runTheForm(characterSet);
    // The runs without the form write to standard output, which may be a
    // pipe that closes early.
    ignoreBrokenPipes();
    if (answer.exportRequest) return exportToStandardOutput(*answer.exportRequest, characterSet);
    if (answer.syncRequest) return syncWithTheCalendar(*answer.syncRequest, characterSet);
    if (answer.importFile) return importCalendar(*answer.importFile, characterSet);
    return answerWithoutTheForm(answer.out, se::terminalText(answer.err, characterSet), answer.status, characterSet);
}
