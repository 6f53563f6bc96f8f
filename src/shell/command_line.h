#pragma once
// The command line. The product's menu program starts the program without
// arguments, and then it runs the form. A person at a shell may ask for
// --help or --version, or for the participant's events on standard output:
// --export=ics or --export=csv (with --all, past events too) or
// --upcoming[=DAYS]; or bring calendars in: --sync [--verbose], the
// two-way sync with the participant's CalDAV calendar, and --import=FILE
// [--verbose], a race calendar added to the events; or fill actual times from
// activity files: --results=PATH (repeatable) [--verbose]. Any other
// argument, and any other combination, is refused.
#include <optional>
#include <string>
#include <vector>

#include "shell/export_run.h"
#include "shell/results_run.h"
#include "shell/sync_run.h"

namespace se {

struct CommandLineAnswer {
    bool runForm = false;  // no arguments: run as the menu program starts it
    // An export to make instead of the form.
    std::optional<ExportRequest> exportRequest;
    // Or a sync, or an import of the calendar file named.
    std::optional<SyncRequest> syncRequest;
    std::optional<ImportRequest> importRequest;
    // Otherwise the program ends at once: out goes to standard output, err to
    // standard error, and status is the exit status.
    int status = 0;
    std::string out;
    std::string err;
    // Or actual times filled from activity files.
    std::optional<ResultsRequest> resultsRequest;
};

// arguments: the command line without the program's own name.
CommandLineAnswer answerCommandLine(const std::vector<std::string>& arguments);

}  // namespace se
