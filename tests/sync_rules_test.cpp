// The sync's rules for one event as a table: each side new, unchanged,
// changed, deleted or moved since the last sync, in every pairing, and the
// one step each gives.
#include "sync/sync_rules.h"

#include <gtest/gtest.h>

#include <string>

namespace se {
namespace {

using enum SideNow;
using enum SyncAction;

std::string nameOf(SideNow side) {
    switch (side) {
    case Absent: return "absent";
    case Unchanged: return "unchanged";
    case Changed: return "changed";
    }
    return "?";
}

std::string nameOf(SyncAction action) {
    switch (action) {
    case Nothing: return "nothing";
    case Forget: return "forget";
    case Send: return "send";
    case SendNew: return "send new";
    case Receive: return "receive";
    case Add: return "add";
    case DeleteHere: return "delete here";
    case DeleteThere: return "delete there";
    }
    return "?";
}

TEST(SyncRules, EveryPairingOfTheTwoSidesGivesOneStep) {
    struct Case {
        bool synced;
        SideNow here;
        SideNow there;
        bool sameValues;
        SyncAction action;
        bool conflict;
    };
    // Where the calendar holds the entry (moved or not) never changes the
    // step: each row is also asked with the entry at a new href.
    const Case cases[] = {
        // In step since the last sync.
        {true, Unchanged, Unchanged, true, Nothing, false},
        {true, Changed, Unchanged, false, Send, false},
        {true, Unchanged, Changed, false, Receive, false},
        {true, Changed, Changed, false, Send, true},   // both changed, differently: this program's wins
        {true, Changed, Changed, true, Send, false},   // both changed alike: no one's change is lost
        {true, Absent, Unchanged, false, DeleteThere, false},
        {true, Absent, Changed, false, Add, true},     // deleted here, changed there: back here
        {true, Unchanged, Absent, false, DeleteHere, false},
        {true, Changed, Absent, false, SendNew, true}, // deleted there, changed here: back there
        {true, Absent, Absent, false, Forget, false},
        // Not known to the last sync: new on one side, or on both.
        {false, Changed, Absent, false, SendNew, false},
        {false, Absent, Changed, false, Add, false},
        {false, Changed, Changed, true, Nothing, false},
        {false, Changed, Changed, false, Send, true},
        {false, Absent, Absent, false, Forget, false},
    };
    // Another's entry that an earlier version linked to an event here:
    // nothing goes there from here, whatever changed.
    const Case theirs[] = {
        {true, Unchanged, Unchanged, true, Nothing, false},
        {true, Changed, Unchanged, false, Nothing, false},  // the change stays here
        {true, Unchanged, Changed, false, Receive, false},
        {true, Changed, Changed, false, Receive, false},    // the owner's values come here
        {true, Changed, Changed, true, Nothing, false},
        {true, Absent, Unchanged, false, Forget, false},    // left to its owner
        {true, Absent, Changed, false, Forget, false},
        {true, Unchanged, Absent, false, DeleteHere, false},
        {true, Changed, Absent, false, Forget, false},      // the event is the participant's own now
        {true, Absent, Absent, false, Forget, false},
    };
    const auto ask = [](const Case& c, bool others) {
        for (const bool moved : {false, true}) {
            const std::string row = std::string(others ? "another's, " : "") + (c.synced ? "synced" : "new") +
                                    ", here " + nameOf(c.here) + ", there " + nameOf(c.there) +
                                    (moved ? " at a new href" : "") + (c.sameValues ? ", alike" : "");
            SCOPED_TRACE(row);
            const SyncVerdict verdict = decideSync({c.synced, c.here, c.there, moved, c.sameValues, others});
            EXPECT_EQ(nameOf(verdict.action), nameOf(c.action));
            EXPECT_EQ(verdict.conflict, c.conflict);
            EXPECT_FALSE(verdict.why.empty());
        }
    };
    for (const Case& c : cases) ask(c, false);
    for (const Case& c : theirs) ask(c, true);
}

}  // namespace
}  // namespace se
