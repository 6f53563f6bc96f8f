// The steps of a sync on either side, and the decision taken again, by the
// same rules, when a write finds the calendar changed meanwhile. The state
// file is written when a batch of new entries or new events is about to be
// made (each noted first, so that a sync stopped in between finds them
// again) and once at the end; a step lost between two writes is one the
// next sync finds again from the two sides, without doubling or losing.
#include <algorithm>

#include "export/event_texts.h"
#include "export/event_uid.h"
#include "export/icalendar_export.h"
#include "outcome/program_end.h"
#include "sync/calendar_sync_parts.h"
#include "sync/calendar_text.h"

namespace se::sync_parts {

namespace {

// How near to today a day is, for the entries that come in when not all
// fit: the soonest upcoming first, then the most recent past ones.
std::pair<int, int> nearness(const SharedValues& values, const std::chrono::year_month_day& today) {
    // Year, month and day as one number, 2025-03-09 as 20250309, which compares in the order of
    // the calendar though it does not count days.
    const int day = values.year * 10000 + values.month * 100 + values.day;
    const int now = static_cast<int>(today.year()) * 10000 + static_cast<int>(static_cast<unsigned>(today.month())) * 100 +
                    static_cast<int>(static_cast<unsigned>(today.day()));
    // The first number puts today and later before the past; the second is negated for past days,
    // so that the latest of them comes first. With today 2025-03-10, the order is 2025-03-10 (0,
    // 20250310), 2025-04-01 (0, 20250401), 2025-03-09 (1, -20250309), 2024-12-31 (1, -20241231).
    return day >= now ? std::pair(0, day) : std::pair(1, -day);
}

}  // namespace

// --- Doing ------------------------------------------------------------------------------

void CalendarSync::noteTakenText(const CalendarEvent& remote) {
    // Called by receive and add only after the record is written, so that no note tells of a name
    // that was not stored. One name can bring both notes.
    const StoredCalendarText name = storedTextOfCalendarText(remote.summary, FixedText<50>::width());
    const std::string shown = "\"" + remote.summary + "\"";
    if (name.cut) note("The name " + shown + " from the calendar is cut to 50 characters");
    if (!name.lacking.empty())
        note("The name " + shown + " from the calendar has characters the form cannot show (" + name.lacking +
             "): stored as \"?\"");
}

// Once set here, busy_ stays set: deleteHere, receive, addAll and add then leave the events file
// alone, and the note is given once, not for each step. Sends and deletions in the calendar still
// go on, as they do not write the events file themselves.
bool CalendarSync::isBusy(RecordWrite write) {
    if (write != RecordWrite::Busy) return false;
    if (!busy_)
        note("The events file " + events_.fileName() +
             " is busy: try again (what is not synced here yet waits for the next sync)");
    busy_ = true;
    report_.unfinished = true;
    return true;
}

// Carries out the planned work one kind of step at a time. Deletions here come before additions,
// because addAll counts the events still in local_ to find how many places are free: with 50
// events, one deleted here lets one new entry in.
void CalendarSync::apply() {
    std::vector<Work> adds;
    for (const Step step : {Step::DeleteHere, Step::Receive, Step::Add, Step::SendNew, Step::Send, Step::DeleteThere}) {
        // Holds copies, so what decideAgain changes in a step or an ETag does not reach work_,
        // which the later passes still go through.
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
                // Both digests are those of what is about to be sent. Should decideAgain find the
                // entry already there with the same values, it needs to set only the kind and the
                // ETag to make this a full link.
                entry.localDigest = sentDigest(local_.at(work.recordNo), work.uid);
                entry.remoteDigest = digestOf(sharedValuesOfEvent(local_.at(work.recordNo).event));
                // An entry sent back keeps its place.
                entries_[work.key] = entry;
            }
            saveState();
        }
        int done = 0;
        for (Work& work : sends) {
            progress("sending " + std::to_string(++done) + " of " + std::to_string(sends.size()));
            send(work);
        }
    }
    // Told only after all passes, since a deletion in the calendar can still turn into an addition
    // in decideAgain, and that one may find no place either.
    if (!leftOut_.empty()) {
        for (const Work& work : leftOut_) line("left in the calendar " + work.why);
        note(plural(static_cast<int>(leftOut_.size()), "entry") + " of the calendar " +
             (leftOut_.size() == 1 ? "is" : "are") + " left there: the participant has " + std::to_string(MaxEvents) +
             " events (--verbose names them)");
    }
    // The steps only mark the state as changed; this one write covers what they did since the last
    // batch was noted.
    if (dirty_) saveState();
}

