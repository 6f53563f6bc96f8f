#pragma once
// The two-way sync of a participant's events with one CalDAV calendar.
//
// Each active event the form loads is one entry of the calendar, written as
// the export writes it, with the export's UID (an entry made in the
// calendar keeps its own). What changed on one side since the last sync is
// changed on the other: a new event or entry, a changed name or date (from
// the calendar; from here, anything the entry shows), a delete. Both sides
// changed: this program's version wins, and the calendar's name and date,
// when they differ, are named on standard error. One side deleted what the
// other changed: the changed side wins and the event comes back where it
// was deleted.
//
// The sync holds the events file's lock for the run, as the form does, and
// writes records only through the store's whole-record writes and their
// check against another run's changes; it writes its state file whole
// before each batch of new entries or events (each noted first) and once at
// the end. Stopped at any moment (killed, or the network gone) it leaves
// both sides whole, and the next sync finishes the work without doubling or
// losing an event. A failure of a file, the network or the server ends the
// sync through quitOnError; a busy events file, as in the form, leaves what
// is still to be done here for the next sync.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "export/export_context.h"
#include "platform/files/files.h"
#include "sync/dav_address.h"
#include "sync/http_client.h"

namespace se {

struct SyncSetup {
    // Whose events, their name (for the UIDs), type and unit (for the
    // entries' texts); stampSeconds is the moment of the sync.
    ExportContext context;
    std::string eventsFileName;  // "tlxse.db2", by the drive rule
    std::string stateFileName;   // "tlxse.p1.sync", beside it
    CalendarAddress calendar;
    std::string user;  // of the settings, named when the server refuses it
};

struct SyncReport {
    int sent = 0;       // entries written to the calendar
    int received = 0;   // events added or changed here from the calendar
    int deleted = 0;    // deletes, on either side
    int conflicts = 0;  // events both sides changed or one deleted and the other changed
    // A line for each event, as --verbose shows them on standard output.
    std::vector<std::string> eventLines;
    // Lines for standard error: conflicts, names cut, entries left in the
    // calendar, entries that cannot be read.
    std::vector<std::string> notes;
    // An event was added to or changed in the events file (as a save of the
    // form, which the hand-off file reports).
    bool eventsSaved = false;
    // An entry of the calendar could not be read: the sync did the rest and
    // ends with status 1.
    bool entriesUnread = false;
    // The sync did not do all it would: the events file was busy, or the
    // calendar is not one it takes in. It ends with status 1.
    bool unfinished = false;
    int requests = 0;  // how many requests the sync sent
};

// Told what the sync does now ("sending 3 of 12"), for a progress line.
using SyncProgress = std::function<void(const std::string&)>;

// Runs the sync; report gathers what it did as it goes, so that it holds
// what was done also when a failure ends it (FatalFailure, from
// quitOnError).
void runCalendarSync(Files& files, HttpClient& client, const SyncSetup& setup, SyncReport& report,
                     const SyncProgress& progress = {});

// "3 sent, 1 received, 0 deleted, 1 conflict".
std::string syncSummaryLine(const SyncReport& report);

}  // namespace se
