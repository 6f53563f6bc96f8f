#include "sync/calendar_import.h"

#include <algorithm>
#include <optional>

#include "export/event_texts.h"
#include "outcome/program_end.h"
#include "store/participant_events.h"
#include "sync/calendar_reading.h"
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
    event.info2 = informationLine(firstLineOf(entry.description), "The description of " + named, report);
    return event;
}

// One event of the calendar, added as a new event unless it is skipped;
// held are the participant's events as the import has them so far.
void importEntry(const CalendarEvent& entry, const ImportSetup& setup, ParticipantEvents& events,
                 std::vector<SharedValues>& held, ImportReport& report) {
    SharedValues values = sharedValuesOfEntry(entry);
    std::chrono::year_month_day day = entry.start;
    const auto skip = [&](const std::string& reason) {
        report.lines.push_back("skipped " + valuesText(values) + ": " + reason);
        ++report.skipped;
    };
    if (entry.repeats) {
        if (!entry.nextOccurrence) {
            skip("it repeats, and has no occurrence from today on");
            return;
        }
        day = *entry.nextOccurrence;
        values = onDay(values, day);
        report.notes.push_back("\"" + entry.summary + "\" repeats: its next occurrence, " + dateTextOf(values) +
                               ", is the one imported");
    }
    if (!isEventDay(day)) {
        skip("the form takes no date before 01-01-1900 or after 12-30-9999");
        return;
    }
    if (std::find(held.begin(), held.end(), values) != held.end()) {
        skip("the participant has it already");
        return;
    }
    if (held.size() >= static_cast<std::size_t>(MaxEvents)) {
        skip("the participant has " + std::to_string(MaxEvents) + " events");
        return;
    }
    const EventRecord event = eventOfEntry(entry, values, setup.preferredUnit, report);
    const AppendResult appended = events.append(event);
    if (appended.write == RecordWrite::Busy) quitOnError("The events file " + events.fileName() + " is busy: try again");
    if (appended.write != RecordWrite::Written) {
        skip("the events file holds the most records it can");
        return;
    }
    report.eventsSaved = true;
    held.push_back(values);
    ++report.added;
    report.lines.push_back("added " + valuesText(values));
}

}  // namespace

void runCalendarImport(Files& files, const ImportSetup& setup, ImportReport& report) {
    const std::string& file = setup.calendarFile;
    const Result<std::string> text = files.readTextFile(file, MaxCalendarFileBytes);
    if (!text) quitOnError("Cannot import " + file + ": " + text.reason());
    std::string why;
    const std::optional<CalendarFile> calendar = readCalendarFile(*text, setup.today, &why);
    if (!calendar) quitOnError("Cannot import " + file + ": " + why);

    ParticipantEvents events(files, setup.eventsFileName, setup.participantNo);
    events.open();
    std::vector<SharedValues> held;
    for (const StoredEvent& stored : events.load().events) held.push_back(sharedValuesOfEvent(stored.event));

    for (const std::string& line : calendar->unreadable) {
        report.notes.push_back("Cannot read " + line + ": it is skipped");
        ++report.skipped;
    }
    for (const CalendarEvent& entry : calendar->events) importEntry(entry, setup, events, held, report);
}

std::string importSummaryLine(const ImportReport& report) {
    return std::to_string(report.added) + " added, " + std::to_string(report.skipped) + " skipped";
}

}  // namespace se