void CalendarSync::deleteHere(const Work& work) {
    // Leaving without touching the entry keeps the old link, from which the next sync comes to the
    // same decision again.
    if (busy_) return;
    const StoredEvent& local = local_.at(work.recordNo);
    // The event as this run knows it goes along with the number. Any answer but Written leaves the
    // link and local_ as they were.
    const RewriteResult written = events_.markDeleted(work.recordNo, local.event);
    if (isBusy(written.write)) return;
    if (written.write != RecordWrite::Written) {
        note(eventText(local.event) + " was changed by another run meanwhile: it is not deleted, and the next sync "
                                      "looks at it again");
        return;
    }
    // Before the erase below, since local refers into local_.
    line("deleted here " + eventText(local.event) + " (" + work.why + ")");
    ++report_.deleted;
    local_.erase(work.recordNo);
    entries_.erase(work.key);
    dirty_ = true;
}

void CalendarSync::receive(const Work& work) {
    if (busy_) return;
    // A copy, changed only in name and date, so the rest of the record is written back as it was.
    // local_ keeps the old event until the write has succeeded, and the note for a refused write
    // still names that one.
    StoredEvent local = local_.at(work.recordNo);
    const SharedValues theirs = sharedValuesOfEntry(work.remote);
    local.event.eventName = theirs.name;
    local.event.year = theirs.year;
    local.event.month = theirs.month;
    local.event.day = theirs.day;
    const RewriteResult written = events_.rewrite(work.recordNo, local.event);
    if (isBusy(written.write)) return;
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
    // Both digests are taken after the change. With the old localDigest, the next sync would take
    // the values just received for a change made here and send them back.
    SyncedEntry& entry = entries_[work.key];
    entry.href = work.href;
    entry.etag = work.etag;
    entry.remoteDigest = digestOf(theirs);
    entry.localDigest = sentDigest(local, entry.uid);
    dirty_ = true;
}

