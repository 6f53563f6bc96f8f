#include "sync/calendar_sync.h"

#include <algorithm>

#include "export/event_texts.h"
#include "platform/files/open_file.h"
#include "outcome/program_end.h"
#include "sync/calendar_sync_parts.h"

namespace se {

namespace sync_parts {

namespace {

std::string quotedName(std::string_view cp437Name) { return "\"" + utf8OfStoredText(cp437Name) + "\""; }

}  // namespace

std::string eventText(const EventRecord& event) { return quotedName(event.eventName.view()) + " " + storedDateText(event); }

std::string valuesText(const SharedValues& values) { return quotedName(values.name.view()) + " " + dateTextOf(values); }

std::string plural(int count, const std::string& word) {
    if (word.ends_with("y") && count != 1) return std::to_string(count) + " " + word.substr(0, word.size() - 1) + "ies";
    return std::to_string(count) + " " + word + (count == 1 ? "" : "s");
}

// --- The two sides ---------------------------------------------------------------

void CalendarSync::loadState() {
    const std::string& name = setup_.stateFileName;
    // A missing state file is the first sync.
    const Result<FileHandle> probe = files_.openRecordFile(name, RecordAccess::ReadWhenPresent);
    if (!probe) quitOnError("Cannot read the sync state file " + name + ": " + probe.reason());
    if (*probe == NoFile) return;
    OpenFile(files_, *probe).close();

    const Result<std::string> text = files_.readTextFile(name, MaxStateBytes);
    if (!text) quitOnError("Cannot read the sync state file " + name + ": " + text.reason());
    std::string why;
    const std::optional<SyncState> state = syncStateOf(*text, setup_.context.participantNo, &why);
    if (!state)
        quitOnError("The sync state file " + name + " is damaged (" + why +
                    "): move it away to sync afresh, which may double the events made in the calendar");
    if (state->url != setup_.calendar.url) {
        note("The sync settings name another calendar than the last sync's (" + state->url +
             "): this sync starts afresh with " + setup_.calendar.url);
        return;
    }
    for (const SyncedEntry& entry : state->entries) entries_[entry.href] = entry;
}

void CalendarSync::saveState() {
    SyncState state;
    state.url = setup_.calendar.url;
    for (const auto& [href, entry] : entries_) state.entries.push_back(entry);
    const Status written =
        files_.replaceTextFile(setup_.stateFileName, syncStateText(state, setup_.context.participantNo));
    if (!written) quitOnError("Cannot write the sync state file " + setup_.stateFileName + ": " + written.reason());
    dirty_ = false;
}

void CalendarSync::loadEvents() {
    const LoadedEvents loaded = events_.load();
    for (const StoredEvent& stored : loaded.events) local_[stored.recordNo] = stored;
    for (const std::string& text : unloadableEventLines(loaded.pastTheFirst50, 0)) note(text);
}

// A sync stopped between noting a step and the next write of the state left
// its note: the step is looked for, and taken as done when it is found.
void CalendarSync::resolveNotedSteps() {
    bool changed = false;
    std::set<RecordNo> claimed;
    for (const auto& [href, entry] : entries_)
        if (entry.kind == SyncedKind::Event || entry.kind == SyncedKind::Sending) claimed.insert(entry.recordNo);
    for (auto it = entries_.begin(); it != entries_.end();) {
        SyncedEntry& entry = it->second;
        if (entry.kind == SyncedKind::Adding) {
            // Added when its record holds an event of the participant that no
            // other entry is of, with the entry's name and date.
            const auto local = local_.find(entry.recordNo);
            if (local != local_.end() && !claimed.contains(entry.recordNo) &&
                digestOf(sharedValuesOfEvent(local->second.event)) == entry.remoteDigest) {
                entry.kind = SyncedKind::Event;
                entry.localDigest = sentDigest(local->second, entry.uid);
                claimed.insert(entry.recordNo);
            } else {
                it = entries_.erase(it);
                changed = true;
                continue;
            }
            changed = true;
        } else if (entry.kind == SyncedKind::Sending) {
            // Sent when the calendar holds its href; what it holds there is
            // fetched (an ETag of none differs from every real one).
            if (listed_.contains(entry.href)) {
                entry.kind = SyncedKind::Event;
                entry.etag.clear();
            } else {
                it = entries_.erase(it);
                changed = true;
                continue;
            }
            changed = true;
        }
        ++it;
    }
    if (changed) saveState();
}

void CalendarSync::fetchWhatChanged() {
    const bool room = local_.size() < static_cast<std::size_t>(MaxEvents);
    std::vector<std::string> hrefs;
    for (const auto& [href, etag] : listed_) {
        const SyncedEntry* entry = entryAt(href);
        if (entry == nullptr) {
            unknown_.insert(href);
            hrefs.push_back(href);
            continue;
        }
        const bool etagChanged = entry->etag != etag || entry->etag.empty();
        // An entry left in the calendar for want of room is looked at again
        // once there is room.
        if (entry->kind == SyncedKind::LeftOut && room) {
            unknown_.insert(href);
            hrefs.push_back(href);
        } else if (etagChanged) {
            if (entry->kind != SyncedKind::Event) unknown_.insert(href);
            hrefs.push_back(href);
        }
    }
    if (hrefs.empty()) return;
    progress("fetching " + plural(static_cast<int>(hrefs.size()), "entry") + " of the calendar");
    fetched_ = server_.fetch(hrefs);
}

std::optional<CalendarResource> CalendarSync::fetchedResource(const std::string& href) {
    const auto found = fetched_.find(href);
    if (found == fetched_.end() || !found->second.data) return std::nullopt;
    return readCalendarResource(*found->second.data, setup_.context.today);
}

void CalendarSync::run() {
    progress("opening the events file");
    events_.open();
    loadState();
    loadEvents();
    progress("listing the calendar");
    listed_ = server_.listEtags();
    resolveNotedSteps();
    fetchWhatChanged();
    decide();
    apply();
    if (report_.entriesUnread) note("Some calendar entries could not be synced: see the lines above");
}
}  // namespace sync_parts

void runCalendarSync(Files& files, HttpClient& client, const SyncSetup& setup, SyncReport& report,
                     const SyncProgress& progress) {
    sync_parts::CalendarSync sync(files, client, setup, report, progress);
    try {
        sync.run();
    } catch (const FatalFailure&) {
        report.requests = sync.requests();
        throw;
    }
    report.requests = sync.requests();
}

std::string syncSummaryLine(const SyncReport& report) {
    return std::to_string(report.sent) + " sent, " + std::to_string(report.received) + " received, " +
           std::to_string(report.deleted) + " deleted, " + sync_parts::plural(report.conflicts, "conflict");
}

}  // namespace se
