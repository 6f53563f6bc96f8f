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

// Gives "1 entry", "3 entries", "0 conflicts". Every word ending in y gets "ies", so pass only
// words that form their plural that way.
std::string plural(int count, const std::string& word) {
    if (word.ends_with("y") && count != 1) return std::to_string(count) + " " + word.substr(0, word.size() - 1) + "ies";
    return std::to_string(count) + " " + word + (count == 1 ? "" : "s");
}

std::string stateKeyOf(const SyncedEntry& entry) { return entry.uid.empty() ? "\n" + entry.href : entry.uid; }

bool isWeakEtag(const std::string& etag) { return etag.starts_with("W/"); }

// --- The two sides ---------------------------------------------------------------

bool CalendarSync::loadState() {
    const std::string& name = setup_.stateFileName;
    // A missing state file is the first sync.
    const Result<FileHandle> probe = files_.openRecordFile(name, RecordAccess::ReadWhenPresent);
    if (!probe) quitOnError("Cannot read the sync state file " + name + ": " + probe.reason());
    if (*probe == NoFile) return false;
    OpenFile(files_, *probe).close();

    const Result<std::string> text = files_.readTextFile(name, MaxStateBytes);
    if (!text) quitOnError("Cannot read the sync state file " + name + ": " + text.reason());
    const Result<SyncState> state = syncStateOf(*text, setup_.context.participantNo);
    if (!state)
        quitOnError("The sync state file " + name + " is damaged (" + state.reason() +
                    "): move it away to sync afresh, which may double the events made in the calendar");
    if (state->url != setup_.calendar.url) {
        note("The sync settings name another calendar than the last sync's (" + state->url +
             "): this sync starts afresh with " + setup_.calendar.url);
        return false;
    }
    // The entries by UID. A file of an earlier version may hold two of one
    // UID (the same event met at two hrefs): the one linked to an event is
    // kept; the other's href is looked at afresh.
    for (const SyncedEntry& entry : state->entries) {
        const std::string key = stateKeyOf(entry);
        const auto known = entries_.find(key);
        if (known == entries_.end() || (known->second.kind != SyncedKind::Event && entry.kind == SyncedKind::Event)) {
            entries_[key] = entry;
            if (known != entries_.end()) dirty_ = true;
        } else {
            dirty_ = true;
        }
    }
    indexHrefs();
    return true;
}

void CalendarSync::indexHrefs() {
    keyOfHref_.clear();
    for (const auto& [key, entry] : entries_) keyOfHref_[entry.href] = key;
}

const SyncedEntry* CalendarSync::entryAtHref(const std::string& href) const {
    const auto key = keyOfHref_.find(href);
    if (key == keyOfHref_.end()) return nullptr;
    const auto found = entries_.find(key->second);
    return found == entries_.end() || found->second.href != href ? nullptr : &found->second;
}

void CalendarSync::saveState() {
    SyncState state;
    state.url = setup_.calendar.url;
    for (const auto& [key, entry] : entries_) state.entries.push_back(entry);
    const Status written =
        files_.replaceTextFile(setup_.stateFileName, syncStateText(state, setup_.context.participantNo));
    if (!written) quitOnError("Cannot write the sync state file " + setup_.stateFileName + ": " + written.reason());
    dirty_ = false;
}

void CalendarSync::loadEvents() {
    const LoadedEvents loaded = events_.load();
    // Only loaded.events goes into local_; the events past the first 50 are merely noted, so later
    // steps that look in local_ do not find them.
    for (const StoredEvent& stored : loaded.events) local_[stored.recordNo] = stored;
    for (const std::string& text : unloadableEventLines(loaded.pastTheFirst50, 0)) note(text);
}

// A sync stopped between noting an add and the next write of the state left
// its note: the add is looked for, and taken as done when it is found.
void CalendarSync::resolveNotedAdds() {
    std::set<RecordNo> claimed;
    for (const auto& [key, entry] : entries_)
        if (entry.kind == SyncedKind::Event || entry.kind == SyncedKind::Sending) claimed.insert(entry.recordNo);
    for (auto it = entries_.begin(); it != entries_.end();) {
        SyncedEntry& entry = it->second;
        if (entry.kind != SyncedKind::Adding) {
            ++it;
            continue;
        }
        dirty_ = true;
        // Added when its record holds an event of the participant that no
        // other entry is of, with the entry's name and date.
        const auto local = local_.find(entry.recordNo);
        if (local != local_.end() && !claimed.contains(entry.recordNo) &&
            digestOf(sharedValuesOfEvent(local->second.event)) == entry.remoteDigest) {
            entry.kind = SyncedKind::Event;
            entry.localDigest = sentDigest(local->second, entry.uid);
            claimed.insert(entry.recordNo);
            ++it;
        } else {
            it = entries_.erase(it);
        }
    }
}

// The same for a noted send: sent when the calendar holds the entry, at
// its href or, on a server that names entries itself, at another one with
// its UID. What it holds there is fetched (an ETag of none differs from
// every real one).
void CalendarSync::resolveNotedSends() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        SyncedEntry& entry = it->second;
        if (entry.kind != SyncedKind::Sending) {
            ++it;
            continue;
        }
        dirty_ = true;
        const auto moved = movedTo_.find(it->first);
        if (moved != movedTo_.end()) {
            entry.href = moved->second;
            unknown_.erase(moved->second);
        }
        if (listed_.contains(entry.href) && !displaced_.contains(it->first)) {
            entry.kind = SyncedKind::Event;
            entry.etag.clear();
            ++it;
        } else {
            it = entries_.erase(it);
        }
    }
    indexHrefs();
}

