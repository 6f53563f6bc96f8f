#pragma once
// A race calendar, such as a race series publishes for its season, added to
// the participant's events: each VEVENT becomes a new event (its summary
// the name, its start's date the date, its location and the first line of
// its description the information lines), unless the participant has an
// event of that name and date already or the entry is cancelled. A repeating
// one adds its next occurrence only. The file is read one event at a time;
// the events are written at the end, under the run's lock the form takes,
// with whole records, one flush for them all, and the form's limit of 50
// events.
#include <cstdint>
#include <string>
#include <vector>

#include "export/calendar_day.h"
#include "platform/files/files.h"
#include "store/codes.h"

namespace se {

struct ImportSetup {
    std::int16_t participantNo = 0;
    DistanceUnit preferredUnit = DistanceUnit::Miles;  // the unit a new event gets
    std::string eventsFileName;
    std::string calendarFile;  // the file to import, as given
    std::chrono::year_month_day today;
    // A line for each event skipped for the limit of 50, not only their
    // count.
    bool verbose = false;
};

struct ImportReport {
    int added = 0;
    int skipped = 0;
    // A line for each event of the calendar, for standard output: 'added
    // "Spring 10K" 04-20-2026', 'skipped "Park Run" 05-02-2026: the
    // participant has it already'; for those past the limit of 50 events,
    // one line with their count unless the run is verbose.
    std::vector<std::string> lines;
    // Lines for standard error: names cut, characters the form lacks,
    // repeating events, events that cannot be read.
    std::vector<std::string> notes;
    bool eventsSaved = false;
};

// The largest calendar file taken: more than any race series publishes.
constexpr std::size_t MaxCalendarFileBytes = 16 * 1024 * 1024;

// Imports the file. A file that cannot be read, is larger than
// MaxCalendarFileBytes or is no whole iCalendar file (see calendarFileFault)
// is refused before anything is written; it, and any failure of the events
// file, ends the run through quitOnError.
void runCalendarImport(Files& files, const ImportSetup& setup, ImportReport& report);

// "2 added, 1 skipped".
std::string importSummaryLine(const ImportReport& report);

}  // namespace se
