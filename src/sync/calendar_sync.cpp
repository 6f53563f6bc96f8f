#include "sync/calendar_sync.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "export/event_texts.h"
#include "export/event_uid.h"
#include "export/icalendar_export.h"
#include "platform/open_file.h"
#include "platform/program_end.h"
#include "store/participant_events.h"
#include "sync/calendar_reading.h"
#include "sync/calendar_server.h"
#include "sync/calendar_text.h"
#include "sync/event_mapping.h"
#include "sync/sync_state.h"

namespace se {

namespace {

// A state file is a few kilobytes; one larger than this is none of ours.
constexpr std::size_t MaxStateBytes = 4 * 1024 * 1024;
// A write that finds the entry changed by another client fetches it and
// decides again, this many times at most before it leaves the entry to the
// next sync.
constexpr int MaxWriteRounds = 3;

// What is to be done for one event or entry.
enum class Step {
    DeleteHere,   // the calendar deleted it: delete the event, as F10 does
    Receive,      // the calendar changed its name or date: write them here
    Add,          // new in the calendar, or back: a new event here
    Send,         // changed here: write the calendar's entry over (If-Match)
    SendNew,      // new here, or back: a new entry of the calendar (If-None-Match)
    DeleteThere,  // deleted here: delete the calendar's entry (If-Match)
};

struct Work {
    Step step = Step::Send;
    std::string href;
    std::int16_t recordNo = 0;
    CalendarEvent remote;  // Receive, Add: the calendar's entry
    std::string etag;      // the entry's ETag as last seen
    std::string uid;
    // Add: the event's record before it was deleted here, whose other values
    // come back with it.
    std::optional<EventRecord> base;
    // Why, for the event's line: "new", "changed here", ...
    std::string why;
    // DeleteThere: the event as its line names it.
    std::string shown;
};

std::string quotedName(std::string_view cp437Name) { return "\"" + utf8OfStoredText(cp437Name) + "\""; }

std::string eventText(const EventRecord& event) { return quotedName(event.eventName.view()) + " " + storedDateText(event); }

std::string valuesText(const SharedValues& values) { return quotedName(values.name.view()) + " " + dayText(values.day); }

std::string plural(int count, const std::string& word) {
    return std::to_string(count) + " " + word + (count == 1 ? "" : "s");
}

class CalendarSync {
public:
    CalendarSync(Platform& platform, HttpClient& client, const SyncSetup& setup, SyncReport& report,
                 const SyncProgress& progress)
        : platform_(platform), setup_(setup), report_(report), progress_(progress),
          server_(client, setup.calendar, setup.user),
          events_(platform, setup.eventsFileName, setup.context.participantNo) {}

    void run();
    int requests() const { return server_.requests(); }

private:
    // --- The two sides as they are -------------------------------------------
    void loadState();
    void saveState();
    void loadEvents();
    void resolveNotedSteps();
    void fetchWhatChanged();
    std::optional<CalendarResource> fetchedResource(const std::string& href);

    // --- Deciding -------------------------------------------------------------
    void decide();
    void decideLinked(SyncedEntry entry);
    void decideUnknown(const std::string& href);
    void pair(const StoredEvent& local, const std::string& href, const CalendarEvent& remote, const std::string& etag);
    std::optional<std::int16_t> unlinkedEventOfUid(const std::string& uid) const;
    std::optional<std::int16_t> unlinkedEventOfValues(const SharedValues& values) const;
    void leaveInCalendar(const std::string& href, const std::string& etag, const CalendarResource& resource,
                         const std::string& why);

    // --- Doing ------------------------------------------------------------------
    void apply();
    void deleteHere(const Work& work);
    void receive(const Work& work);
    void addAll(std::vector<Work> adds);
    void send(Work work);
    void deleteThere(Work work);
    // After a write found the entry changed: what it holds now decides again.
    // False when the work is left to the next sync.
    bool decideAgain(Work& work);

