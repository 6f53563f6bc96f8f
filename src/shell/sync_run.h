#pragma once
// The runs that bring calendars in: --sync, the two-way sync of the active
// participant's events with their CalDAV calendar, and --import=FILE, a
// race calendar added to them. Run in the product directory, as the exports
// are, they find the product's files and the participant as the form's
// start-up does, need no terminal and show no form. Each takes the events
// file's lock as the form does, so neither runs while a form holds it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/clock/clock.h"
#include "platform/files/files.h"
#include "sync/calendar_sync.h"
#include "sync/http_client.h"

namespace se {

struct SyncRequest {
    bool verbose = false;  // a line for each event on standard output

    bool operator==(const SyncRequest&) const = default;
};

struct ImportRequest {
    std::string file;      // the calendar file, as given
    bool verbose = false;  // a line also for each event past the limit of 50

    bool operator==(const ImportRequest&) const = default;
};

// What the sync needs from outside the product directory.
struct SyncConnection {
    // The HTTP client for the user and the calendar of the settings (the
    // program's own is a CurlHttpClient).
    std::function<std::unique_ptr<HttpClient>(const std::string& user, const std::string& calendarUrl)> makeClient;
    SyncProgress progress;
};

// How a run went: its exit status (0 done; 1 a file, network or server
// problem, or a calendar entry that could not be read), its lines for
// standard output and for standard error, both terminal text already (in
// the terminal's character set, with no control character): they name
// events, whose stored names may hold anything.
struct CalendarRunOutcome {
    int status = 0;
    std::string out;
    std::string err;
};

// stampSeconds is the moment of the run in seconds since 1970 (UTC), the
// stamp of the entries sent; today comes from the clock.
CalendarRunOutcome runSync(Files& files, Clock& clock, const SyncRequest& request, std::int64_t stampSeconds,
                           const SyncConnection& connection, const std::string& terminalCharacterSet = "UTF-8");

CalendarRunOutcome runImport(Files& files, Clock& clock, const ImportRequest& request,
                             const std::string& terminalCharacterSet = "UTF-8");

}  // namespace se
