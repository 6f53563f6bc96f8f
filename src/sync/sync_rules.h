#pragma once
// The rules of the sync for one event: from what the last sync left (were
// the event and its calendar entry in step?), what this side holds now and
// what the calendar holds now, the one step to take. Nothing here reads or
// writes anything; the sync gathers the facts, asks, and carries the step
// out. A write that finds the entry changed meanwhile gathers the facts
// again and asks again: there is no second copy of these rules.
#include <string_view>

namespace se {

// One side of an event, against what the last sync left.
enum class SideNow {
    Absent,     // not there (deleted, or never there)
    Unchanged,  // there, as the last sync left it
    Changed,    // there, changed since the last sync (or new: the last sync did not know it)
};

struct SyncFacts {
    // The last sync left the event here and its entry in the calendar in
    // step. When not, each side that holds it holds it as new (Changed).
    bool synced = false;
    SideNow here = SideNow::Absent;
    SideNow there = SideNow::Absent;
    // The calendar holds the entry at another href than the last sync's:
    // the same event, moved there (to another calendar and back, or stored
    // under a name the server chose).
    bool moved = false;
    // Both sides hold it, with the same name and date.
    bool sameValues = false;
    // The entry is another participant's or another product's, taken in as
    // an event here by an earlier version: what changes here stays here,
    // and what its owner changes comes here.
    bool theirs = false;
};

enum class SyncAction {
    Nothing,      // in step (a moved entry's href and ETag are noted)
    Forget,       // gone from both sides: the state forgets it
    Send,         // this program's version over the calendar's entry (If-Match)
    SendNew,      // this program's version as a new entry (If-None-Match)
    Receive,      // the calendar's name and date written here
    Add,          // the calendar's entry as a new event here
    DeleteHere,   // the event deleted here, as F10 does
    DeleteThere,  // the calendar's entry deleted (If-Match)
};

struct SyncVerdict {
    SyncAction action = SyncAction::Nothing;
    // The two sides disagree on what happened, and one wins: named on
    // standard error and counted.
    bool conflict = false;
    // For the event's line: "new", "changed here", ...
    std::string_view why;

    bool operator==(const SyncVerdict&) const = default;
};

SyncVerdict decideSync(const SyncFacts& facts);

}  // namespace se
