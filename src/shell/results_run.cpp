/*
 * Fills the actual times of stored events from activity files and reports the result as two texts
 * and a status. runResults finds the product and hands over to fillEvents, which reads the files,
 * loads the events, matches the two and writes each filled event back through ResultsStore. Both
 * work on one ResultsReport, passed by reference, so what was gathered before a fatal failure is
 * still reported. The events must be loaded before any is written, and the change is marked for
 * the menu program only after the writes.
 */
#include "shell/results_run.h"

#include <optional>

#include "activity/activity_files.h"
#include "activity/activity_matching.h"
#include "activity/activity_reading.h"
#include "arith/computations.h"
#include "arith/field_checks.h"
#include "export/event_texts.h"
#include "outcome/program_end.h"
#include "shell/product_run.h"
#include "shell/results_store.h"
#include "text/date_text.h"
#include "text/number_text.h"
#include "text/terminal_text.h"

namespace se {

namespace {

// A message of the save's checks without the blanks that centre it.
std::string trimmedMessage(std::string_view message) {
    const auto first = message.find_first_not_of(' ');
    // A message of blanks alone ends here: substr with npos as its start would throw.
    if (first == std::string_view::npos) return {};
    return std::string(message.substr(first, message.find_last_not_of(' ') - first + 1));
}

// "Harbour 10K 09-12-2026"; a blank name (which a save refuses) as "(no name)".
std::string eventNameText(const EventRecord& event) {
    const std::string name = utf8OfStoredText(event.eventName.view());
    return (name.find_first_not_of(' ') == std::string::npos ? "(no name)" : name) + " " + storedDateText(event);
}

// Hours are not padded or limited, minutes and seconds take two digits: 3725 seconds give 3725 /
// 3600 = 1, 62 % 60 = 2 and 3725 % 60 = 5, so "1:02:05".
std::string elapsedText(std::int64_t seconds) {
    return std::to_string(seconds / 3600) + ":" + twoDigitText(static_cast<long>(seconds / 60 % 60)) + ":" +
           twoDigitText(static_cast<long>(seconds % 60));
}

// Only a count of exactly 1 takes the singular, so zero reads "0 files".
std::string counted(std::size_t count, const std::string& one, const std::string& many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// "race.fit (09-13-2026, 0:25:00, 5.02 km, running)".
std::string activityText(const Activity& activity, DistanceUnit unit) {
    std::string text = activity.source + " (" + dateText(activity.day) + ", " + elapsedText(elapsedWholeSeconds(activity));
    if (activity.distanceMetres) text += ", " + distanceText(*activity.distanceMetres, unit);
    return text + ", " + sportText(activity.sport) + ")";
}

// The event with the activity's time (and distance, when it had none), as a
// save of the form computes it; nothing when the save's checks refuse it.
struct FilledEvent {
    EventRecord event;
    // When set, the reason without its centring blanks; fillEvents then reports it and does not
    // write the event.
    std::optional<std::string> refusal;
};

// Works on its own copy of the event, so the caller's loaded record stays as it was for messages.
// The given values go in first, then the checks run, then the computations on the checked copy;
// only chosen results come back into the event.
FilledEvent filledEvent(EventRecord event, const Activity& activity, const ActivityMatch& match,
                        const ParticipantCounting& counting) {
    const std::int64_t seconds = elapsedWholeSeconds(activity);
    event.actualHours = static_cast<std::int32_t>(seconds / 3600);
    event.actualMinutes = static_cast<std::int32_t>(seconds / 60 % 60);
    event.actualSeconds = static_cast<std::int32_t>(seconds % 60);
    // Both conditions count: the match may allow a distance that the activity does not hold, and
    // then the stored distance and unit go on to the checks unchanged.
    if (match.takesDistance && activity.distanceMetres) {
        event.distance = static_cast<float>(distanceIn(*activity.distanceMetres, counting.preferredUnit));
        event.distanceUnit = storedUnitOf(counting.preferredUnit);
    }
    const CheckedEvent checked = runFieldChecks(event);
    if (checked.refusal) return FilledEvent{event, trimmedMessage(checked.refusal->message)};
    // A distance given is a change to what the goal is worked out from, as
    // when it is typed into the form.
    const PaceBasis basis = paceBasisOf(counting);
    // The goal is computed first because computeActual works on its result, so the percent of goal
    // rests on the goal as it stands with a newly given distance.
    const EventRecord computed = computeActual(computeGoal(checked.event, basis, match.takesDistance), basis);
    // Only what the activity gives and what is worked out from it is
    // written: a stored distance of hundredths, which the save's check
    // would round, or a unit in lower case, stays as it is.
    if (match.takesDistance) {
        event.distance = computed.distance;
        event.distanceUnit = computed.distanceUnit;
        event.goalHours = computed.goalHours;
        event.goalMinutes = computed.goalMinutes;
        event.goalSeconds = computed.goalSeconds;
        event.goalPace = computed.goalPace;
    }
    event.actualPace = computed.actualPace;
    event.percentOfGoal = computed.percentOfGoal;
    return FilledEvent{event, std::nullopt};
}

// What fillEvents has done so far. It is filled step by step rather than returned, because a
// FatalFailure leaves fillEvents without a return value.
struct ResultsReport {
    std::string out;
    std::string err;
    std::size_t filled = 0;
    std::size_t unmatched = 0;
    std::size_t filesNotRead = 0;
    // Set with the first record written and never cleared, so a later failure still leads to the
    // change being marked.
    bool eventsSaved = false;
};

void fillEvents(Files& disk, const ProductRun& run, const ResultsRequest& request,
                const std::function<void(const std::string&)>& progress, ResultsReport& report) {
    const FoundActivityFiles found = findActivityFiles(request.paths);
    // Paths that cannot be searched count as files not read, and so make the status 1 even when
    // all files found are read.
    for (const std::string& line : found.unreadable) report.err += line + "\n";
    report.filesNotRead += found.unreadable.size();

    std::vector<Activity> activities;
    std::vector<std::string> withoutActivity;  // read, but holding none (a course, a watch's settings)
    for (std::size_t i = 0; i < found.files.size(); ++i) {
        progress("reading " + std::to_string(i + 1) + " of " + counted(found.files.size(), "file", "files"));
        ActivityFileReading reading = readActivityFile(found.files[i]);
        // One bad file does not stop the run: it is reported and counted, and the next one is
        // read.
        if (reading.failure) {
            report.err += found.files[i].path + ": " + *reading.failure + "\n";
            ++report.filesNotRead;
            continue;
        }
        if (reading.activities.empty()) withoutActivity.push_back(found.files[i].path);
        // One file may add several activities. Matches name an activity by its position in this
        // vector, so its order must stay as it is once matching has run.
        for (Activity& activity : reading.activities) activities.push_back(std::move(activity));
    }

    const ParticipantCounting counting =
        participantCountingOf(run.participant.participantType, run.participant.preferredUnit);
    ResultsStore store(disk, run.files.events, run.handOff.participantNo);
    // Loading takes the events file's lock, so it comes after the activity files are read: a long
    // read does not keep a form out.
    const std::vector<StoredEvent> events = store.load();
    const ActivityMatching matching = matchActivities(activities, events, counting);

    for (const ActivityMatch& match : matching.matches) {
        const Activity& activity = activities[match.activity];
        const StoredEvent* stored = nullptr;
        for (const StoredEvent& event : events)
            if (event.recordNo == match.recordNo) stored = &event;
        // The pointer leads into events, which the loop leaves unchanged, so it stays valid for
        // the whole pass. A match whose record is not among the loaded events is passed over.
        if (stored == nullptr) continue;
        const EventRecord& before = stored->event;
        // An event that has a time is left alone and the activity's time is only told on standard
        // output; this does not change the status.
        if (match.alreadyTimed) {
            report.out += eventNameText(before) + " has an actual time already (" +
                          givenTimeText(before.actualHours, before.actualMinutes, before.actualSeconds).value_or("") +
                          "): " + activity.source + "'s " + elapsedText(elapsedWholeSeconds(activity)) +
                          " is not written\n";
            continue;
        }
        const FilledEvent filled = filledEvent(before, activity, match, counting);
        if (filled.refusal) {
            report.err += eventNameText(before) + " is not filled from " + activity.source + ": " + *filled.refusal + "\n";
            continue;
        }
        // Only Written goes on to the counts below. Busy ends the whole run, with the events
        // written before it kept, while a record changed meanwhile costs just this match: the
        // continue belongs to the loop, not to the switch.
        switch (store.write(match.recordNo, filled.event)) {
        case ResultWrite::Written: break;
        case ResultWrite::Busy: quitOnError("The events file " + store.fileName() + " is busy: try again");
        case ResultWrite::ChangedByAnotherRun:
            report.err += eventNameText(before) + " was changed by another run meanwhile: it is not filled, and the "
                                                  "next run looks at it again\n";
            continue;
        }
        report.eventsSaved = true;
        ++report.filled;
        const EventRecord& after = filled.event;
        const DistanceUnit unit = unitOfEvent(after, counting);
        std::string line = eventNameText(after) + ": " + elapsedText(elapsedWholeSeconds(activity));
        if (activity.distanceMetres)
            line += " (" + distanceText(*activity.distanceMetres, unit) + ")";
        // A percentage of zero is left out of the line.
        if (after.percentOfGoal > 0) line += ", " + oneDecimalText(after.percentOfGoal) + "% of goal";
        report.out += line + "\n";
    }

    // Set only when the loop has run to its end; a fatal failure before that leaves 0, but then
    // the summary line that shows the count is not written either.
    report.unmatched = matching.unmatched.size();
    if (request.verbose)
        for (const UnmatchedActivity& unmatched : matching.unmatched)
            report.out += "matched no event: " + activityText(activities[unmatched.activity], counting.preferredUnit) +
                          ": " + unmatched.why + "\n";
    if (request.verbose)
        for (const std::string& path : withoutActivity) report.out += "no activity in " + path + "\n";
}

}  // namespace

ResultsOutcome runResults(Files& disk, const ResultsRequest& request,
                          const std::function<void(const std::string&)>& progress,
                          const std::string& terminalCharacterSet) {
    ResultsOutcome outcome;
    ResultsReport report;
    // Declared outside the try block because the product's files are needed again after a failure,
    // to mark the change.
    std::optional<ProductRun> run;
    std::string failure;
    try {
        run = findProduct(disk);
        fillEvents(disk, *run, request, progress, report);
    } catch (const FatalFailure& fatal) {
        failure = fatal.report;
    }
    // The summary stands only for a run that reached its end, for example "3 filled, 1 activity
    // matched no event, 0 files not read"; otherwise the failure takes its place on standard
    // error.
    if (failure.empty())
        report.out += counted(report.filled, "filled", "filled") + ", " +
                      counted(report.unmatched, "activity matched no event", "activities matched no event") + ", " +
                      counted(report.filesNotRead, "file not read", "files not read") + "\n";
    else report.err += failure + "\n";
    outcome.status = failure.empty() && report.filesNotRead == 0 ? 0 : 1;
    // Runs after a failure too: if two events were written and the third was busy, the menu
    // program still has to learn of the two. A mark that fails turns the status to 1.
    if (report.eventsSaved && run) {
        if (const std::optional<std::string> unmarked = markChange(disk, *run)) {
            report.err += *unmarked + "\n";
            outcome.status = 1;
        }
    }
    // Converted last and as a whole, so that names, paths and the failure texts added above all
    // pass through terminalText.
    outcome.out = terminalText(report.out, terminalCharacterSet);
    outcome.err = terminalText(report.err, terminalCharacterSet);
    return outcome;
}

}  // namespace se
