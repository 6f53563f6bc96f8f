// special-events-helper: the runs of special-events that need the network
// and calendar libraries (companion_runs.h), in a program of their own so
// that the form's program links none of them. special-events, which has
// answered the command line already, becomes this program with the same
// arguments, standard streams and terminal: its exit status and its lines
// are the run's. Run by hand, it answers the same command line, and refuses
// a run that is special-events' own.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/clock_posix/posix_clock.h"
#include "platform/files_posix/posix_files.h"
#include "shell/command_line.h"
#include "shell/companion_runs.h"
#include "shell/password_prompt.h"
#include "shell/progress_line.h"
#include "shell/results_run.h"
#include "shell/run_answer.h"
#include "shell/sync_run.h"
#include "sync/curl_http_client.h"
#include "sync/dav_settings.h"
#include "text/terminal_text.h"

namespace {

// A warning on standard error when others may read the ~/.netrc libcurl
// takes the password from (in the folder HOME names, as libcurl finds it).
void warnOfAnOpenNetrc(const std::string& characterSet) {
    const char* home = std::getenv("HOME");
    if (home == nullptr || *home == '\0') return;
    const std::string path = std::string(home) + "/.netrc";
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return;
    if (const std::optional<std::string> warning = se::netrcWarningOf(path, info.st_mode))
        se::reportLine(*warning, characterSet);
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
        warnOfAnOpenNetrc(characterSet);
        se::CurlClientSettings settings;
        settings.user = user;
        settings.askPassword = [&progress, user, calendarUrl, &characterSet]() {
            progress.clear();
            return se::askPasswordOnTerminal(user, calendarUrl, characterSet);
        };
        settings.waiting = [&progress](std::size_t received) { progress.answerWaited(received); };
        return std::make_unique<se::CurlHttpClient>(settings);
    };
    connection.progress = [&progress](const std::string& text) { progress.say(text); };
    const se::CalendarRunOutcome outcome =
        se::runSync(files, clock, request, static_cast<std::int64_t>(std::time(nullptr)), connection, characterSet);
    progress.clear();
    return se::answerWithoutTheForm(outcome.out, outcome.err, outcome.status, characterSet);
}

int importCalendar(const se::ImportRequest& request, const std::string& characterSet) {
    se::PosixFiles files;
    se::SystemClock clock;
    const se::CalendarRunOutcome outcome = se::runImport(files, clock, request, characterSet);
    return se::answerWithoutTheForm(outcome.out, outcome.err, outcome.status, characterSet);
}

// Actual times from activity files; a progress line on standard error when
// reading takes longer than a second there.
int fillResults(const se::ResultsRequest& request, const std::string& characterSet) {
    se::PosixFiles files;
    se::ProgressLine progress(::isatty(STDERR_FILENO) != 0, characterSet);
    const se::ResultsOutcome outcome =
        se::runResults(files, request, [&progress](const std::string& text) { progress.say(text); }, characterSet);
    progress.clear();
    return se::answerWithoutTheForm(outcome.out, outcome.err, outcome.status, characterSet);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string characterSet = se::userCharacterSet();
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const se::CommandLineAnswer answer = se::answerCommandLine(arguments);
    // Standard output may be a pipe that closes early.
    se::ignoreBrokenPipes();
    if (se::companionOptionOf(answer, arguments)) {
        if (answer.syncRequest) return syncWithTheCalendar(*answer.syncRequest, characterSet);
        if (answer.importRequest) return importCalendar(*answer.importRequest, characterSet);
        if (answer.resultsRequest) return fillResults(*answer.resultsRequest, characterSet);
    }
    if (!se::isRun(answer) && !answer.runForm)
        return se::answerWithoutTheForm(answer.out, se::terminalText(answer.err, characterSet), answer.status,
                                        characterSet);
    se::reportLine("special-events-helper: makes only the runs of " + se::companionOptionList() +
                       " for special-events; run special-events for the rest",
                   characterSet);
    return 2;
}