void CalendarSync::fetchWhatChanged() {
    const bool room = local_.size() < static_cast<std::size_t>(MaxEvents);
    std::vector<std::string> hrefs;
    bool etagsMissing = false;
    for (const auto& [href, etag] : listed_) {
        if (etag.empty()) etagsMissing = true;
        const SyncedEntry* entry = entryAtHref(href);
        if (entry == nullptr) {
            unknown_.insert(href);
            hrefs.push_back(href);
            continue;
        }
        // With no ETag to tell, the entry is read to see what it holds.
        const bool etagChanged = entry->etag != etag || etag.empty();
        // An entry left in the calendar for want of room is looked at again
        // once there is room.
        if (entry->kind == SyncedKind::LeftOut && room) {
            unknown_.insert(href);
            hrefs.push_back(href);
        } else if (etagChanged) {
            if (entry->kind != SyncedKind::Event && entry->kind != SyncedKind::Sending) unknown_.insert(href);
            hrefs.push_back(href);
        }
    }
    if (etagsMissing) note("The calendar server gives no ETags: each sync reads every entry of the calendar");
    if (hrefs.empty()) return;
    progress("fetching " + plural(static_cast<int>(hrefs.size()), "entry") + " of the calendar");
    fetched_ = server_.fetch(hrefs);
}

// An entry of the state whose href the calendar no longer lists, and whose
// UID an entry new to the state has: the same event at a new href (moved to
// another calendar and back, or stored under a name the server chose).
void CalendarSync::findMovedEntries() {
    // An entry's href that holds an event of another UID now: another client
    // put its own event there (after deleting the entry, or moving it). The
    // entry is not there, and what is there is new to the state.
    for (const auto& [key, entry] : entries_) {
        if ((entry.kind != SyncedKind::Event && entry.kind != SyncedKind::Sending) || entry.uid.empty() ||
            !listed_.contains(entry.href))
            continue;
        const std::optional<CalendarResource> resource = fetchedResource(entry.href);
        if (!resource || resource->event.uid.empty() || resource->event.uid == entry.uid) continue;
        displaced_.insert(key);
        unknown_.insert(entry.href);
    }
    const auto isListed = [this](const std::string& key, const SyncedEntry& entry) {
        return listed_.contains(entry.href) && !displaced_.contains(key);
    };
    for (const std::string& href : unknown_) {
        const std::optional<CalendarResource> resource = fetchedResource(href);
        if (!resource || resource->event.uid.empty()) continue;
        const SyncedEntry* entry = entryOf(resource->event.uid);
        if (entry == nullptr || isListed(resource->event.uid, *entry) || movedTo_.contains(resource->event.uid))
            continue;
        if (entry->kind != SyncedKind::Event && entry->kind != SyncedKind::Sending) continue;
        movedTo_[resource->event.uid] = href;
    }
    for (const auto& [key, href] : movedTo_) unknown_.erase(href);
}

// Nothing means that the href was not fetched or was gone by then. Text that cannot be read still
// gives a resource, of kind Malformed.
std::optional<CalendarResource> CalendarSync::fetchedResource(const std::string& href) {
    const auto found = fetched_.find(href);
    if (found == fetched_.end() || !found->second.data) return std::nullopt;
    return readCalendarResource(*found->second.data, setup_.context.today);
}

std::string CalendarSync::fetchedEtag(const std::string& href) const {
    const auto found = fetched_.find(href);
    if (found != fetched_.end() && !found->second.etag.empty()) return found->second.etag;
    const auto listed = listed_.find(href);
    return listed == listed_.end() ? std::string() : listed->second;
}

void CalendarSync::run() {
    progress("opening the events file");
    events_.open();
    const bool firstSync = !loadState();
    loadEvents();
    progress("listing the calendar");
    listed_ = server_.listEtags();
    resolveNotedAdds();
    fetchWhatChanged();
    findMovedEntries();
    resolveNotedSends();
    decide();
    if (refusesAGeneralCalendar(firstSync)) return;
    noteNotTaken();
    apply();
    if (report_.entriesUnread) note("Some calendar entries could not be synced: see the lines above");
}
}  // namespace sync_parts

void runCalendarSync(Files& files, HttpClient& client, const SyncSetup& setup, SyncReport& report,
                     const SyncProgress& progress) {
    // Built outside the try so that the handler can still read its request count; a sync that
    // fails reports its requests too, and the failure then goes on to the caller.
    sync_parts::CalendarSync sync(files, client, setup, report, progress);
    try {
        sync.run();
    } catch (const FatalFailure&) {
        report.requests = sync.requests();
        throw;
    }
    report.requests = sync.requests();
}

// For example "2 sent, 1 received, 0 deleted, 1 conflict"; only the last word changes with its
// count.
std::string syncSummaryLine(const SyncReport& report) {
    return std::to_string(report.sent) + " sent, " + std::to_string(report.received) + " received, " +
           std::to_string(report.deleted) + " deleted, " + sync_parts::plural(report.conflicts, "conflict");
}

}  // namespace se
