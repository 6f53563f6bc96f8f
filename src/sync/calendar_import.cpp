/*
 * Takes a calendar file's whole text, decides event by event what to add, and writes the chosen
 * events in one batch at the end. runCalendarImport checks the text, opens the participant's
 * events and seeds an ImportPlan with their shared values. The plan's take then gets the events in
 * file order, and its write runs once after the last of them. Events are compared by those shared
 * values, so a stored event and a calendar entry must both be turned into them first. An event
 * counts as added only when the batch reports its record written.
 */
#include "sync/calendar_import.h"

#include <algorithm>
#include <optional>

#include "export/event_texts.h"
#include "outcome/program_end.h"
#include "store/participant_events.h"
#include "sync/calendar_file.h"
#include "sync/calendar_text.h"
#include "sync/event_mapping.h"

namespace se {

namespace {

std::string valuesText(const SharedValues& values) {
    return "\"" + utf8OfStoredText(values.name.view()) + "\" " + dateTextOf(values);
}

// A text of the calendar as an information line, with a note when it loses
// something on the way.
std::string informationLine(std::string_view utf8, const std::string& what, ImportReport& report) {
    // The 60 in the note below is written out by hand, so it has to change together with this
    // width.
    const StoredCalendarText line = storedTextOfCalendarText(utf8, FixedText<60>::width());
    if (line.cut) report.notes.push_back(what + " is cut to 60 characters");
    if (!line.lacking.empty())
        report.notes.push_back(what + " has characters the form cannot show (" + line.lacking + "): stored as \"?\"");
    return line.text;
}

// The new event of a calendar entry, with a note for each text that loses
// something on the way.
EventRecord eventOfEntry(const CalendarEvent& entry, const SharedValues& values, DistanceUnit preferredUnit,
                         ImportReport& report) {
    const std::string named = "\"" + entry.summary + "\"";
    // This conversion serves only the notes: the name that is stored comes from values, the same
    // one the duplicate check compared.
    const StoredCalendarText name = storedTextOfCalendarText(entry.summary, FixedText<50>::width());
    if (name.cut) report.notes.push_back("The name " + named + " is cut to 50 characters");
    if (!name.lacking.empty())
        report.notes.push_back("The name " + named + " has characters the form cannot show (" + name.lacking +
                               "): stored as \"?\"");
    EventRecord event;
    event.eventName = values.name;
    event.year = values.year;
    event.month = values.month;
    event.day = values.day;
    event.distanceUnit = storedUnitOf(preferredUnit);
    event.info1 = informationLine(entry.location, "The location of " + named, report);
    // Only the first line of a description is converted, so the lines after it are dropped without
    // a note.
    event.info2 = informationLine(firstLineOf(entry.description), "The description of " + named, report);
    return event;
}

// What the import makes of the file's events, one at a time, before
// anything is written: the events to add and the lines that say so.
class ImportPlan {
public:
    // The setup and the report are kept by reference and must outlive the plan; the held events
    // are its own copy, which grows as events are taken.
    ImportPlan(const ImportSetup& setup, std::vector<SharedValues> held, ImportReport& report)
        : setup_(setup), held_(std::move(held)), report_(report) {}

