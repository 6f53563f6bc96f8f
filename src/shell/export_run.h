#pragma once
// A run that writes the active participant's events out instead of showing
// the form: the iCalendar file, the CSV table or the agenda. It needs no
// terminal. It finds the product's files and the participant as the form's
// start-up does, and then only reads: no file is written or locked and the
// events file is never created, so it runs beside a run of the form.
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "export/export_context.h"
#include "platform/clock/clock.h"
#include "platform/files/files.h"

namespace se {

enum class ExportKind { Icalendar, Csv, Agenda };

struct ExportRequest {
    ExportKind kind = ExportKind::Icalendar;
    EventRange range = EventRange::FromToday;  // of the iCalendar file and the CSV table
    int days = 30;                             // of the agenda: today and this many days after it

    bool operator==(const ExportRequest&) const = default;
};

struct ExportOutcome {
    // 0 once the text is made (events left out included), 1 after a failure
    // of a file.
    int status = 0;
    // For standard output: the calendar and the table in UTF-8, the agenda
    // in the terminal's character set.
    std::string out;
    // For standard error, in the terminal's character set: a line for each
    // event left out, then one for each count of events the form cannot
    // load, or the report of the failure; each line ended by a line feed.
    std::string err;
};

// How long an export waits in all while another program holds a lock in
// the way of its reading (a writer stopped, or held up on a slow network
// mount), before it gives up with "The events file tlxse.db2 is busy: try
// again" and status 1; and how often it tells so meanwhile.
constexpr std::chrono::seconds ExportBusyPatience{10};
constexpr std::chrono::seconds ExportBusyStep{1};

// today comes from the clock; stampSeconds is the moment of the
// export in seconds since 1970 (UTC), the stamp of every calendar entry.
// terminalCharacterSet is the character set of the user's locale, as
// terminalText takes it: the agenda and the lines for standard error are
// terminal text, written in it with no control character. waiting, when
// given, is told what the export waits for, once a step while the events
// file is busy (for a progress line).
ExportOutcome runExport(Files& files, Clock& clock, const ExportRequest& request, std::int64_t stampSeconds,
                        const std::string& terminalCharacterSet = "UTF-8",
                        const std::function<void(const std::string&)>& waiting = {});

}  // namespace se
