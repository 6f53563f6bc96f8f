// What the sync decides for each event and entry, from the two sides as
// they are and what the state says they were.
#include <algorithm>
#include <set>

#include "export/event_texts.h"
#include "export/event_uid.h"
#include "export/icalendar_export.h"
#include "platform/program_end.h"
#include "sync/calendar_sync_parts.h"
#include "sync/calendar_text.h"
#include "text/date_text.h"

namespace se::sync_parts {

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
    std::set<RecordNo> linkedRecords;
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

std::optional<CalendarSide> CalendarSync::calendarSideOf(const SyncedEntry& entry, const StoredEvent* local) {
    CalendarSide side;
    side.etag = entry.etag;
    const auto listed = listed_.find(entry.href);
    side.gone = listed == listed_.end();
    if (side.gone || listed->second == entry.etag) return side;
    const std::optional<CalendarResource> resource = fetchedResource(entry.href);
    if (!resource) {
        side.gone = true;  // gone between the listing and the fetch
        return side;
    }
    const std::string event = local != nullptr ? eventText(local->event) : std::string("an event deleted here");
    if (resource->kind == ResourceKind::Malformed) {
        note("The calendar entry " + entry.href + " cannot be read (" + resource->problem +
             "): it is left as it is, and so is " + event);
        report_.entriesUnread = true;
        return std::nullopt;
    }
    if (resource->kind == ResourceKind::NotAnEvent || resource->event.repeats || !isEventDay(resource->event.start)) {
        // The entry became something the sync does not take (a repeating
        // event, say): both stay as they are, neither doubled nor lost, until
        // the entry is an event of one day again.
        note("The calendar entry " + entry.href + " of " + event +
             " is no longer an event of one day: the sync leaves it and the event as they are");
        return std::nullopt;
    }
    side.entry = resource->event;
    side.etag = fetched_.at(entry.href).etag.empty() ? listed->second : fetched_.at(entry.href).etag;
    side.changed = digestOf(sharedValuesOfEntry(side.entry)) != entry.remoteDigest;
    if (!side.changed) {
        // Only what the sync does not take changed there.
        entries_[entry.href].etag = side.etag;
        dirty_ = true;
    }
    return side;
}

void CalendarSync::decideLinked(SyncedEntry entry) {
    const auto found = local_.find(entry.recordNo);
    const StoredEvent* local = found == local_.end() ? nullptr : &found->second;
    if (local != nullptr && !isSendable(*local)) return;
    const std::optional<CalendarSide> calendar = calendarSideOf(entry, local);
    if (!calendar) return;

    Work work{Step::Send, entry.href, entry.recordNo, calendar->entry, calendar->etag, entry.uid, {}, {}, {}};
    if (local == nullptr && calendar->gone) {
        entries_.erase(entry.href);
        dirty_ = true;
        return;
    }
    if (local == nullptr) {
        decideDeletedHere(entry, *calendar, std::move(work));
        return;
    }
    const bool localChanged = sentDigest(*local, entry.uid) != entry.localDigest;
    if (calendar->gone) {
        decideDeletedThere(*local, localChanged, std::move(work));
        return;
    }
    decideOnBothSides(*local, localChanged, *calendar, std::move(work));
}

void CalendarSync::decideDeletedHere(const SyncedEntry& entry, const CalendarSide& calendar, Work work) {
    // The record as it was deleted names the event, and what comes back of
    // it comes from there.
    const EventRecord before = events_.peek(entry.recordNo);
    if (before.participantNo == setup_.context.participantNo) work.base = before;
    work.shown = work.base ? eventText(*work.base) : entry.href;
    if (!calendar.changed) {
        work.step = Step::DeleteThere;
        work.why = "deleted here";
    } else {
        // Deleted here, changed there: it comes back here.
        work.step = Step::Add;
        work.why = "back: deleted here, changed in the calendar";
        ++report_.conflicts;
        note(valuesText(sharedValuesOfEntry(calendar.entry)) +
             " was deleted here but changed in the calendar: it is added back here");
    }
    work_.push_back(work);
}

void CalendarSync::decideDeletedThere(const StoredEvent& local, bool localChanged, Work work) {
    if (!localChanged) {
        work.step = Step::DeleteHere;
        work.why = "deleted in the calendar";
    } else {
        work.step = Step::SendNew;
        work.why = "back: deleted in the calendar, changed here";
        ++report_.conflicts;
        note(eventText(local.event) + " was deleted in the calendar but changed here: it is sent back to the "
                                      "calendar");
    }
    work_.push_back(work);
}

void CalendarSync::decideOnBothSides(const StoredEvent& local, bool localChanged, const CalendarSide& calendar,
                                     Work work) {
    if (!localChanged && !calendar.changed) {
        line("unchanged " + eventText(local.event));
        return;
    }
    work.step = localChanged ? Step::Send : Step::Receive;
    work.why = localChanged ? "changed here" : "changed in the calendar";
    if (localChanged && calendar.changed) {
        // Both changed: this program's version wins, and the calendar's is
        // named when it differs.
        const SharedValues theirs = sharedValuesOfEntry(calendar.entry);
        if (!(theirs == sharedValuesOfEvent(local.event))) {
            ++report_.conflicts;
            work.why = "changed here and in the calendar";
            note(eventText(local.event) +
                 " was changed here and in the calendar: this program's version is kept; the calendar had " +
                 valuesText(theirs));
        }
    }
    work_.push_back(work);
}

bool CalendarSync::isTaken(RecordNo recordNo) const {
    for (const auto& [href, entry] : entries_) {
        if ((entry.kind == SyncedKind::Event || entry.kind == SyncedKind::Sending) && entry.recordNo == recordNo)
            return true;
    }
    for (const Work& work : work_) {
        if (work.recordNo == recordNo) return true;
    }
    return false;
}

std::optional<RecordNo> CalendarSync::unlinkedEventOfUid(const std::string& uid) const {
    for (const auto& [recordNo, local] : local_) {
        if (uidOf(local) == uid && isSendable(local) && !isTaken(recordNo)) return recordNo;
    }
    return std::nullopt;
}

std::optional<RecordNo> CalendarSync::unlinkedEventOfValues(const SharedValues& values) const {
    for (const auto& [recordNo, local] : local_) {
        if (sharedValuesOfEvent(local.event) == values && isSendable(local) && !isTaken(recordNo)) return recordNo;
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
    work_.push_back(Work{.step = Step::Send,
                         .href = href,
                         .recordNo = local.recordNo,
                         .remote = remote,
                         .etag = etag,
                         .uid = entry.uid,
                         .base = std::nullopt,
                         .why = "changed here",
                         .shown = {}});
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
                        "its date " + dateText(remote.start) + " is one the form does not take (01-01-1900 to 12-30-9999)");
        return;
    }
    const SharedValues theirs = sharedValuesOfEntry(remote);
    std::optional<RecordNo> same = remote.uid.empty() ? std::nullopt : unlinkedEventOfUid(remote.uid);
    if (!same) same = unlinkedEventOfValues(theirs);
    if (same) {
        pair(local_.at(*same), href, remote, etag);
        return;
    }
    work_.push_back(Work{.step = Step::Add,
                         .href = href,
                         .remote = remote,
                         .etag = etag,
                         .uid = remote.uid,
                         .base = std::nullopt,
                         .why = "new in the calendar",
                         .shown = {}});
}
}  // namespace se::sync_parts