// Takes its own copy of the list, which it sorts and shortens. It also serves decideAgain with a
// single event that comes back, so the limit of 50 and the noting before the write hold there too.
void CalendarSync::addAll(std::vector<Work> adds) {
    if (adds.empty()) return;
    if (busy_) {
        // No record will be written for these, so no link may stay; the next sync meets them as
        // new in the calendar.
        for (const Work& work : adds) entries_.erase(work.key);
        return;
    }
    // Only as many as make 50 events, the soonest upcoming first; the rest
    // stay in the calendar.
    std::stable_sort(adds.begin(), adds.end(), [this](const Work& a, const Work& b) {
        return nearness(sharedValuesOfEntry(a.remote), setup_.context.today) <
               nearness(sharedValuesOfEntry(b.remote), setup_.context.today);
    });
    const std::size_t count = local_.size();
    const std::size_t limit = MaxEvents;
    // Unsigned numbers: without the comparison, a count above the limit would wrap round to a huge
    // room.
    const std::size_t room = count < limit ? limit - count : 0;
    // With 47 events here and 5 entries to add, room is 3: those at 3 and 4 in the sorted order
    // are left out, and the first 3 go on.
    for (std::size_t i = room; i < adds.size(); ++i) {
        const Work& work = adds[i];
        SyncedEntry entry;
        entry.kind = SyncedKind::LeftOut;
        entry.href = work.href;
        entry.etag = work.etag;
        entry.uid = work.uid;
        entry.name = work.remote.summary;
        entries_[work.key] = entry;
        Work shown = work;
        shown.why = valuesText(sharedValuesOfEntry(work.remote));
        leftOut_.push_back(shown);
    }
    adds.resize(std::min(adds.size(), room));
    if (adds.empty()) {
        // No place was free, so the write of the state further down is not reached; the entries
        // just noted as left out wait for the one at the end of apply.
        dirty_ = true;
        return;
    }

    // Each event is noted with the record it is to get before it is added,
    // so that a sync stopped in between knows it when it finds it.
    const std::int32_t first = events_.appendPosition();
    for (std::size_t i = 0; i < adds.size(); ++i) {
        const Work& work = adds[i];
        SyncedEntry entry;
        entry.kind = SyncedKind::Adding;
        // A forecast, from the position where the next append goes: with first at 12, the third
        // entry is noted for record 14. The sum is made in 64 bits so that it cannot overflow
        // before recordNoOf checks it. The number that append really gives replaces it in add.
        entry.recordNo = recordNoOf(first + static_cast<std::int64_t>(i)).value_or(MaxRecordNo);
        entry.href = work.href;
        entry.etag = work.etag;
        entry.uid = work.uid;
        entry.remoteDigest = digestOf(sharedValuesOfEntry(work.remote));
        entries_[work.key] = entry;
    }
    // Has to come before the first append: a stop between an append and a later note would leave a
    // record that the state knows nothing of.
    saveState();

    int done = 0;
    for (const Work& work : adds) {
        progress("adding " + std::to_string(++done) + " of " + std::to_string(adds.size()));
        add(work);
    }
}

void CalendarSync::add(const Work& work) {
    // Set at once, as each way out below changes entries_, by removing the note or completing it.
    dirty_ = true;
    if (busy_) {
        entries_.erase(work.key);
        return;
    }
    const SharedValues theirs = sharedValuesOfEntry(work.remote);
    // An event that comes back brings what its record held; a new one is
    // blank but for the participant's unit.
    EventRecord event;
    if (work.base) event = *work.base;
    else event.distanceUnit = storedUnitOf(setup_.context.counting.preferredUnit);
    event.eventName = theirs.name;
    event.year = theirs.year;
    event.month = theirs.month;
    event.day = theirs.day;
    const AppendResult appended = events_.append(event);
    if (isBusy(appended.write)) {
        // The note made by addAll promised a record that was not written; it goes, so that the
        // state does not link the entry to a record that is not its own.
        entries_.erase(work.key);
        return;
    }
    if (appended.write != RecordWrite::Written) {
        note(valuesText(theirs) + " is left in the calendar: the events file holds the most records it can");
        entries_.erase(work.key);
        return;
    }
    noteTakenText(work.remote);
    // Completes the copy kept in local_ after the append. The digest below is taken from this
    // completed event.
    event.status = 'a';
    event.participantNo = setup_.context.participantNo;
    const StoredEvent stored{appended.recordNo, event};
    local_[stored.recordNo] = stored;
    report_.eventsSaved = true;
    ++report_.received;
    line("received " + eventText(event) + " (" + work.why + ")");
    // addAll has already put in the href, ETag, UID and remote digest; only what is known after
    // the append is filled in here, and the kind becomes that of a full link.
    SyncedEntry& entry = entries_[work.key];
    entry.kind = SyncedKind::Event;
    entry.recordNo = stored.recordNo;
    entry.localDigest = sentDigest(stored, entry.uid);
}

