#pragma once
// The parts of the calendar sync, shared by its three files: the sync as a
// whole and the state it keeps (calendar_sync.cpp), what it decides for each
// event (sync_decisions.cpp), and the steps that carry it out on either side
// (sync_steps.cpp). Nothing outside the sync includes this.
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "export/event_uid.h"
#include "platform/files/files.h"
#include "store/participant_events.h"
#include "sync/calendar_reading.h"
#include "sync/calendar_server.h"
#include "sync/calendar_sync.h"
#include "sync/event_mapping.h"
#include "sync/sync_rules.h"
#include "sync/sync_state.h"

namespace se::sync_parts {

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

// The step of an action of the rules (Nothing and Forget take none).
Step stepOf(SyncAction action);

// Why an entry of the calendar is not taken in.
enum class NotTakenReason { NoEvent, Cancelled, Repeats, DateOutOfRange };

// An entry left in the calendar, as the sync names it once.
struct NotTaken {
    std::string name;  // the entry's name, or its href when it has none
    NotTakenReason reason = NotTakenReason::NoEvent;
    std::string why;  // "it repeats, and a special event is on one day"
};

struct Work {
    Step step = Step::Send;
    std::string key;  // of the event's entry in the state (its UID)
    std::string href;
    RecordNo recordNo = 0;
    CalendarEvent remote;  // Receive, Add: the calendar's entry
    // The entry's ETag as last seen; empty for none: the write carries no
    // If-Match (the server gave none, or a weak one the fetch just checked).
    std::string etag;
    std::string uid;
    // Add: the event's record before it was deleted here, whose other values
    // come back with it.
    std::optional<EventRecord> base;
    // Why, for the event's line: "new", "changed here", ...
    std::string why;
    // DeleteThere: the event as its line names it.
    std::string shown;
    // A conflict of this event was named already in this sync.
    bool conflictNamed = false;
};

// An event as the lines name it: '"Spring 10K" 04-20-2026'.
std::string eventText(const EventRecord& event);
// The same of a calendar entry's name and date.
std::string valuesText(const SharedValues& values);
// "1 entry", "3 entries".
std::string plural(int count, const std::string& word);
// The key of an entry in the state: its UID; an entry without one, by its
// href (a line feed first, which no UID holds).
std::string stateKeyOf(const SyncedEntry& entry);
// An ETag the server marks weak: W/"...".
bool isWeakEtag(const std::string& etag);

// The calendar's side of an entry the state links to an event.
struct CalendarSide {
    SideNow now = SideNow::Absent;
    std::string href;      // where the calendar holds it now
    CalendarEvent entry;   // as fetched, when its ETag changed
    bool fetched = false;  // entry holds what the calendar holds now
    std::string etag;      // as it is now
};

class CalendarSync {
public:
    CalendarSync(Files& files, HttpClient& client, const SyncSetup& setup, SyncReport& report,
                 const SyncProgress& progress)
        : files_(files), setup_(setup), report_(report), progress_(progress),
          server_(client, setup.calendar, setup.user),
          events_(files, setup.eventsFileName, setup.context.participantNo) {}

    void run();
    int requests() const { return server_.requests(); }

private:
    // --- The two sides as they are -------------------------------------------
    // False when there was no state file (a first sync).
    bool loadState();
    void saveState();
    void loadEvents();
    void resolveNotedAdds();
    void resolveNotedSends();
    void fetchWhatChanged();
    // Entries whose href holds another event now, and entries found at a
    // new href.
    void findMovedEntries();
    std::optional<CalendarResource> fetchedResource(const std::string& href);
    std::string fetchedEtag(const std::string& href) const;

