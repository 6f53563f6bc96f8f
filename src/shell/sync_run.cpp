/*
 * Runs the calendar sync and the calendar import around the code that does the work. Both find the
 * product and today's date, fill a setup from them, pass it on with a report, and turn that report
 * into output, error lines and a status. A fatal failure is caught in the run itself, so the notes
 * gathered before it are still shown. Marking the change comes after the work, and the conversion
 * to terminal text comes last.
 */
#include "shell/sync_run.h"

#include <optional>

#include "export/calendar_day.h"
#include "outcome/program_end.h"
#include "shell/product_run.h"
#include "sync/calendar_import.h"
#include "sync/dav_address.h"
#include "sync/dav_settings.h"
#include "sync/sync_state.h"
#include "text/date_text.h"
#include "text/terminal_text.h"

namespace se {

namespace {

// The settings are a few lines; a larger file is none.
constexpr std::size_t MaxSettingsBytes = 64 * 1024;

// What the sync and the import find before they work: the product, and today.
struct CalendarRun : ProductRun {
    std::chrono::year_month_day today;
};

CalendarRun findCalendarRun(Files& disk, Clock& clock) {
    // The members are initialised from left to right, so a product that cannot be found is
    // reported before the clock is asked.
    CalendarRun run{findProduct(disk), clock.today()};
    if (!isCalendarDay(run.today)) quitOnError("The clock's date " + dateText(run.today) + " is no day of the calendar");
    return run;
}

// Returns only usable settings: a file that cannot be read, or settings that davSettingsOf refuses
// for this participant, end the run with the reason.
DavSettings readSettings(Files& disk, const ProductRun& run) {
    const std::string& name = run.files.syncSettings;
    const Result<std::string> text = disk.readTextFile(name, MaxSettingsBytes);
    if (!text) quitOnError("Cannot read the sync settings " + name + ": " + text.reason());
    const Result<DavSettings> settings = davSettingsOf(*text, run.handOff.participantNo, name);
    if (!settings) quitOnError(settings.reason());
    return *settings;
}

// Each line gets its own line end, so the texts can be joined as they are; no lines give an empty
// text.
std::string linesOf(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

// The menu program learns of events the run added or changed, as it does
// of a form's saves.
void noteChange(Files& disk, const ProductRun& run, CalendarRunOutcome& outcome, std::string& err) {
    // markChange gives back a text only when it fails. The saved events stay saved, but the status
    // becomes 1 even if the run itself went well.
    if (const std::optional<std::string> failure = markChange(disk, run)) {
        err += *failure + "\n";
        outcome.status = 1;
    }
}

}  // namespace

CalendarRunOutcome runSync(Files& disk, Clock& clock, const SyncRequest& request, std::int64_t stampSeconds,
                           const SyncConnection& connection, const std::string& terminalCharacterSet) {
    CalendarRunOutcome outcome;
    // The report and the run live outside the try block, so that both can be used after a fatal
    // failure.
    SyncReport report;
    std::optional<CalendarRun> run;
    std::string failure;
    try {
        run = findCalendarRun(disk, clock);
        const DavSettings settings = readSettings(disk, *run);
        // The url is checked before the client is made, so an unusable one ends the run before the
        // sync starts, with the participant and the settings file named.
        const Result<CalendarAddress> calendar = calendarAddressOf(settings.url);
        if (!calendar)
            quitOnError("The url of [participant " + std::to_string(run->handOff.participantNo) + "] in " +
                        run->files.syncSettings + " cannot be used: " + calendar.reason());

        SyncSetup setup;
        setup.context.participantNo = run->handOff.participantNo;
        setup.context.lastName = std::string(run->participant.lastName.view());
        setup.context.firstName = std::string(run->participant.firstName.view());
        setup.context.counting =
            participantCountingOf(run->participant.participantType, run->participant.preferredUnit);
        setup.context.today = run->today;
        setup.context.stampSeconds = stampSeconds;
        setup.eventsFileName = run->files.events;
        // The state file's name is built from the events file's name and the participant number,
        // so participants who share an events file are told apart.
        setup.stateFileName = syncStateFileName(run->files.events, run->handOff.participantNo);
        setup.calendar = *calendar;
        setup.user = settings.user;
        // The client gets the url of the parsed address, not the text of the settings, and lives
        // until the sync has returned.
        const std::unique_ptr<HttpClient> client = connection.makeClient(settings.user, calendar->url);
        runCalendarSync(disk, *client, setup, report, connection.progress);
    } catch (const FatalFailure& fatal) {
        failure = fatal.report;
    }

    // Notes go to standard error whether verbose is set or not; the lines for single events are
    // shown only on request.
    std::string err = linesOf(report.notes);
    if (request.verbose) outcome.out = linesOf(report.eventLines);
    if (failure.empty()) outcome.out += syncSummaryLine(report) + "\n";
    else err += failure + "\n";
    // A sync can reach its end and print its summary and still give 1, when entries were left
    // unread or the report says it is unfinished.
    outcome.status = failure.empty() && !report.entriesUnread && !report.unfinished ? 0 : 1;
    // Asked even after a failure, since events may have been saved before it. It has to come
    // before the conversion below, because it may add a line to err.
    if (report.eventsSaved && run) noteChange(disk, *run, outcome, err);
    outcome.out = terminalText(outcome.out, terminalCharacterSet);
    outcome.err = terminalText(err, terminalCharacterSet);
    return outcome;
}

CalendarRunOutcome runImport(Files& disk, Clock& clock, const ImportRequest& request,
                             const std::string& terminalCharacterSet) {
    CalendarRunOutcome outcome;
    ImportReport report;
    std::optional<CalendarRun> run;
    std::string failure;
    try {
        run = findCalendarRun(disk, clock);
        ImportSetup setup;
        setup.participantNo = run->handOff.participantNo;
        // Goes through participantCountingOf so that the stored byte is read by the shared rule:
        // 'm' gives miles, any other byte kilometres.
        setup.preferredUnit =
            participantCountingOf(run->participant.participantType, run->participant.preferredUnit).preferredUnit;
        setup.eventsFileName = run->files.events;
        setup.calendarFile = request.file;
        setup.today = run->today;
        // Unlike in the sync, verbose is passed to the import, and the lines it reports are all
        // shown below.
        setup.verbose = request.verbose;
        runCalendarImport(disk, setup, report);
    } catch (const FatalFailure& fatal) {
        failure = fatal.report;
    }
    std::string err = linesOf(report.notes);
    outcome.out = linesOf(report.lines);
    if (failure.empty()) outcome.out += importSummaryLine(report) + "\n";
    else err += failure + "\n";
    // Notes alone do not make an import fail: only a fatal failure, or a change that cannot be
    // marked, gives 1.
    outcome.status = failure.empty() ? 0 : 1;
    if (report.eventsSaved && run) noteChange(disk, *run, outcome, err);
    outcome.out = terminalText(outcome.out, terminalCharacterSet);
    outcome.err = terminalText(err, terminalCharacterSet);
    return outcome;
}

}  // namespace se