// Fetches the one entry and sets it against the link and the event here, to give decideSync fresh
// facts. Nothing is returned when the entry found cannot be decided on; the note and the report
// are then already made, and the caller has only to stop.
std::optional<CalendarSync::Refetched> CalendarSync::refetch(const Work& work) {
    const std::optional<ServerEntry> now = server_.fetchOne(work.href);
    const SyncedEntry* known = entryOf(work.key);
    // Only a full link counts as a last sync. An entry still noted as Sending or Adding is judged
    // by the rules for events not synced yet.
    const bool synced = known != nullptr && known->kind == SyncedKind::Event;
    const auto local = local_.find(work.recordNo);
    const bool here = work.recordNo != 0 && local != local_.end();

    Refetched again;
    again.etag = now ? now->etag : std::string();
    again.facts.synced = synced;
    again.facts.theirs = synced && isOthersLink(*known);
    // Without a last sync, an event that is here counts as Changed. The order of the tests
    // matters: known is looked into only when synced has shown that it is there.
    again.facts.here = !here                                                                ? SideNow::Absent
                       : !synced || sentDigest(local->second, work.uid) != known->localDigest ? SideNow::Changed
                                                                                              : SideNow::Unchanged;
    if (!now || !now->data) return again;  // gone: Absent there
    const CalendarResource resource = readCalendarResource(*now->data, setup_.context.today);
    if (resource.kind != ResourceKind::Event || resource.event.repeats || resource.event.cancelled ||
        !isEventDay(resource.event.start)) {
        note("The calendar entry " + work.href + " was changed meanwhile into one the sync does not take: it is "
                                                 "left for the next sync");
        report_.entriesUnread = true;
        return std::nullopt;
    }
    again.remote = resource.event;
    // An entry without a UID is not taken for another's; only a different UID is.
    if (!again.remote.uid.empty() && again.remote.uid != work.uid) {
        // Another event's entry took the href meanwhile.
        note("The calendar holds another entry at " + work.href + ": " +
             (here ? eventText(local->second.event) : work.shown) + " is left for the next sync");
        // The href planned for the new entry is taken, so the note that the event was being sent
        // there is dropped. A full link stays as it is.
        if (known != nullptr && known->kind == SyncedKind::Sending) entries_.erase(work.key);
        report_.entriesUnread = true;
        return std::nullopt;
    }
    const SharedValues theirs = sharedValuesOfEntry(again.remote);
    // Compares name and date, not the ETag. An entry stored again with the same name and date is
    // Unchanged, though its new ETag made the write fail.
    again.facts.there = !synced || digestOf(theirs) != known->remoteDigest ? SideNow::Changed : SideNow::Unchanged;
    again.facts.sameValues = here && theirs == sharedValuesOfEvent(local->second.event);
    return again;
}

// Answers true when the caller is to try its write again with the step and ETag now in work, and
// false when the matter is settled here or left for the next sync.
bool CalendarSync::decideAgain(Work& work) {
    const std::optional<Refetched> again = refetch(work);
    if (!again) return false;
    const SyncVerdict verdict = decideSync(again->facts);
    // A weak ETag, which the server will not match: the fetch just made
    // stands for it, and the write goes without one.
    const std::string expected = isWeakEtag(again->etag) ? std::string() : again->etag;
    const SharedValues theirs = sharedValuesOfEntry(again->remote);

    switch (verdict.action) {
    case SyncAction::Send:
    case SyncAction::SendNew:
        if (verdict.conflict) {
            const std::string event = eventText(local_.at(work.recordNo).event);
            nameConflict(work, verdict.action == SyncAction::SendNew
                                   ? event + " was deleted in the calendar but changed here: it is sent back to the calendar"
                                   : event + " was changed in the calendar meanwhile: this program's version is kept; "
                                             "the calendar had " + valuesText(theirs));
        }
        // The step itself can change: an event changed here whose entry is now gone gets SendNew,
        // so that the next round creates an entry and no longer expects an old one.
        work.step = stepOf(verdict.action);
        work.etag = expected;
        return true;
    case SyncAction::DeleteThere:
        // Deleted here and Unchanged there: only the ETag had moved on, and the same deletion is
        // tried again with the new one.
        work.etag = expected;
        return true;
    case SyncAction::Add: {
        // Deleted here, changed there meanwhile: it comes back here.
        nameConflict(work, valuesText(theirs) + " was deleted here but changed in the calendar: it is added back here");
        Work back = work;
        back.step = Step::Add;
        back.remote = again->remote;
        back.etag = again->etag;
        back.recordNo = 0;
        back.why = std::string(verdict.why);
        // The record of the deleted event, for what the calendar does not hold. It is used only if
        // it bears this participant's number; otherwise add begins with a blank one.
        const EventRecord before = events_.peek(work.recordNo);
        if (before.participantNo == setup_.context.participantNo) back.base = before;
        entries_.erase(work.key);
        addAll({back});
        return false;
    }
    case SyncAction::Receive:
        work.remote = again->remote;
        // The ETag as the server gave it, even a weak one, goes into the state; the emptied form
        // in expected is for writes alone.
        work.etag = again->etag;
        receive(work);
        return false;
    case SyncAction::Nothing:
        // In step after all (an entry noted as sent, found there as sent).
        if (entryOf(work.key) != nullptr) {
            SyncedEntry& entry = entries_[work.key];
            entry.kind = SyncedKind::Event;
            entry.etag = again->etag;
            dirty_ = true;
        }
        return false;
    case SyncAction::Forget:
    case SyncAction::DeleteHere:
        // For a deletion whose entry turns out to be gone as well, both sides are Absent: the link
        // is dropped, and nothing is counted as deleted by this run.
        entries_.erase(work.key);
        dirty_ = true;
        return false;
    }
    return false;
}

