/*
 * Makes an export in one pass: the hand-off file gives the participant number, the participants
 * file the names and counting, the clock the day, and these form the context in which the stored
 * events become text. Helpers report failure through quitOnError, and runExport turns that
 * FatalFailure into an outcome with status 1. Text and skipped lines are returned only when
 * complete, so a failure leaves no partial export.
 */
#include "shell/export_run.h"

#include <chrono>
#include <optional>
#include <utility>
#include <vector>

#include "export/agenda.h"
#include "export/calendar_day.h"
#include "export/csv_export.h"
#include "export/event_texts.h"
#include "export/export_selection.h"
#include "export/icalendar_export.h"
#include "platform/files/open_file.h"
#include "outcome/program_end.h"
#include "shell/drive_rule.h"
#include "shell/hand_off.h"
#include "shell/participant.h"
#include "store/record_reads.h"
#include "store/stored_events_reader.h"
#include "text/date_text.h"
#include "text/terminal_text.h"

namespace se {

namespace {

ExportText exportText(const std::vector<StoredEvent>& records, const ExportContext& context,
                      const ExportRequest& request) {
    // The agenda is bounded by days and ignores range; the other two kinds do the reverse.
    switch (request.kind) {
    case ExportKind::Icalendar: return exportIcalendar(records, context, request.range);
    case ExportKind::Csv: return exportCsv(records, context, request.range);
    case ExportKind::Agenda: return upcomingAgenda(records, context, request.days);
    }
    return {};
}

// The participant's records as one picture of the file, waited for while
// another program holds a lock in the way, up to ExportBusyPatience.
StoredEvents readForExport(Files& disk, const std::string& name, std::int16_t participantNo,
                           const std::function<void(const std::string&)>& waiting) {
    // Ten seconds of patience in steps of one second give ten tries. waiting is told after each
    // failed try, the tenth included, and then the run ends with the busy report.
    const auto steps = ExportBusyPatience / ExportBusyStep;
    for (auto step = decltype(steps){0}; step < steps; ++step) {
        if (std::optional<StoredEvents> read = tryReadStoredEvents(disk, name, participantNo, ExportBusyStep))
            return std::move(*read);
        if (waiting) waiting("waiting for " + name + ", which another program holds");
    }
    quitOnError(busyFileReport(name));
}

ExportOutcome exportHere(Files& disk, Clock& clock, const ExportRequest& request, std::int64_t stampSeconds,
                         const std::string& terminalCharacterSet,
                         const std::function<void(const std::string&)>& waiting) {
    const ProductFiles files = productFilesFor(driveLetterOf(disk.currentDirectory()));
    const HandOff handOff = readHandOffFile(disk, files.handOff);
    ParticipantRecord participant;
    {
        // The block ends the OpenFile before the events file is read, which may mean seconds of
        // waiting; only the copied record is needed after it.
        OpenFile participantFile;
        participant = readParticipantRecord(disk, files.participants, handOff.participantNo, participantFile);
    }
    const std::chrono::year_month_day today = clock.today();
    // Checked before the events file is read, so a bad date is reported without waiting for a
    // lock.
    if (!isCalendarDay(today)) quitOnError("The clock's date " + dateText(today) + " is no day of the calendar");

    ExportContext context;
    context.participantNo = handOff.participantNo;
    context.lastName = std::string(participant.lastName.view());
    context.firstName = std::string(participant.firstName.view());
    context.counting = participantCountingOf(participant.participantType, participant.preferredUnit);
    context.today = today;
    context.stampSeconds = stampSeconds;

    // Only the participant's first 50 active records, the events the form
    // loads, can be exported: the others are passed over undecoded, which
    // keeps the export of the largest file close to the cost of reading its
    // bytes.
    const StoredEvents stored = readForExport(disk, files.events, handOff.participantNo, waiting);
    ExportText text = exportText(stored.records, context, request);
    // These lines are added after those the exporter put in skipped, so reports on single events
    // come before the counts of events never loaded.
    for (std::string& line :
         unloadableEventLines(stored.pastTheFirst50, stored.pastTheLastRecord))
        text.skipped.push_back(std::move(line));

    ExportOutcome outcome;
    // Only the agenda is fitted to the terminal; the calendar and the table stay as made, whatever
    // the user's locale.
    outcome.out = request.kind == ExportKind::Agenda ? terminalText(text.text, terminalCharacterSet)
                                                     : std::move(text.text);
    for (const std::string& line : text.skipped) outcome.err += line + "\n";
    outcome.err = terminalText(outcome.err, terminalCharacterSet);
    return outcome;
}

}  // namespace

ExportOutcome runExport(Files& files, Clock& clock, const ExportRequest& request, std::int64_t stampSeconds,
                        const std::string& terminalCharacterSet,
                        const std::function<void(const std::string&)>& waiting) {
    try {
        return exportHere(files, clock, request, stampSeconds, terminalCharacterSet, waiting);
    } catch (const FatalFailure& failure) {
        // out stays empty here, so standard output gets nothing from a failed export and the
        // report goes to standard error alone.
        return ExportOutcome{1, {}, terminalText(failure.report + "\n", terminalCharacterSet)};
    }
}

}  // namespace se