    // --- Helpers ----------------------------------------------------------------
    std::string uidOf(const StoredEvent& local) const {
        return eventUid(setup_.context.participantNo, local.recordNo, setup_.context.lastName,
                        setup_.context.firstName);
    }
    std::uint64_t sentDigest(const StoredEvent& local, const std::string& uid) const {
        return sentDigestOf(local, setup_.context, uid);
    }
    // The event's calendar text, or nothing (a note said why) when its date
    // is no day a calendar entry can have.
    std::optional<std::string> calendarTextOf(const StoredEvent& local, const std::string& uid);
    bool isSendable(const StoredEvent& local) const;
    SyncedEntry* entryAt(const std::string& href) {
        const auto found = entries_.find(href);
        return found == entries_.end() ? nullptr : &found->second;
    }
    void noteTakenText(const CalendarEvent& remote);
    void line(const std::string& text) { report_.eventLines.push_back(text); }
    void note(const std::string& text) { report_.notes.push_back(text); }
    void progress(const std::string& text) {
        if (progress_) progress_(text);
    }

    Platform& platform_;
    const SyncSetup& setup_;
    SyncReport& report_;
    const SyncProgress& progress_;
    CalendarServer server_;
    ParticipantEvents events_;

    // The state, by href; written in href order.
    std::map<std::string, SyncedEntry> entries_;
    std::map<std::int16_t, StoredEvent> local_;     // the participant's events, by record number
    std::map<std::string, std::string> listed_;     // the calendar's entries and their ETags
    std::map<std::string, ServerEntry> fetched_;    // those fetched, with their data
    std::set<std::string> unknown_;                 // hrefs no entry of the state knows (yet)
    std::set<std::int16_t> unsendable_;             // events whose date no calendar entry can have
    std::vector<Work> work_;
    bool dirty_ = false;  // the state changed since it was last written
};

// --- The two sides ---------------------------------------------------------------

void CalendarSync::loadState() {
    const std::string& name = setup_.stateFileName;
    // A missing state file is the first sync.
    const FileResult<FileHandle> probe = platform_.openRecordFile(name, RecordAccess::ReadWhenPresent);
    if (!probe) quitOnError("Cannot read the sync state file " + name + ": " + probe.reason());
    if (*probe == NoFile) return;
    OpenFile(platform_, *probe).close();

    const FileResult<std::string> text = platform_.readTextFile(name, MaxStateBytes);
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
    const FileStatus written =
        platform_.replaceTextFile(setup_.stateFileName, syncStateText(state, setup_.context.participantNo));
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
    std::set<std::int16_t> claimed;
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

// --- Deciding -----------------------------------------------------------------------

bool CalendarSync::isSendable(const StoredEvent& local) const { return !unsendable_.contains(local.recordNo); }

std::optional<std::string> CalendarSync::calendarTextOf(const StoredEvent& local, const std::string& uid) {
    const CalendarEntry entry = calendarEntryOf(local, setup_.context, uid);
    if (entry.skipped) {
        note(*entry.skipped);
        return std::nullopt;
    }
    return calendarOf(entry.text);
}

void CalendarSync::decide() {
    // Events whose date no calendar entry can have stay out of the sync (a
    // synced one is left as it is on both sides until it has such a date
    // again), but count among the participant's 50.
    for (const auto& [recordNo, local] : local_) {
        const CalendarEntry entry = calendarEntryOf(local, setup_.context, "");
        if (!entry.skipped) continue;
        note(*entry.skipped);
        unsendable_.insert(recordNo);
    }
    // What the state knows of entries the calendar no longer holds, and
    // that no event is synced with, is forgotten.
    for (auto it = entries_.begin(); it != entries_.end();) {
        const bool forgotten = (it->second.kind == SyncedKind::LeftOut || it->second.kind == SyncedKind::NotAnEvent) &&
                               !listed_.contains(it->first);
        if (forgotten) dirty_ = true;
        it = forgotten ? entries_.erase(it) : std::next(it);
    }

    std::vector<SyncedEntry> linked;
    for (const auto& [href, entry] : entries_)
        if (entry.kind == SyncedKind::Event && !unknown_.contains(href)) linked.push_back(entry);
    for (const SyncedEntry& entry : linked) decideLinked(entry);
    for (const std::string& href : unknown_) decideUnknown(href);

    // The entries left in the calendar that were not looked at again.
    for (const auto& [href, entry] : entries_) {
        if (entry.kind == SyncedKind::LeftOut && !unknown_.contains(href))
            note("\"" + entry.name + "\" is left in the calendar: the participant has " + std::to_string(MaxEvents) +
                 " events");
    }

    // What is left of the events is new here.
    std::set<std::int16_t> linkedRecords;
    for (const auto& [href, entry] : entries_)
        if (entry.kind == SyncedKind::Event) linkedRecords.insert(entry.recordNo);
    for (const Work& work : work_)
        if (work.recordNo != 0) linkedRecords.insert(work.recordNo);
    for (const auto& [recordNo, local] : local_) {
        if (linkedRecords.contains(recordNo) || !isSendable(local)) continue;
        const std::string uid = uidOf(local);
        Work work{Step::SendNew, hrefForUid(setup_.calendar, uid), recordNo, {}, {}, uid, {}, "new", {}};
        // Another entry has the href already: the UID's entry goes beside it.
        if (listed_.contains(work.href)) work.href.insert(work.href.size() - 4, "-" + std::to_string(recordNo));
        work_.push_back(work);
    }
}

void CalendarSync::decideLinked(SyncedEntry entry) {
    const auto local = local_.find(entry.recordNo);
    const bool localGone = local == local_.end();
    if (!localGone && !isSendable(local->second)) return;
    const bool localChanged = !localGone && sentDigest(local->second, entry.uid) != entry.localDigest;

    const auto listed = listed_.find(entry.href);
    bool remoteGone = listed == listed_.end();
    bool remoteChanged = false;
    CalendarEvent remote;
    std::string etag = entry.etag;
    if (!remoteGone && listed->second != entry.etag) {
        const std::optional<CalendarResource> resource = fetchedResource(entry.href);
        if (!resource) {
            remoteGone = true;  // gone between the listing and the fetch
        } else if (resource->kind == ResourceKind::Malformed) {
            note("The calendar entry " + entry.href + " cannot be read (" + resource->problem +
                 "): it is left as it is, and so is the event " + (localGone ? "" : eventText(local->second.event)));
            report_.entriesUnread = true;
            return;
        } else if (resource->kind == ResourceKind::NotAnEvent || resource->event.repeats ||
                   !isEventDay(resource->event.start)) {
            // The entry became something the sync does not take (a repeating
            // event, say): both stay as they are, neither doubled nor lost,
            // until the entry is an event of one day again.
            note("The calendar entry " + entry.href + " of " +
                 (localGone ? std::string("an event deleted here") : eventText(local->second.event)) +
                 " is no longer an event of one day: the sync leaves it and the event as they are");
            return;
        } else {
            remote = resource->event;
            etag = fetched_.at(entry.href).etag.empty() ? listed->second : fetched_.at(entry.href).etag;
            remoteChanged = digestOf(sharedValuesOfEntry(remote)) != entry.remoteDigest;
            if (!remoteChanged) {
                // Only what the sync does not take changed there.
                entries_[entry.href].etag = etag;
                dirty_ = true;
            }
        }
    }

    Work work{Step::Send, entry.href, entry.recordNo, remote, etag, entry.uid, {}, {}, {}};
    if (localGone && remoteGone) {
        entries_.erase(entry.href);
        dirty_ = true;
        return;
    }
    if (localGone) {
        // The record as it was deleted names the event, and what comes back
        // of it comes from there.
        const EventRecord before = events_.peek(entry.recordNo);
        if (before.participantNo == setup_.context.participantNo) work.base = before;
        work.shown = work.base ? eventText(*work.base) : entry.href;
        if (!remoteChanged) {
            work.step = Step::DeleteThere;
            work.why = "deleted here";
        } else {
            // Deleted here, changed there: it comes back here.
            work.step = Step::Add;
            work.why = "back: deleted here, changed in the calendar";
            ++report_.conflicts;
            note(valuesText(sharedValuesOfEntry(remote)) +
                 " was deleted here but changed in the calendar: it is added back here");
        }
        work_.push_back(work);
        return;
    }
    const StoredEvent& here = local->second;
    if (remoteGone) {
        if (!localChanged) {
            work.step = Step::DeleteHere;
            work.why = "deleted in the calendar";
        } else {
            work.step = Step::SendNew;
            work.why = "back: deleted in the calendar, changed here";
            ++report_.conflicts;
            note(eventText(here.event) + " was deleted in the calendar but changed here: it is sent back to the calendar");
        }
        work_.push_back(work);
        return;
    }
    if (!localChanged && !remoteChanged) {
        line("unchanged " + eventText(here.event));
        return;
    }
    if (!localChanged) {
        work.step = Step::Receive;
        work.why = "changed in the calendar";
        work_.push_back(work);
        return;
    }
    work.step = Step::Send;
    work.why = "changed here";
    if (remoteChanged) {
        const SharedValues theirs = sharedValuesOfEntry(remote);
        if (!(theirs == sharedValuesOfEvent(here.event))) {
            ++report_.conflicts;
            work.why = "changed here and in the calendar";
            note(eventText(here.event) +
                 " was changed here and in the calendar: this program's version is kept; the calendar had " +
                 valuesText(theirs));
        }
    }
    work_.push_back(work);
}

std::optional<std::int16_t> CalendarSync::unlinkedEventOfUid(const std::string& uid) const {
    for (const auto& [recordNo, local] : local_) {
        if (uidOf(local) != uid || !isSendable(local)) continue;
        bool taken = false;
        for (const auto& [href, entry] : entries_)
            taken = taken || ((entry.kind == SyncedKind::Event || entry.kind == SyncedKind::Sending) &&
                              entry.recordNo == recordNo);
        for (const Work& work : work_) taken = taken || work.recordNo == recordNo;
        if (!taken) return recordNo;
    }
    return std::nullopt;
}

std::optional<std::int16_t> CalendarSync::unlinkedEventOfValues(const SharedValues& values) const {
    for (const auto& [recordNo, local] : local_) {
        if (!(sharedValuesOfEvent(local.event) == values) || !isSendable(local)) continue;
        bool taken = false;
        for (const auto& [href, entry] : entries_)
            taken = taken || ((entry.kind == SyncedKind::Event || entry.kind == SyncedKind::Sending) &&
                              entry.recordNo == recordNo);
        for (const Work& work : work_) taken = taken || work.recordNo == recordNo;
        if (!taken) return recordNo;
    }
    return std::nullopt;
}

void CalendarSync::leaveInCalendar(const std::string& href, const std::string& etag, const CalendarResource& resource,
                                   const std::string& why) {
    const std::string name = resource.event.summary.empty() ? href : resource.event.summary;
    const auto known = entries_.find(href);
    const bool noted = known != entries_.end() && known->second.kind == SyncedKind::NotAnEvent;
    SyncedEntry entry;
    entry.kind = SyncedKind::NotAnEvent;
    entry.href = href;
    entry.etag = etag;
    entry.uid = resource.event.uid;
    entry.name = name;
    entries_[href] = entry;
    dirty_ = true;
    if (!noted) note("The calendar entry \"" + name + "\" is left in the calendar, not synced: " + why);
}

void CalendarSync::pair(const StoredEvent& local, const std::string& href, const CalendarEvent& remote,
                        const std::string& etag) {
    // The same event on both sides: from now on they are synced.
    const SharedValues theirs = sharedValuesOfEntry(remote);
    SyncedEntry entry;
    entry.kind = SyncedKind::Event;
    entry.recordNo = local.recordNo;
    entry.href = href;
    entry.etag = etag;
    entry.uid = remote.uid.empty() ? uidOf(local) : remote.uid;
    entry.localDigest = sentDigest(local, entry.uid);
    entry.remoteDigest = digestOf(theirs);
    entries_[href] = entry;
    dirty_ = true;
    if (theirs == sharedValuesOfEvent(local.event)) {
        line("unchanged " + eventText(local.event));
        return;
    }
    // The calendar holds another version of one of this program's events,
    // and there is no last sync to tell which side changed: this program's
    // wins, and the calendar's is named.
    ++report_.conflicts;
    note(eventText(local.event) + " is in the calendar as " + valuesText(theirs) +
         ": this program's version is kept");
    work_.push_back(Work{Step::Send, href, local.recordNo, remote, etag, entry.uid, {}, "changed here", {}});
}

void CalendarSync::decideUnknown(const std::string& href) {
    const std::optional<CalendarResource> resource = fetchedResource(href);
    const auto listed = listed_.find(href);
    if (!resource || listed == listed_.end()) return;  // gone between the listing and the fetch
    const std::string etag = fetched_.at(href).etag.empty() ? listed->second : fetched_.at(href).etag;
    if (resource->kind == ResourceKind::Malformed) {
        note("The calendar entry " + href + " cannot be read (" + resource->problem + "): it is left as it is");
        report_.entriesUnread = true;
        return;
    }
    if (resource->kind == ResourceKind::NotAnEvent) {
        leaveInCalendar(href, etag, *resource, "it holds no event");
        return;
    }
    const CalendarEvent& remote = resource->event;
    if (remote.repeats) {
        leaveInCalendar(href, etag, *resource, "it repeats, and a special event is on one day");
        return;
    }
    if (!isEventDay(remote.start)) {
        leaveInCalendar(href, etag, *resource,
                        "its date " + dayText(remote.start) + " is one the form does not take (01-01-1900 to 12-30-9999)");
        return;
    }
    const SharedValues theirs = sharedValuesOfEntry(remote);
    std::optional<std::int16_t> same = remote.uid.empty() ? std::nullopt : unlinkedEventOfUid(remote.uid);
    if (!same) same = unlinkedEventOfValues(theirs);
    if (same) {
        pair(local_.at(*same), href, remote, etag);
        return;
    }
    work_.push_back(Work{Step::Add, href, 0, remote, etag, remote.uid, {}, "new in the calendar", {}});
}

// --- Doing ------------------------------------------------------------------------------

void CalendarSync::noteTakenText(const CalendarEvent& remote) {
    const StoredCalendarText name = storedTextOfCalendarText(remote.summary, FixedText<50>::width());
    const std::string shown = "\"" + remote.summary + "\"";
    if (name.cut) note("The name " + shown + " from the calendar is cut to 50 characters");
    if (!name.lacking.empty())
        note("The name " + shown + " from the calendar has characters the form cannot show (" + name.lacking +
             "): stored as \"?\"");
}

void CalendarSync::apply() {
    std::vector<Work> adds;
    for (const Step step : {Step::DeleteHere, Step::Receive, Step::Add, Step::SendNew, Step::Send, Step::DeleteThere}) {
        std::vector<Work> sends;
        for (const Work& work : work_) {
            if (work.step != step) continue;
            switch (step) {
            case Step::DeleteHere: deleteHere(work); break;
            case Step::Receive: receive(work); break;
            case Step::Add: adds.push_back(work); break;
            case Step::SendNew:
            case Step::Send: sends.push_back(work); break;
            case Step::DeleteThere: deleteThere(work); break;
            }
        }
        if (step == Step::Add) addAll(adds);
        if (step == Step::SendNew && !sends.empty()) {
            // The new entries are noted before they are sent: a sync stopped
            // in between finds them again.
            for (const Work& work : sends) {
                SyncedEntry entry;
                entry.kind = SyncedKind::Sending;
                entry.recordNo = work.recordNo;
                entry.href = work.href;
                entry.uid = work.uid;
                entry.localDigest = sentDigest(local_.at(work.recordNo), work.uid);
                entry.remoteDigest = digestOf(sharedValuesOfEvent(local_.at(work.recordNo).event));
                // An entry sent back keeps its place.
                entries_[work.href] = entry;
            }
            saveState();
        }
        int done = 0;
        for (Work& work : sends) {
            progress("sending " + std::to_string(++done) + " of " + std::to_string(sends.size()));
            send(work);
        }
    }
    if (dirty_) saveState();
}

void CalendarSync::deleteHere(const Work& work) {
    const StoredEvent& local = local_.at(work.recordNo);
    const RewriteResult written = events_.markDeleted(work.recordNo, local.event);
    if (written.write == RecordWrite::Busy) quitOnError("The events file " + events_.fileName() + " is busy: try again");
    if (written.write != RecordWrite::Written) {
        note(eventText(local.event) + " was changed by another run meanwhile: it is not deleted, and the next sync "
                                      "looks at it again");
        return;
    }
    line("deleted here " + eventText(local.event) + " (" + work.why + ")");
    ++report_.deleted;
    local_.erase(work.recordNo);
    entries_.erase(work.href);
    saveState();
}

void CalendarSync::receive(const Work& work) {
    StoredEvent local = local_.at(work.recordNo);
    const SharedValues theirs = sharedValuesOfEntry(work.remote);
    local.event.eventName = theirs.name;
    local.event.year = static_cast<std::int16_t>(theirs.day.year);
    local.event.month = static_cast<std::int16_t>(theirs.day.month);
    local.event.day = static_cast<std::int16_t>(theirs.day.day);
    const RewriteResult written = events_.rewrite(work.recordNo, local.event);
    if (written.write == RecordWrite::Busy) quitOnError("The events file " + events_.fileName() + " is busy: try again");
    if (written.write != RecordWrite::Written) {
        note(eventText(local_.at(work.recordNo).event) +
             " was changed by another run meanwhile: the calendar's " + valuesText(theirs) +
             " is not written, and the next sync looks at it again");
        return;
    }
    noteTakenText(work.remote);
    report_.eventsSaved = true;
    ++report_.received;
    line("received " + eventText(local.event) + " (" + work.why + ")");
    local_[work.recordNo] = local;
    SyncedEntry& entry = entries_[work.href];
    entry.etag = work.etag;
    entry.remoteDigest = digestOf(theirs);
    entry.localDigest = sentDigest(local, entry.uid);
    saveState();
}

void CalendarSync::addAll(std::vector<Work> adds) {
    if (adds.empty()) return;
    // Only as many as make 50 events; the rest stay in the calendar.
    const std::size_t count = local_.size();
    const std::size_t limit = MaxEvents;
    const std::size_t room = count < limit ? limit - count : 0;
    for (std::size_t i = room; i < adds.size(); ++i) {
        const Work& work = adds[i];
        SyncedEntry entry;
        entry.kind = SyncedKind::LeftOut;
        entry.href = work.href;
        entry.etag = work.etag;
        entry.uid = work.uid;
        entry.name = work.remote.summary;
        entries_[work.href] = entry;
        line("left in the calendar " + valuesText(sharedValuesOfEntry(work.remote)));
        note(valuesText(sharedValuesOfEntry(work.remote)) + " is left in the calendar: the participant has " +
             std::to_string(MaxEvents) + " events");
    }
    adds.resize(std::min(adds.size(), room));

    // Each event is noted with the record it is to get before it is added,
    // so that a sync stopped in between knows it when it finds it.
    const std::int32_t first = events_.appendPosition();
    for (std::size_t i = 0; i < adds.size(); ++i) {
        const Work& work = adds[i];
        SyncedEntry entry;
        entry.kind = SyncedKind::Adding;
        entry.recordNo = static_cast<std::int16_t>(std::min<std::int32_t>(first + static_cast<std::int32_t>(i), MaxRecordNo));
        entry.href = work.href;
        entry.etag = work.etag;
        entry.uid = work.uid;
        entry.remoteDigest = digestOf(sharedValuesOfEntry(work.remote));
        entries_[work.href] = entry;
    }
    saveState();

    int done = 0;
    for (const Work& work : adds) {
        progress("adding " + std::to_string(++done) + " of " + std::to_string(adds.size()));
        const SharedValues theirs = sharedValuesOfEntry(work.remote);
        EventRecord event;
        if (work.base) {
            event = *work.base;
        } else {
            event.distanceUnit = setup_.context.preferredUnit == 'm' ? 'M' : 'K';
        }
        event.eventName = theirs.name;
        event.year = static_cast<std::int16_t>(theirs.day.year);
        event.month = static_cast<std::int16_t>(theirs.day.month);
        event.day = static_cast<std::int16_t>(theirs.day.day);
        const AppendResult appended = events_.append(event);
        if (appended.write == RecordWrite::Busy)
            quitOnError("The events file " + events_.fileName() + " is busy: try again");
        if (appended.write != RecordWrite::Written) {
            note(valuesText(theirs) + " is left in the calendar: the events file holds the most records it can");
            entries_.erase(work.href);
            continue;
        }
        noteTakenText(work.remote);
        event.status = 'a';
        event.participantNo = setup_.context.participantNo;
        const StoredEvent stored{static_cast<std::int16_t>(appended.recordNo), event};
        local_[stored.recordNo] = stored;
        report_.eventsSaved = true;
        ++report_.received;
        line("received " + eventText(event) + " (" + work.why + ")");
        SyncedEntry& entry = entries_[work.href];
        entry.kind = SyncedKind::Event;
        entry.recordNo = stored.recordNo;
        entry.localDigest = sentDigest(stored, entry.uid);
        saveState();
    }
}

bool CalendarSync::decideAgain(Work& work) {
    const std::optional<ServerEntry> now = server_.fetchOne(work.href);
    if (!now || !now->data) {
        switch (work.step) {
        case Step::DeleteThere:
            entries_.erase(work.href);
            return false;
        case Step::Send:
            // Deleted there meanwhile, changed here: it goes back.
            note(eventText(local_.at(work.recordNo).event) +
                 " was deleted in the calendar but changed here: it is sent back to the calendar");
            ++report_.conflicts;
            work.step = Step::SendNew;
            return true;
        default:
            return true;
        }
    }
    const CalendarResource resource = readCalendarResource(*now->data, setup_.context.today);
    if (resource.kind != ResourceKind::Event || resource.event.repeats || !isEventDay(resource.event.start)) {
        note("The calendar entry " + work.href + " was changed meanwhile into one the sync does not take: it is "
                                                 "left for the next sync");
        report_.entriesUnread = true;
        return false;
    }
    const SharedValues theirs = sharedValuesOfEntry(resource.event);
    const SyncedEntry* entry = entryAt(work.href);
    if (work.step == Step::DeleteThere) {
        if (entry != nullptr && digestOf(theirs) != entry->remoteDigest) {
            // Deleted here, changed there meanwhile: it comes back here.
            ++report_.conflicts;
            note(valuesText(theirs) + " was deleted here but changed in the calendar: it is added back here");
            Work back{Step::Add, work.href, 0, resource.event, now->etag, entry->uid, {}, "back: deleted here, changed in the calendar", {}};
            const EventRecord before = events_.peek(entry->recordNo);
            if (before.participantNo == setup_.context.participantNo) back.base = before;
            entries_.erase(work.href);
            addAll({back});
            return false;
        }
        work.etag = now->etag;
        return true;
    }
    // A write of this program's version: it wins, and what the calendar
    // holds now is named when it differs.
    if (work.step == Step::SendNew && entry != nullptr && entry->kind == SyncedKind::Sending &&
        !resource.event.uid.empty() && resource.event.uid != work.uid) {
        note("The calendar holds another entry at " + work.href + ": " + eventText(local_.at(work.recordNo).event) +
             " is left for the next sync");
        entries_.erase(work.href);
        report_.entriesUnread = true;
        return false;
    }
    const StoredEvent& here = local_.at(work.recordNo);
    if (!(theirs == sharedValuesOfEvent(here.event))) {
        ++report_.conflicts;
        note(eventText(here.event) + " was changed in the calendar meanwhile: this program's version is kept; the "
                                     "calendar had " + valuesText(theirs));
    }
    work.step = Step::Send;
    work.etag = now->etag;
    return true;
}

void CalendarSync::send(Work work) {
    for (int round = 0; round < MaxWriteRounds; ++round) {
        const StoredEvent& local = local_.at(work.recordNo);
        const std::optional<std::string> text = calendarTextOf(local, work.uid);
        if (!text) return;
        const std::optional<std::string> expected = work.step == Step::SendNew ? std::nullopt : std::optional(work.etag);
        const PutResult put = server_.put(work.href, *text, expected);
        if (put.outcome == WriteOutcome::Written) {
            SyncedEntry& entry = entries_[work.href];
            entry.kind = SyncedKind::Event;
            entry.recordNo = work.recordNo;
            entry.href = work.href;
            entry.uid = work.uid;
            entry.etag = put.etag;
            entry.localDigest = sentDigest(local, work.uid);
            entry.remoteDigest = digestOf(sharedValuesOfEvent(local.event));
            ++report_.sent;
            line("sent " + eventText(local.event) + " (" + work.why + ")");
            saveState();
            return;
        }
        if (!decideAgain(work)) return;
    }
    note(eventText(local_.at(work.recordNo).event) + " keeps being changed in the calendar: it is left for the next sync");
    report_.entriesUnread = true;
}

void CalendarSync::deleteThere(Work work) {
    const std::string name = work.shown.empty() ? work.href : work.shown;
    for (int round = 0; round < MaxWriteRounds; ++round) {
        if (server_.remove(work.href, work.etag) == WriteOutcome::Written) {
            ++report_.deleted;
            line("deleted in the calendar " + name + " (" + work.why + ")");
            entries_.erase(work.href);
            saveState();
            return;
        }
        if (!decideAgain(work)) return;
    }
    note("The calendar entry " + name + " keeps being changed in the calendar: it is left for the next sync");
    report_.entriesUnread = true;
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

}  // namespace

void runCalendarSync(Platform& platform, HttpClient& client, const SyncSetup& setup, SyncReport& report,
                     const SyncProgress& progress) {
    CalendarSync sync(platform, client, setup, report, progress);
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
           std::to_string(report.deleted) + " deleted, " + plural(report.conflicts, "conflict");
}

}  // namespace se