// Works on its own copy of the work, since each failed round may give it another step and ETag.
// Any outcome but Written leads to decideAgain, and the limit on rounds keeps an entry that
// changes again and again from holding up the sync.
void CalendarSync::send(Work work) {
    for (int round = 0; round < MaxWriteRounds; ++round) {
        const StoredEvent& local = local_.at(work.recordNo);
        const std::optional<std::string> text = calendarTextOf(local, work.uid);
        if (!text) return;
        // No value means that no entry may be there yet; an empty ETag is something else, a write
        // over an entry without a condition that can be matched.
        const std::optional<std::string> expected = work.step == Step::SendNew ? std::nullopt : std::optional(work.etag);
        const PutResult put = server_.put(work.href, *text, expected);
        if (put.outcome == WriteOutcome::Written) {
            SyncedEntry& entry = entries_[work.key];
            entry.kind = SyncedKind::Event;
            entry.recordNo = work.recordNo;
            // The href from the answer, which need not be the one asked for; later fetches and
            // writes have to go there.
            entry.href = put.href;
            entry.uid = work.uid;
            entry.etag = put.etag;
            // Taken from the event just sent, both of them, so that the next sync finds each side
            // Unchanged if nobody touches it.
            entry.localDigest = sentDigest(local, work.uid);
            entry.remoteDigest = digestOf(sharedValuesOfEvent(local.event));
            ++report_.sent;
            line("sent " + eventText(local.event) + " (" + work.why + ")");
            dirty_ = true;
            return;
        }
        if (!decideAgain(work)) return;
    }
    note(eventText(local_.at(work.recordNo).event) + " keeps being changed in the calendar: it is left for the next sync");
    report_.entriesUnread = true;
}

// With the event absent here, decideAgain answers true only for another deletion. If the entry was
// changed there, it has by then been handed to addAll to come back here, and this method must not
// go on to remove it.
void CalendarSync::deleteThere(Work work) {
    const std::string name = work.shown.empty() ? work.href : work.shown;
    for (int round = 0; round < MaxWriteRounds; ++round) {
        if (server_.remove(work.href, work.etag) == WriteOutcome::Written) {
            ++report_.deleted;
            line("deleted in the calendar " + name + " (" + work.why + ")");
            // The link goes only after the server has confirmed the deletion. Until then it is
            // what shows the next sync that the entry was deleted here and is not a new one.
            entries_.erase(work.key);
            dirty_ = true;
            return;
        }
        if (!decideAgain(work)) return;
    }
    note("The calendar entry " + name + " keeps being changed in the calendar: it is left for the next sync");
    report_.entriesUnread = true;
}
}  // namespace se::sync_parts