    // The order of the checks decides the reason given: a duplicate met when the participant is
    // already full is reported as a duplicate, not as past the limit. Each path either adds the
    // event or raises the skipped count once.
    void take(const CalendarFileEntry& file) {
        if (file.resource.kind != ResourceKind::Event) {
            const std::string& summary = file.resource.event.summary;
            report_.notes.push_back("Cannot read event " + std::to_string(file.number) + " (line " +
                                    std::to_string(file.line) + ")" +
                                    (summary.empty() ? std::string() : " \"" + summary + "\"") + ": " +
                                    file.resource.problem + ": it is skipped");
            ++report_.skipped;
            return;
        }
        const CalendarEvent& entry = file.resource.event;
        SharedValues values = sharedValuesOfEntry(entry);
        std::chrono::year_month_day day = entry.start;
        const auto skip = [&](const std::string& reason) {
            lines_.push_back("skipped " + valuesText(values) + ": " + reason);
            ++report_.skipped;
        };
        if (entry.cancelled) {
            skip("it is cancelled");
            return;
        }
        if (entry.repeats) {
            if (!entry.nextOccurrence) {
                skip("it repeats, and has no occurrence from today on");
                return;
            }
            day = *entry.nextOccurrence;
            // From here on the duplicate check, the line and the record use the occurrence's date.
            // A weekly run begun on 01-03-2026 whose next occurrence is 05-02-2026 is compared as
            // 05-02-2026.
            values = onDay(values, day);
            report_.notes.push_back("\"" + entry.summary + "\" repeats: its next occurrence, " + dateTextOf(values) +
                                    ", is the one imported");
        }
        if (!isEventDay(day)) {
            skip("the form takes no date before 01-01-1900 or after 12-30-9999");
            return;
        }
        // Events taken earlier in this run are in held_ too, so an entry that stands twice in the
        // file is added once.
        if (std::find(held_.begin(), held_.end(), values) != held_.end()) {
            skip("the participant has it already");
            return;
        }
        // Stored and newly taken events count together: with 48 stored and 3 new ones, two are
        // taken and the third is past the limit.
        if (held_.size() >= static_cast<std::size_t>(MaxEvents)) {
            // A season holds many more races than fit: one line counts them,
            // unless each is asked for.
            if (setup_.verbose) {
                skip(limitReason());
                return;
            }
            // Counted as skipped here already; write uses pastTheLimit_ for its closing line only
            // and must not add it again.
            ++report_.skipped;
            ++pastTheLimit_;
            return;
        }
        // lines_.size() is the index of the line pushed next, so this must come before that push
        // for write to find the line again.
        added_.push_back(Added{eventOfEntry(entry, values, setup_.preferredUnit, report_), lines_.size()});
        lines_.push_back("added " + valuesText(values));
        held_.push_back(values);
    }

    // Writes the events to add, with one flush, and hands the lines to the
    // report.
    void write(ParticipantEvents& events) {
        std::vector<EventRecord> records;
        records.reserve(added_.size());
        for (const Added& added : added_) records.push_back(added.event);
        const AppendBatchResult appended = events.appendAll(std::move(records));
        if (appended.write == RecordWrite::Busy)
            quitOnError("The events file " + events.fileName() + " is busy: try again");
        // The records written are taken to be the first ones of the batch. With 5 to add and 3
        // written, entries 3 and 4 have their lines turned from "added ..." into "skipped ...",
        // and the counts below become 3 added and 2 more skipped.
        for (std::size_t n = appended.written; n < added_.size(); ++n) {
            std::string& line = lines_[added_[n].line];
            line = "skipped" + line.substr(std::string_view("added").size()) +
                   ": the events file holds the most records it can";
        }
        report_.added += static_cast<int>(appended.written);
        report_.skipped += static_cast<int>(added_.size() - appended.written);
        report_.eventsSaved = appended.written > 0;
        if (pastTheLimit_ > 0 && !setup_.verbose)
            lines_.push_back("skipped " + std::to_string(pastTheLimit_) + " more " +
                             (pastTheLimit_ == 1 ? "event" : "events") + ": " + limitReason() +
                             " (--verbose names them)");
        // The lines are moved out, so write is the plan's last call.
        report_.lines = std::move(lines_);
    }

private:
    struct Added {
        EventRecord event;
        std::size_t line;  // its line among lines_
    };

    static std::string limitReason() { return "the participant has " + std::to_string(MaxEvents) + " events"; }

    const ImportSetup& setup_;
    std::vector<SharedValues> held_;  // the participant's events as the import has them so far
    ImportReport& report_;
    std::vector<Added> added_;
    std::vector<std::string> lines_;
    std::size_t pastTheLimit_ = 0;
};

}  // namespace

void runCalendarImport(Files& files, const ImportSetup& setup, ImportReport& report) {
    const std::string& file = setup.calendarFile;
    const Result<std::string> text = files.readTextFile(file, MaxCalendarFileBytes);
    if (!text) quitOnError("Cannot import " + file + ": " + text.reason());
    // Both refusals come before the events file is opened, so a bad calendar leaves it untouched.
    if (const std::optional<std::string> fault = calendarFileFault(*text)) quitOnError("Cannot import " + file + ": " + *fault);

    ParticipantEvents events(files, setup.eventsFileName, setup.participantNo);
    events.open();
    std::vector<SharedValues> held;
    for (const StoredEvent& stored : events.load().events) held.push_back(sharedValuesOfEvent(stored.event));

    ImportPlan plan(setup, std::move(held), report);
    // Changed occurrences do not reach take but still use up a number, so the event numbers in the
    // notes can have gaps.
    forEachCalendarFileEvent(*text, setup.today, [&plan](const CalendarFileEntry& entry) { plan.take(entry); });
    plan.write(events);
}

std::string importSummaryLine(const ImportReport& report) {
    return std::to_string(report.added) + " added, " + std::to_string(report.skipped) + " skipped";
}

}  // namespace se
