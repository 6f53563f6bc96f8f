#include "sync/sync_rules.h"

namespace se {

namespace {

SyncVerdict syncedRule(const SyncFacts& facts) {
    using enum SideNow;
    const SideNow here = facts.here;
    const SideNow there = facts.there;
    if (here == Absent && there == Absent) return {SyncAction::Forget, false, "deleted on both sides"};
    if (here == Absent && there == Unchanged) return {SyncAction::DeleteThere, false, "deleted here"};
    // Deleted here, changed there: the changed side wins, and the event
    // comes back here with what its record held.
    if (here == Absent) return {SyncAction::Add, true, "back: deleted here, changed in the calendar"};
    if (there == Absent && here == Unchanged) return {SyncAction::DeleteHere, false, "deleted in the calendar"};
    if (there == Absent) return {SyncAction::SendNew, true, "back: deleted in the calendar, changed here"};
    if (here == Unchanged && there == Unchanged) return {SyncAction::Nothing, false, "unchanged"};
    if (there == Unchanged) return {SyncAction::Send, false, "changed here"};
    if (here == Unchanged) return {SyncAction::Receive, false, "changed in the calendar"};
    // Both changed: this program's version wins; a conflict only when the
    // two now differ.
    if (facts.sameValues) return {SyncAction::Send, false, "changed here"};
    return {SyncAction::Send, true, "changed here and in the calendar"};
}

// Another's entry, taken in by an earlier version: nothing goes there from
// here. Deleted here, the link is forgotten and the entry left to its owner;
// changed here and deleted there, the event is the participant's own from
// now on (it is no longer linked, and so new here).
SyncVerdict theirsRule(const SyncFacts& facts) {
    using enum SideNow;
    const SideNow here = facts.here;
    const SideNow there = facts.there;
    if (here == Absent && there == Absent) return {SyncAction::Forget, false, "deleted on both sides"};
    if (here == Absent) return {SyncAction::Forget, false, "deleted here; the calendar's entry is another's"};
    if (there == Absent && here == Unchanged) return {SyncAction::DeleteHere, false, "deleted in the calendar"};
    if (there == Absent) return {SyncAction::Forget, false, "deleted in the calendar, changed here"};
    if (there == Unchanged || facts.sameValues) {
        if (here == Unchanged) return {SyncAction::Nothing, false, "unchanged"};
        return {SyncAction::Nothing, false, "changed here; the calendar's entry is another's, not written from here"};
    }
    return {SyncAction::Receive, false, "changed in the calendar"};
}

SyncVerdict unsyncedRule(const SyncFacts& facts) {
    const bool here = facts.here != SideNow::Absent;
    const bool there = facts.there != SideNow::Absent;
    if (!here && !there) return {SyncAction::Forget, false, "on neither side"};
    if (!there) return {SyncAction::SendNew, false, "new"};
    if (!here) return {SyncAction::Add, false, "new in the calendar"};
    // On both sides with no last sync to tell which changed: the same
    // event; this program's version wins when the calendar's differs.
    if (facts.sameValues) return {SyncAction::Nothing, false, "unchanged"};
    return {SyncAction::Send, true, "changed here"};
}

}  // namespace

SyncVerdict decideSync(const SyncFacts& facts) {
    if (!facts.synced) return unsyncedRule(facts);
    return facts.theirs ? theirsRule(facts) : syncedRule(facts);
}

}  // namespace se