    // --- Deciding -------------------------------------------------------------
    void decide();
    void decideLinked(const SyncedEntry& entry);
    // Nothing when the entry is to be left as it is this time (a note says
    // why).
    std::optional<CalendarSide> calendarSideOf(const SyncedEntry& entry, const StoredEvent* local);
    void decideUnknown(const std::string& href);
    void decideUnlinkedPair(const StoredEvent& local, const std::string& href, const CalendarEvent& remote,
                            const std::string& etag);
    // Whether the event is linked to an entry already, or has work of its
    // own in this sync.
    bool isTaken(RecordNo recordNo) const;
    std::optional<RecordNo> unlinkedEventOfUid(const std::string& uid) const;
    std::optional<RecordNo> unlinkedEventOfValues(const SharedValues& values) const;
    void leaveInCalendar(const std::string& href, const std::string& etag, const CalendarResource& resource,
                         NotTakenReason reason, const std::string& why);
    // The entries left in the calendar that are named for the first time:
    // one of them named on standard error, more counted there by reason;
    // each named on standard output with --verbose.
    void noteNotTaken();
    // Whether the UID is one this program gives another participant, or
    // the events of another product.
    bool isOthersUid(const std::string& uid) const;
    // Whether a link to an event here, as an earlier version made them, is
    // to another's entry.
    bool isOthersLink(const SyncedEntry& entry) const;
    // A first sync of a calendar holding more entries made elsewhere than
    // the participant has room for: nothing is taken in or written.
    bool refusesAGeneralCalendar(bool firstSync);
    void nameConflict(Work& work, const std::string& text);

    // --- Doing ------------------------------------------------------------------
    void apply();
    void deleteHere(const Work& work);
    void receive(const Work& work);
    // Adds the events new in the calendar, or back, as far as the 50 go.
    void addAll(std::vector<Work> adds);
    void add(const Work& work);
    void send(Work work);
    void deleteThere(Work work);
    // After a write found the entry changed: what it holds now decides
    // again, by the same rules. True when the write is to be tried again
    // (work then holds the step and the ETag); false when it is done with.
    bool decideAgain(Work& work);
    // The facts of the work's event with its entry as the calendar holds it
    // now; nothing when the entry is to be left for the next sync (a note
    // said why).
    struct Refetched {
        SyncFacts facts;
        CalendarEvent remote;
        std::string etag;
    };
    std::optional<Refetched> refetch(const Work& work);
    // Whether a write to the events file found it busy; the first names it.
    bool isBusy(RecordWrite write);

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
    SyncedEntry* entryOf(const std::string& key) {
        const auto found = entries_.find(key);
        return found == entries_.end() ? nullptr : &found->second;
    }
    // The state's entry at href, if any.
    const SyncedEntry* entryAtHref(const std::string& href) const;
    void indexHrefs();
    void noteTakenText(const CalendarEvent& remote);
    void line(const std::string& text) { report_.eventLines.push_back(text); }
    void note(const std::string& text) { report_.notes.push_back(text); }
    void progress(const std::string& text) {
        if (progress_) progress_(text);
    }

    Files& files_;
    const SyncSetup& setup_;
    SyncReport& report_;
    const SyncProgress& progress_;
    CalendarServer server_;
    ParticipantEvents events_;

    // The state, by UID; written in that order.
    std::map<std::string, SyncedEntry> entries_;
    std::map<std::string, std::string> keyOfHref_;  // the state's hrefs and the keys of their entries
    std::map<RecordNo, StoredEvent> local_;     // the participant's events, by record number
    std::map<std::string, std::string> listed_;     // the calendar's entries and their ETags
    std::map<std::string, ServerEntry> fetched_;    // those fetched, with their data
    std::set<std::string> unknown_;                 // hrefs no entry of the state knows (yet)
    std::map<std::string, std::string> movedTo_;    // keys of entries found at a new href, and the href
    // Keys of entries whose href the calendar now gives another event (of
    // another UID): not theirs any more.
    std::set<std::string> displaced_;
    std::set<RecordNo> unsendable_;             // events whose date no calendar entry can have
    std::vector<Work> work_;
    std::vector<Work> leftOut_;  // entries left in the calendar for want of room
    // The lines of entries the sync does not take, said once the sync goes
    // ahead (a refused first sync says only why it is refused).
    std::vector<NotTaken> notTaken_;
    bool dirty_ = false;  // the state changed since it was last written
    bool busy_ = false;   // a write found the events file busy: the rest here waits for the next sync
};

}  // namespace se::sync_parts
