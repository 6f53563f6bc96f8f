// What the sync decides for each event and entry: the facts of the two
// sides gathered against what the state says they were, and the rules of
// sync_rules asked for the step.
#include <algorithm>
#include <set>

#include "export/event_texts.h"
#include "export/event_uid.h"
#include "export/icalendar_export.h"
#include "outcome/program_end.h"
#include "sync/calendar_sync_parts.h"
#include "sync/calendar_text.h"
#include "text/date_text.h"

namespace se::sync_parts {

namespace {

// "p1-r12-3f9a0c1e5b7d2a64@special-events": the participant's number, the
// record's and the digest of the name, as eventUid makes them.
struct UidParts {
    // Kept as text and compared as text, so the digits count as written: "01" is not "1".
    std::string participant;
    std::string record;
    std::string nameDigest;
};
// Cuts off the "p" and the ending, then splits at the first "-r" and the next "-". A UID of any
// other shape, an empty one included, gives nothing, which isOthersUid takes as not another's.
std::optional<UidParts> partsOfUid(const std::string& uid) {
    constexpr std::string_view Ending = "@special-events";
    if (!uid.ends_with(Ending) || !uid.starts_with("p")) return std::nullopt;
    // The "p" and the ending cannot overlap, as the ending starts with "@", so this length does
    // not go below zero. The UID above leaves "1-r12-3f9a0c1e5b7d2a64", with record at 1 and
    // digest at 5.
    const std::string body = uid.substr(1, uid.size() - 1 - Ending.size());
    const std::size_t record = body.find("-r");
    const std::size_t digest = record == std::string::npos ? std::string::npos : body.find('-', record + 2);
    // The digest must have exactly 16 characters: 22 - 5 - 1 in that example.
    if (digest == std::string::npos || body.size() - digest - 1 != 16) return std::nullopt;
    const auto digits = [](std::string_view text, std::string_view allowed) {
        return !text.empty() && text.find_first_not_of(allowed) == std::string_view::npos;
    };
    const std::string participant = body.substr(0, record);
    if (!digits(participant, "0123456789") || !digits(body.substr(record + 2, digest - record - 2), "0123456789") ||
        !digits(body.substr(digest + 1), "0123456789abcdef"))
        return std::nullopt;
    return UidParts{participant, body.substr(record + 2, digest - record - 2), body.substr(digest + 1)};
}

}  // namespace

// --- Deciding -----------------------------------------------------------------------

Step stepOf(SyncAction action) {
    // Nothing and Forget have no step of their own; the Send at the end merely gives them a value,
    // and decideLinked returns before it would ask for one. Without a default, a compiler that
    // checks enum switches can point out an action added later.
    switch (action) {
    case SyncAction::Send: return Step::Send;
    case SyncAction::SendNew: return Step::SendNew;
    case SyncAction::Receive: return Step::Receive;
    case SyncAction::Add: return Step::Add;
    case SyncAction::DeleteHere: return Step::DeleteHere;
    case SyncAction::DeleteThere: return Step::DeleteThere;
    case SyncAction::Nothing:
    case SyncAction::Forget: break;
    }
    return Step::Send;
}


// Relies on unsendable_, which the first loop of decide fills, so the answer means something only
// after that loop.
bool CalendarSync::isSendable(const StoredEvent& local) const { return !unsendable_.contains(local.recordNo); }

// When the export skips the event, its reason is noted here, so a caller that gets nothing has no
// need to note it again.
std::optional<std::string> CalendarSync::calendarTextOf(const StoredEvent& local, const std::string& uid) {
    const CalendarEntry entry = calendarEntryOf(local, setup_.context, uid);
    if (entry.skipped) {
        note(*entry.skipped);
        return std::nullopt;
    }
    return calendarOf(entry.text);
}

// True only for a UID of this program's form with another participant's number or another name
// digest. Foreign UIDs and empty ones give false, so decideUnknown may still take such entries in.
bool CalendarSync::isOthersUid(const std::string& uid) const {
    const std::optional<UidParts> theirs = partsOfUid(uid);
    if (!theirs) return false;
    // Built for record 1 because the record is not compared. For participant 1, a UID with p1, r12
    // and the same digest is their own; one with p2, or with another digest, is not.
    const std::optional<UidParts> ours = partsOfUid(eventUid(setup_.context.participantNo, 1, setup_.context.lastName,
                                                             setup_.context.firstName));
    // Should the participant's own UID not come apart, each UID of this form counts as another's.
    return !ours || theirs->participant != ours->participant || theirs->nameDigest != ours->nameDigest;
}

// Milder than isOthersUid, for entries the state already links. After a change of name the digest
// differs, yet a p1-r12 UID linked with record 12 of participant 1 stays theirs; linked with
// record 9 it counts as another's.
bool CalendarSync::isOthersLink(const SyncedEntry& entry) const {
    if (!isOthersUid(entry.uid)) return false;
    // The participant's own entries carry the record of their event; one
    // made before a change of the participant's name is theirs still.
    const std::optional<UidParts> theirs = partsOfUid(entry.uid);
    // theirs holds a value here: isOthersUid returns true only for a UID that came apart.
    return theirs->participant != std::to_string(setup_.context.participantNo) ||
           theirs->record != std::to_string(entry.recordNo);
}

// The mark sits on the work itself, so a conflict met again while the same work is handled is
// neither counted nor noted twice.
void CalendarSync::nameConflict(Work& work, const std::string& text) {
    if (work.conflictNamed) return;
    work.conflictNamed = true;
    ++report_.conflicts;
    note(text);
}

// Fills work_ with the steps to carry out. The order matters: unsendable events are found first
// because isSendable depends on them; linked entries come before unknown ones, so that
// decideUnknown sees which UIDs and records have work already; and new events come last, being
// those that neither pass claimed.
void CalendarSync::decide() {
    // Events whose date no calendar entry can have stay out of the sync (a
    // synced one is left as it is on both sides until it has such a date
    // again), but count among the participant's 50.
    for (const auto& [recordNo, local] : local_) {
        // The UID is left empty because the text is thrown away; the call is made only to learn
        // whether the export skips the event.
        const CalendarEntry entry = calendarEntryOf(local, setup_.context, "");
        if (!entry.skipped) continue;
        note(*entry.skipped);
        unsendable_.insert(recordNo);
    }
    // What the state knows of entries the calendar no longer holds, and
    // that no event is synced with, is forgotten.
    for (auto it = entries_.begin(); it != entries_.end();) {
        const SyncedKind kind = it->second.kind;
        // An Event entry whose href is gone is not forgotten here: decideLinked needs it to see
        // that the calendar deleted it.
        const bool forgotten = (kind == SyncedKind::LeftOut || kind == SyncedKind::NotAnEvent ||
                                kind == SyncedKind::Others) &&
                               !listed_.contains(it->second.href);
        if (forgotten) dirty_ = true;
        it = forgotten ? entries_.erase(it) : std::next(it);
    }
    indexHrefs();

    // Copies, because decideLinked may erase from entries_ and calendarSideOf may write to it,
    // which a loop over entries_ itself would not survive. An entry whose href is in unknown_ is
    // left to decideUnknown, unless it is displaced.
    std::vector<SyncedEntry> linked;
    for (const auto& [key, entry] : entries_)
        if (entry.kind == SyncedKind::Event && (!unknown_.contains(entry.href) || displaced_.contains(key)))
            linked.push_back(entry);
    for (const SyncedEntry& entry : linked) decideLinked(entry);
    for (const std::string& href : unknown_) decideUnknown(href);

    // The entries left in the calendar that were not looked at again.
    for (const auto& [key, entry] : entries_) {
        // LeftOut entries with an href in unknown_ are passed over, as decideUnknown has just
        // judged them. The others go to leftOut_ and not to work_, so this loop queues no step for
        // them.
        if (entry.kind == SyncedKind::LeftOut && !unknown_.contains(entry.href)) {
            Work work;
            work.href = entry.href;
            work.remote.summary = entry.name;
            work.why = "\"" + entry.name + "\"";
            leftOut_.push_back(work);
        }
    }

    // What is left of the events is new here.
    std::set<RecordNo> linkedRecords;
    // Both sources are needed: entries_ holds the existing links, including those
    // decideUnlinkedPair has just made, and work_ the records with a step queued in this run.
    for (const auto& [key, entry] : entries_)
        if (entry.kind == SyncedKind::Event) linkedRecords.insert(entry.recordNo);
    for (const Work& work : work_)
        if (work.recordNo != 0) linkedRecords.insert(work.recordNo);
    for (const auto& [recordNo, local] : local_) {
        if (linkedRecords.contains(recordNo) || !isSendable(local)) continue;
        const std::string uid = uidOf(local);
        // Judged as never synced, changed here and absent there, which is how the rules see an
        // event that is new on this side.
        const SyncVerdict verdict = decideSync({false, SideNow::Changed, SideNow::Absent, false, false});
        Work work;
        work.step = stepOf(verdict.action);
        work.key = uid;
        work.href = hrefForUid(setup_.calendar, uid);
        work.recordNo = recordNo;
        work.uid = uid;
        work.why = std::string(verdict.why);
        // Another entry has the href already: the UID's entry goes beside it.
        if (listed_.contains(work.href)) work.href.insert(work.href.size() - 4, "-" + std::to_string(recordNo));
        work_.push_back(work);
    }
}

// Works out how the calendar's side of a link stands now. Returning nothing means that both sides
// are to be left alone, for a reason noted here; that differs from a side that is Absent, which
// decideLinked goes on to judge. The side's entry holds values only when fetched is set. local is
// null for an event deleted here.
std::optional<CalendarSide> CalendarSync::calendarSideOf(const SyncedEntry& entry, const StoredEvent* local) {
    CalendarSide side;
    side.href = entry.href;
    side.etag = entry.etag;
    // A known new href wins over the mark in displaced_: an entry that moved away is looked for
    // where it went, though another now stands at its old place.
    const auto moved = movedTo_.find(stateKeyOf(entry));
    if (moved != movedTo_.end()) side.href = moved->second;
    else if (displaced_.contains(stateKeyOf(entry))) return side;  // Absent: another event is at its href
    const auto listed = listed_.find(side.href);
    if (listed == listed_.end()) return side;  // Absent
    side.now = SideNow::Unchanged;
    // An equal ETag settles it without a fetch. A moved entry is fetched in any case, and so is
    // one listed without an ETag, since two empty ETags prove nothing.
    if (moved == movedTo_.end() && !listed->second.empty() && listed->second == entry.etag) return side;
    const std::optional<CalendarResource> resource = fetchedResource(side.href);
    if (!resource) {
        side.now = SideNow::Absent;  // gone between the listing and the fetch
        return side;
    }
    const std::string event = local != nullptr ? eventText(local->event) : std::string("an event deleted here");
    // entriesUnread is set in the report here and for unknown entries alike, so it covers linked
    // and unlinked ones.
    if (resource->kind == ResourceKind::Malformed) {
        note("The calendar entry " + side.href + " cannot be read (" + resource->problem +
             "): it is left as it is, and so is " + event);
        report_.entriesUnread = true;
        return std::nullopt;
    }
    if (resource->kind == ResourceKind::Event && resource->event.cancelled) {
        note("The calendar entry " + side.href + " of " + event +
             " is cancelled in the calendar: the event is kept here, and the entry left as it is");
        return std::nullopt;
    }
    if (resource->kind == ResourceKind::NotAnEvent || resource->event.repeats || !isEventDay(resource->event.start)) {
        // The entry became something the sync does not take (a repeating
        // event, say): both stay as they are, neither doubled nor lost, until
        // the entry is an event of one day again.
        note("The calendar entry " + side.href + " of " + event +
             " is no longer an event of one day: the sync leaves it and the event as they are");
        return std::nullopt;
    }
    side.entry = resource->event;
    side.fetched = true;
    side.etag = fetchedEtag(side.href);
    // The digest covers the name and the date alone. A new description in the calendar changes the
    // ETag but not the digest, so the entry still counts as Unchanged; a new date makes it
    // Changed.
    const bool changed = digestOf(sharedValuesOfEntry(side.entry)) != entry.remoteDigest;
    side.now = changed ? SideNow::Changed : SideNow::Unchanged;
    if (!changed && (side.etag != entry.etag || side.href != entry.href)) {
        // Only what the sync does not take changed there, or only where it
        // is: the state follows.
        SyncedEntry& known = entries_[stateKeyOf(entry)];
        // With the new ETag stored, the next sync can settle this entry from the listing.
        // decideLinked still sees the move, because it holds a copy with the old href.
        known.etag = side.etag;
        known.href = side.href;
        dirty_ = true;
    }
    return side;
}

// Gathers the facts of one linked pair, asks decideSync, and then forgets the link, writes a line
// or queues one work. entry must not be a reference into entries_, since the link may be erased
// here while entry is in use.
void CalendarSync::decideLinked(const SyncedEntry& entry) {
    const auto found = local_.find(entry.recordNo);
    const StoredEvent* local = found == local_.end() ? nullptr : &found->second;
    // Checked before the calendar's side is asked for, so an event no entry can hold costs no
    // fetch and neither side is touched.
    if (local != nullptr && !isSendable(*local)) return;
    const std::optional<CalendarSide> calendar = calendarSideOf(entry, local);
    if (!calendar) return;

    SyncFacts facts;
    facts.synced = true;
    // The digest is made with the UID of the link, the one localDigest was made with. The UID is
    // part of the entry sent, so another one would make an untouched event look changed.
    facts.here = local == nullptr                                       ? SideNow::Absent
                 : sentDigest(*local, entry.uid) != entry.localDigest ? SideNow::Changed
                                                                       : SideNow::Unchanged;
    facts.there = calendar->now;
    facts.moved = calendar->href != entry.href;
    // Without a fetch the calendar's entry is empty and must not be compared; sameValues then
    // stays false, also for a side whose ETag shows it unchanged.
    facts.sameValues = local != nullptr && calendar->fetched &&
                       sharedValuesOfEntry(calendar->entry) == sharedValuesOfEvent(local->event);
    facts.theirs = isOthersLink(entry);
    const SyncVerdict verdict = decideSync(facts);

    if (verdict.action == SyncAction::Forget) {
        entries_.erase(stateKeyOf(entry));
        dirty_ = true;
        return;
    }
    if (verdict.action == SyncAction::Nothing) {
        // In step, or (another's entry) changed here only, where it stays.
        if (facts.here == SideNow::Unchanged) line("unchanged " + eventText(local->event));
        else line("kept here " + eventText(local->event) + " (" + std::string(verdict.why) + ")");
        return;
    }
    Work work;
    work.step = stepOf(verdict.action);
    work.key = stateKeyOf(entry);
    // The href where the entry is now, which after a move is not the one in the link.
    work.href = calendar->href;
    work.recordNo = entry.recordNo;
    work.remote = calendar->entry;
    work.etag = calendar->etag;
    // The link's UID is kept rather than made anew, so the entry stays the same one for the
    // calendar even when the participant's name has changed since.
    work.uid = entry.uid;
    work.why = std::string(verdict.why);
    // Sent back to an href that another event holds now: beside it.
    if (work.step == Step::SendNew && listed_.contains(work.href)) {
        work.href = hrefForUid(setup_.calendar, entry.uid);
        // The number goes in before the last four characters, which keeps an ending of that length
        // in place: "a.ics" with record 12 becomes "a-12.ics".
        if (listed_.contains(work.href)) work.href.insert(work.href.size() - 4, "-" + std::to_string(entry.recordNo));
    }
    if (local == nullptr) {
        // The record as it was deleted names the event, and what comes back
        // of it comes from there.
        const EventRecord before = events_.peek(entry.recordNo);
        // The record serves as base only while it still carries this participant's number.
        // Otherwise base stays unset and the work is shown by its href.
        if (before.participantNo == setup_.context.participantNo) work.base = before;
        work.shown = work.base ? eventText(*work.base) : calendar->href;
    }
    if (verdict.conflict) {
        // The text for Add names the event by the calendar's values, as there may be no local
        // event to read; the other two read local, so a conflict that ends in any other step needs
        // the event to be here.
        switch (work.step) {
        case Step::Add:
            nameConflict(work, valuesText(sharedValuesOfEntry(calendar->entry)) +
                                   " was deleted here but changed in the calendar: it is added back here");
            break;
        case Step::SendNew:
            nameConflict(work, eventText(local->event) +
                                   " was deleted in the calendar but changed here: it is sent back to the calendar");
            break;
        default:
            nameConflict(work, eventText(local->event) +
                                   " was changed here and in the calendar: this program's version is kept; the "
                                   "calendar had " +
                                   valuesText(sharedValuesOfEntry(calendar->entry)));
        }
    }
    work_.push_back(work);
}

// Asks work_ as well as entries_, because a step queued in this run may have no link in the state
// yet. An event whose entry is marked Sending is taken too, so that it is not paired with a second
// entry.
bool CalendarSync::isTaken(RecordNo recordNo) const {
    for (const auto& [key, entry] : entries_) {
        if ((entry.kind == SyncedKind::Event || entry.kind == SyncedKind::Sending) && entry.recordNo == recordNo)
            return true;
    }
    for (const Work& work : work_) {
        if (work.recordNo == recordNo) return true;
    }
    return false;
}

// Finds the event whose own UID the entry carries, even if its name or date was edited in the
// calendar.
std::optional<RecordNo> CalendarSync::unlinkedEventOfUid(const std::string& uid) const {
    for (const auto& [recordNo, local] : local_) {
        if (uidOf(local) == uid && isSendable(local) && !isTaken(recordNo)) return recordNo;
    }
    return std::nullopt;
}

// Compares name and date as they would come back from the calendar, so an event with a symbol byte
// still matches its "?". Two events with equal values pair off one after the other:
// decideUnlinkedPair links the first at once, and isTaken then passes over it.
std::optional<RecordNo> CalendarSync::unlinkedEventOfValues(const SharedValues& values) const {
    for (const auto& [recordNo, local] : local_) {
        if (sharedValuesOfEvent(local.event) == values && isSendable(local) && !isTaken(recordNo)) return recordNo;
    }
    return std::nullopt;
}

// Records the entry as NotAnEvent, a kind that here also covers cancelled and repeating events and
// dates out of range; the reason itself goes to notTaken_ and is not kept in the state.
void CalendarSync::leaveInCalendar(const std::string& href, const std::string& etag, const CalendarResource& resource,
                                   NotTakenReason reason, const std::string& why) {
    const std::string name = resource.event.summary.empty() ? href : resource.event.summary;
    // Looked up before entries_ is written below, since that write may replace what known points
    // to. An entry noted in an earlier sync is stored again but not told again.
    const SyncedEntry* known = entryAtHref(href);
    const bool noted = known != nullptr && known->kind == SyncedKind::NotAnEvent;
    SyncedEntry entry;
    entry.kind = SyncedKind::NotAnEvent;
    entry.href = href;
    entry.etag = etag;
    entry.uid = resource.event.uid;
    entry.name = name;
    // Another entry of the state holds the UID: this one is kept by its href.
    if (!entry.uid.empty() && entries_.contains(entry.uid) && entries_.at(entry.uid).href != href) entry.uid.clear();
    // The key is made after the UID may have been cleared; made earlier, it would overwrite the
    // other entry with that UID.
    entries_[stateKeyOf(entry)] = entry;
    dirty_ = true;
    if (!noted) notTaken_.push_back({name, reason, why});
}

// Each entry gets a line of its own, but the report gets a single note: the full reason for one
// entry, counts by reason for more.
void CalendarSync::noteNotTaken() {
    if (notTaken_.empty()) return;
    for (const NotTaken& entry : notTaken_) line("left in the calendar \"" + entry.name + "\" (" + entry.why + ")");
    if (notTaken_.size() == 1) {
        const NotTaken& entry = notTaken_.front();
        note("The calendar entry \"" + entry.name + "\" is left in the calendar, not synced: " + entry.why);
        return;
    }
    // A general calendar beside the races may hold thousands: one line.
    struct Told {
        NotTakenReason reason;
        const char* one;
        const char* many;
    };
    // The order here is the order in the note. A reason missing from this table would be part of
    // the total but of none of the counts.
    constexpr Told Reasons[] = {
        {NotTakenReason::Repeats, "repeats", "repeat"},
        {NotTakenReason::NoEvent, "holds no event", "hold no event"},
        {NotTakenReason::Cancelled, "is cancelled", "are cancelled"},
        {NotTakenReason::DateOutOfRange, "has a date the form does not take", "have a date the form does not take"},
    };
    std::string counts;
    for (const Told& told : Reasons) {
        const auto count = std::count_if(notTaken_.begin(), notTaken_.end(),
                                         [&](const NotTaken& entry) { return entry.reason == told.reason; });
        if (count == 0) continue;
        // Two repeating entries and a cancelled one give "2 repeat, 1 is cancelled".
        counts += (counts.empty() ? "" : ", ") + std::to_string(count) + " " + (count == 1 ? told.one : told.many);
    }
    note(plural(static_cast<int>(notTaken_.size()), "entry") + " of the calendar are left there, not synced: " + counts +
         " (--verbose names them)");
}

// Stores the link before asking for a verdict, with the digests of both sides as they are now. If
// the sides agree, that is all there is to do; if not, a work is queued on top of the link.
void CalendarSync::decideUnlinkedPair(const StoredEvent& local, const std::string& href, const CalendarEvent& remote,
                                      const std::string& etag) {
    // The same event on both sides: from now on they are synced.
    const SharedValues theirs = sharedValuesOfEntry(remote);
    SyncedEntry entry;
    entry.kind = SyncedKind::Event;
    entry.recordNo = local.recordNo;
    entry.href = href;
    entry.etag = etag;
    // The calendar's UID is kept where it has one, so that the entry there does not change its
    // identity; otherwise the event's own is used. localDigest is made with the same UID, as
    // decideLinked will compare it.
    entry.uid = remote.uid.empty() ? uidOf(local) : remote.uid;
    entry.localDigest = sentDigest(local, entry.uid);
    entry.remoteDigest = digestOf(theirs);
    entries_[stateKeyOf(entry)] = entry;
    // The href index was built before this link existed, so it is brought up to date by hand.
    keyOfHref_[href] = stateKeyOf(entry);
    dirty_ = true;
    const SyncVerdict verdict =
        decideSync({false, SideNow::Changed, SideNow::Changed, false, theirs == sharedValuesOfEvent(local.event)});
    // Neither side counts as known from an earlier sync, so both go in as Changed, and whether the
    // values are the same is what tells the cases apart.
    if (verdict.action == SyncAction::Nothing) {
        line("unchanged " + eventText(local.event));
        return;
    }
    // The calendar holds another version of one of this program's events,
    // and there is no last sync to tell which side changed: this program's
    // wins, and the calendar's is named.
    Work work;
    work.step = stepOf(verdict.action);
    work.key = stateKeyOf(entry);
    work.href = href;
    work.recordNo = local.recordNo;
    work.remote = remote;
    work.etag = etag;
    work.uid = entry.uid;
    work.why = std::string(verdict.why);
    if (verdict.conflict)
        nameConflict(work, eventText(local.event) + " is in the calendar as " + valuesText(theirs) +
                               ": this program's version is kept");
    work_.push_back(work);
}

// Judges an entry no usable link covers; the first check that fits ends it. Whose entry it is
// comes before whether it can be taken, so another participant's cancelled race is left alone
// without being told as not taken. What passes each check is paired with an event here or queued
// as an addition.
void CalendarSync::decideUnknown(const std::string& href) {
    const std::optional<CalendarResource> resource = fetchedResource(href);
    if (!resource || !listed_.contains(href)) return;  // gone between the listing and the fetch
    const std::string etag = fetchedEtag(href);
    if (resource->kind == ResourceKind::Malformed) {
        note("The calendar entry " + href + " cannot be read (" + resource->problem + "): it is left as it is");
        report_.entriesUnread = true;
        return;
    }
    const CalendarEvent& remote = resource->event;
    if (isOthersUid(remote.uid)) {
        // Another participant's race, or another product's: theirs to keep.
        SyncedEntry entry;
        entry.kind = SyncedKind::Others;
        entry.href = href;
        entry.etag = etag;
        // The UID is dropped when the state holds it at another href, as the entry would otherwise
        // replace that one under the same key.
        entry.uid = entries_.contains(remote.uid) && entries_.at(remote.uid).href != href ? "" : remote.uid;
        entries_[stateKeyOf(entry)] = entry;
        dirty_ = true;
        line("left alone \"" + remote.summary + "\" (another participant's or another product's)");
        return;
    }
    // The UID may be taken in two ways: by an event linked at another href, or by work queued in
    // this run. The second also catches two new entries with one UID, of which the first is added
    // and the second left.
    const bool secondOfUid =
        !remote.uid.empty() &&
        ((entries_.contains(remote.uid) && entries_.at(remote.uid).href != href &&
          entries_.at(remote.uid).kind == SyncedKind::Event) ||
         std::any_of(work_.begin(), work_.end(), [&](const Work& work) { return work.key == remote.uid; }));
    if (secondOfUid) {
        // A second entry of one event: the sync keeps the first, and takes
        // this one neither in nor out.
        line("left alone \"" + remote.summary + "\" at " + href + " (a second entry of one already synced)");
        return;
    }
    if (resource->kind == ResourceKind::NotAnEvent) {
        leaveInCalendar(href, etag, *resource, NotTakenReason::NoEvent, "it holds no event");
        return;
    }
    if (remote.cancelled) {
        leaveInCalendar(href, etag, *resource, NotTakenReason::Cancelled, "it is cancelled");
        return;
    }
    if (remote.repeats) {
        leaveInCalendar(href, etag, *resource, NotTakenReason::Repeats, "it repeats, and a special event is on one day");
        return;
    }
    if (!isEventDay(remote.start)) {
        leaveInCalendar(href, etag, *resource, NotTakenReason::DateOutOfRange,
                        "its date " + dateText(remote.start) + " is one the form does not take (01-01-1900 to 12-30-9999)");
        return;
    }
    const SharedValues theirs = sharedValuesOfEntry(remote);
    // The UID is tried first, as it holds through edits of name and date. Equal values come next,
    // for an entry of the same event that carries another UID or none.
    std::optional<RecordNo> same = remote.uid.empty() ? std::nullopt : unlinkedEventOfUid(remote.uid);
    if (!same) same = unlinkedEventOfValues(theirs);
    if (same) {
        decideUnlinkedPair(local_.at(*same), href, remote, etag);
        return;
    }
    // Absent here and changed there: the mirror image of the new event in decide. recordNo is left
    // unset, as no record exists for it yet.
    const SyncVerdict verdict = decideSync({false, SideNow::Absent, SideNow::Changed, false, false});
    Work work;
    work.step = stepOf(verdict.action);
    work.href = href;
    work.remote = remote;
    work.etag = etag;
    work.uid = remote.uid;
    // Entries without a UID are told apart by their href; the newline in front keeps such a key
    // from looking like a UID.
    work.key = remote.uid.empty() ? "\n" + href : remote.uid;
    work.why = std::string(verdict.why);
    work_.push_back(work);
}

// Counts the additions in work_, so it has to be asked after decide and before any step is carried
// out. It leaves work_ as it is: on true, stopping is up to the caller.
bool CalendarSync::refusesAGeneralCalendar(bool firstSync) {
    if (!firstSync) return false;
    // The comparison keeps the unsigned subtraction from wrapping round when there are more events
    // than places. With 48 events and 50 places room is 2: two additions pass, three are refused.
    // Events no entry can hold take up a place too.
    const std::size_t room = local_.size() < static_cast<std::size_t>(MaxEvents) ? MaxEvents - local_.size() : 0;
    const auto adds = static_cast<std::size_t>(
        std::count_if(work_.begin(), work_.end(), [](const Work& work) { return work.step == Step::Add; }));
    if (adds <= room) return false;
    note("The calendar holds " + plural(static_cast<int>(adds), "entry") + " not made here, more than the " +
         std::to_string(room) + " free places of the participant's " + std::to_string(MaxEvents) +
         " events: none is taken in and nothing is written. The sync is meant for a calendar of races: give it one "
         "of its own");
    report_.unfinished = true;
    return true;
}

}  // namespace se::sync_parts
