#pragma once
// What the last sync left the participant's events and the calendar at,
// kept in a file beside the events file ("tlxse.p1.sync" for participant
// 1): for each entry of the calendar the sync knows, its UID (which is what
// makes it the same event wherever the calendar keeps it), its href and
// ETag as last seen, the event's record, and a digest of each side's values
// as they were then. The
// file is always written whole (a new file, flushed, renamed over the old
// one), so a sync stopped at any moment leaves the old state or the new one.
//
// Two kinds of entry note a step before it is taken, so that a sync stopped
// between the step and the next write of the state finds its work again:
// an event about to be sent as a new entry of the calendar ("sending"), and
// an entry of the calendar about to be added to the events file ("adding",
// with the record number it is to get).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "outcome/result.h"
#include "store/event_record.h"

namespace se {

enum class SyncedKind {
    Event,       // an event of the participant and its calendar entry, in step
    Sending,     // an event about to be sent as a new entry, at href
    Adding,      // the calendar's entry at href, about to become record recordNo
    LeftOut,     // the calendar's entry at href, left there: 50 events fill the events file
    NotAnEvent,  // the calendar's entry at href holds no event the sync takes (a to-do, a repeating event)
    Others,      // the calendar's entry at href is this program's for another participant or product: left alone
};

struct SyncedEntry {
    SyncedKind kind = SyncedKind::Event;
    RecordNo recordNo = 0;  // Event, Sending, Adding: the event's record
    std::string href;           // as canonicalHref writes it
    std::string etag;           // as the server last gave it; empty when it gave none
    std::string uid;
    std::uint64_t localDigest = 0;   // of the event's calendar entry as last sent or received
    std::uint64_t remoteDigest = 0;  // of the calendar entry's name and date as last seen
    std::string name;                // LeftOut, NotAnEvent: the entry's summary, to name it (UTF-8)

    bool operator==(const SyncedEntry&) const = default;
};

struct SyncState {
    std::string url;  // the calendar the entries are of
    std::vector<SyncedEntry> entries;

    bool operator==(const SyncState&) const = default;
};

// The state file of a participant: "tlxse.p1.sync", beside the events file
// as the drive rule places it.
std::string syncStateFileName(const std::string& eventsFileName, std::int16_t participantNo);

// The file's text: a heading line, the participant, the calendar's URL, a
// line for each entry, and an end line that shows the text is whole.
std::string syncStateText(const SyncState& state, std::int16_t participantNo);

// The state in the text, or why it is not a whole state file of this
// participant ("line 4: an entry needs 8 fields"). The files of earlier
// versions read the same way.
Result<SyncState> syncStateOf(std::string_view text, std::int16_t participantNo);

}  // namespace se
