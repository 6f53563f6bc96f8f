// The steps of a sync on either side, each written to the state file once it
// is done, and the decision taken again when a write finds the calendar
// changed meanwhile.
#include <algorithm>

#include "export/event_texts.h"
#include "export/event_uid.h"
#include "export/icalendar_export.h"
#include "outcome/program_end.h"
#include "sync/calendar_sync_parts.h"
#include "sync/calendar_text.h"

namespace se::sync_parts {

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
    local.event.year = theirs.year;
    local.event.month = theirs.month;
    local.event.day = theirs.day;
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

void CalendarSync::leaveForWantOfRoom(const Work& work) {
    SyncedEntry entry;
    entry.kind = SyncedKind::LeftOut;
    entry.href = work.href;
    entry.etag = work.etag;
    entry.uid = work.uid;
    entry.name = work.remote.summary;
    entries_[work.href] = entry;
    const std::string shown = valuesText(sharedValuesOfEntry(work.remote));
    line("left in the calendar " + shown);
    note(shown + " is left in the calendar: the participant has " + std::to_string(MaxEvents) + " events");
}

void CalendarSync::addAll(std::vector<Work> adds) {
    if (adds.empty()) return;
    // Only as many as make 50 events; the rest stay in the calendar.
    const std::size_t count = local_.size();
    const std::size_t limit = MaxEvents;
    const std::size_t room = count < limit ? limit - count : 0;
    for (std::size_t i = room; i < adds.size(); ++i) leaveForWantOfRoom(adds[i]);
    adds.resize(std::min(adds.size(), room));

    // Each event is noted with the record it is to get before it is added,
    // so that a sync stopped in between knows it when it finds it.
    const std::int32_t first = events_.appendPosition();
    for (std::size_t i = 0; i < adds.size(); ++i) {
        const Work& work = adds[i];
        SyncedEntry entry;
        entry.kind = SyncedKind::Adding;
        entry.recordNo = recordNoOf(first + static_cast<std::int64_t>(i)).value_or(MaxRecordNo);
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
        add(work);
    }
}

void CalendarSync::add(const Work& work) {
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
    if (appended.write == RecordWrite::Busy) quitOnError("The events file " + events_.fileName() + " is busy: try again");
    if (appended.write != RecordWrite::Written) {
        note(valuesText(theirs) + " is left in the calendar: the events file holds the most records it can");
        entries_.erase(work.href);
        return;
    }
    noteTakenText(work.remote);
    event.status = 'a';
    event.participantNo = setup_.context.participantNo;
    const StoredEvent stored{appended.recordNo, event};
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

bool CalendarSync::decideAgain(Work& work) {
    const std::optional<ServerEntry> now = server_.fetchOne(work.href);
    if (!now || !now->data) return decideAgainOnceGone(work);
    const CalendarResource resource = readCalendarResource(*now->data, setup_.context.today);
    if (resource.kind != ResourceKind::Event || resource.event.repeats || !isEventDay(resource.event.start)) {
        note("The calendar entry " + work.href + " was changed meanwhile into one the sync does not take: it is "
                                                 "left for the next sync");
        report_.entriesUnread = true;
        return false;
    }
    if (work.step == Step::DeleteThere) return decideAgainToDelete(work, resource.event, now->etag);
    const SharedValues theirs = sharedValuesOfEntry(resource.event);
    const SyncedEntry* entry = entryAt(work.href);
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

bool CalendarSync::decideAgainOnceGone(Work& work) {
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

bool CalendarSync::decideAgainToDelete(Work& work, const CalendarEvent& remote, const std::string& etag) {
    const SharedValues theirs = sharedValuesOfEntry(remote);
    const SyncedEntry* entry = entryAt(work.href);
    if (entry != nullptr && digestOf(theirs) != entry->remoteDigest) {
        // Deleted here, changed there meanwhile: it comes back here.
        ++report_.conflicts;
        note(valuesText(theirs) + " was deleted here but changed in the calendar: it is added back here");
        Work back{Step::Add, work.href, 0, remote, etag, entry->uid, {}, "back: deleted here, changed in the calendar", {}};
        const EventRecord before = events_.peek(entry->recordNo);
        if (before.participantNo == setup_.context.participantNo) back.base = before;
        entries_.erase(work.href);
        addAll({back});
        return false;
    }
    work.etag = etag;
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
}  // namespace se::sync_parts
