// The two-way sync on calendars as real servers keep them: entries moved to
// a new href or stored under names the server chose, weak ETags or none,
// raw control characters in the answers, other people's entries and other
// appointments beside the participant's races, cancelled entries.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>

#include "sync/sync_state.h"
#include "sync_test_support.h"

namespace se {
namespace {

using test::FakeCalendar;
using test::movedEntry;
using test::phoneEntry;
using test::raceOf;
using test::snapshot;
using test::summaryOf;
using test::SyncBench;
using test::threeRaces;

constexpr const char* NothingToDo = "0 sent, 0 received, 0 deleted, 0 conflicts\n";

// A race whole: its distance, goal and comment, which a lost link used to blank.
void expectWhole(const EventRecord& event, std::string_view name) {
    EXPECT_EQ(event.status, 'a');
    EXPECT_EQ(event.eventName.trimmed(), name);
    EXPECT_EQ(event.distance, 10.0f);
    EXPECT_EQ(event.goalHours, 1);
    EXPECT_EQ(event.comment1.trimmed(), "Bring the red shoes");
}

TEST(SyncOnRealCalendars, AnEntryAtANewHrefIsTheSameEventAndKeepsItsValues) {
    // A phone moves the race to another calendar and back: the same UID at
    // a new href, and the ETag changed. Once with nothing else changed, once
    // with the name changed on the way.
    for (const bool renamed : {false, true}) {
        SCOPED_TRACE(renamed ? "renamed on the way" : "only moved");
        SyncBench bench;
        bench.make(threeRaces());
        ASSERT_EQ(bench.sync().out, "3 sent, 0 received, 0 deleted, 0 conflicts\n");
        const std::string old = SyncBench::hrefOfRecord(1);
        const FakeCalendar::Entry entry = bench.calendar.entries.at(old);
        bench.calendar.entries.erase(old);
        bench.calendar.put("/anna/races/0F3C-moved-by-the-phone.ics",
                           renamed ? movedEntry(entry, "Harbour 10K", "20260420") : entry.data);

        const CalendarRunOutcome outcome = bench.sync(true);
        EXPECT_EQ(outcome.status, 0) << outcome.err;
        EXPECT_EQ(summaryOf(outcome), renamed ? "0 sent, 1 received, 0 deleted, 0 conflicts"
                                              : "0 sent, 0 received, 0 deleted, 0 conflicts")
            << outcome.out << outcome.err;
        EXPECT_EQ(outcome.out.find("deleted"), outcome.out.rfind("deleted")) << "only the summary's: " << outcome.out;
        EXPECT_EQ(bench.activeEvents().size(), 3u);
        expectWhole(bench.record(1), renamed ? "Harbour 10K" : "Spring 10K");
        EXPECT_EQ(bench.calendar.entries.size(), 3u);

        // The state follows the entry: the next sync costs one request, and a
        // change here goes to the new href.
        const int before = bench.calendar.requests();
        EXPECT_EQ(bench.sync().out, NothingToDo);
        EXPECT_EQ(bench.calendar.requests() - before, 1);
        EventRecord changed = bench.record(1);
        changed.comment2 = "Start moved to the pier";
        bench.writeRecord(1, changed);
        EXPECT_EQ(bench.sync().out, "1 sent, 0 received, 0 deleted, 0 conflicts\n");
        EXPECT_TRUE(bench.calendar.entries.at("/anna/races/0F3C-moved-by-the-phone.ics").holds("Start moved to the pier"));
        EXPECT_EQ(bench.calendar.entries.size(), 3u);
    }
}

TEST(SyncOnRealCalendars, TwoEntriesOfOneUidAreOneEventAndStaySo) {
    // A copy left behind by a client that moved an entry without deleting
    // it: one UID at two hrefs.
    SyncBench bench;
    bench.make(threeRaces());
    bench.calendar.put("/anna/races/a.ics", phoneEntry("phone-7", "Lake Swim", "20260703"));
    bench.calendar.put("/anna/races/b.ics", phoneEntry("phone-7", "Lake Swim", "20260703"));
    EXPECT_EQ(bench.sync().out, "3 sent, 1 received, 0 deleted, 0 conflicts\n");
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("sync " + std::to_string(round + 2));
        EXPECT_EQ(bench.sync().out, NothingToDo);
        EXPECT_EQ(bench.activeEvents().size(), 4u);
        EXPECT_EQ(bench.calendar.entries.size(), 5u);
    }
}

TEST(SyncOnRealCalendars, AnotherEventAtAnEntrysHrefIsAnotherEvent) {
    // Another client puts an event of its own (another UID) at the href of
    // one of the participant's entries: after deleting the race, or after
    // moving it to a name of its own. The entry at the href is not the race.
    struct Case {
        const char* what;
        bool raceMoved;       // the race is kept at another href, or deleted
        bool changedHere;     // and the race was changed here meanwhile
        const char* summary;  // of the sync after it
        std::vector<std::string> names;
    };
    const std::vector<Case> cases = {
        {"race deleted", false, false, "0 sent, 1 received, 1 deleted, 0 conflicts",
         {"City Marathon", "Harbour 5K", "Lake Swim"}},
        {"race moved", true, false, "0 sent, 1 received, 0 deleted, 0 conflicts",
         {"Spring 10K", "City Marathon", "Harbour 5K", "Lake Swim"}},
        // Sent back, beside the other event.
        {"race deleted, changed here", false, true, "1 sent, 1 received, 0 deleted, 1 conflict",
         {"Spring 10K", "City Marathon", "Harbour 5K", "Lake Swim"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SyncBench bench;
        bench.make(threeRaces());
        ASSERT_EQ(bench.sync().out, "3 sent, 0 received, 0 deleted, 0 conflicts\n");
        const std::string href = SyncBench::hrefOfRecord(1);
        const std::string race = bench.calendar.entries.at(href).data;
        if (c.raceMoved) bench.calendar.put("/anna/races/moved-by-the-phone.ics", race);
        bench.calendar.put(href, phoneEntry("phone-9", "Lake Swim", "20260703"));
        if (c.changedHere) {
            EventRecord changed = bench.record(1);
            changed.comment2 = "Start moved to the pier";
            bench.writeRecord(1, changed);
        }

        const CalendarRunOutcome outcome = bench.sync();
        EXPECT_EQ(summaryOf(outcome), c.summary) << outcome.out << outcome.err;
        EXPECT_EQ(outcome.status, 0) << outcome.err;
        EXPECT_EQ(bench.eventNames(), c.names);
        if (c.raceMoved || c.changedHere) expectWhole(bench.record(1), "Spring 10K");
        if (c.changedHere) {
            const auto sent = bench.calendar.hrefOfUid(SyncBench::uidOfRecord(1));
            ASSERT_TRUE(sent.has_value());
            EXPECT_NE(*sent, href);
            EXPECT_TRUE(bench.calendar.entries.at(*sent).holds("Start moved to the pier"));
        }
        const std::map<int, EventRecord> events = bench.activeEvents();
        const EventRecord& swim = std::prev(events.end())->second;
        EXPECT_EQ(swim.eventName.trimmed(), "Lake Swim");
        EXPECT_EQ(swim.comment1.trimmed(), "") << "a new event, with none of the race's values";
        EXPECT_EQ(bench.calendar.entries.at(href).holds("SUMMARY:Lake Swim"), true);

        // The two are in step from here on, and a change here reaches the
        // race's own entry.
        EXPECT_EQ(bench.sync().out, NothingToDo);
        if (c.raceMoved) {
            EventRecord changed = bench.record(1);
            changed.comment2 = "Start moved to the pier";
            bench.writeRecord(1, changed);
            EXPECT_EQ(bench.sync().out, "1 sent, 0 received, 0 deleted, 0 conflicts\n");
            EXPECT_TRUE(bench.calendar.entries.at("/anna/races/moved-by-the-phone.ics").holds("Start moved to the pier"));
            EXPECT_TRUE(bench.calendar.entries.at(href).holds("SUMMARY:Lake Swim"));
        }
    }
}

TEST(SyncOnRealCalendars, AServerThatNamesTheEntriesItselfDoublesAndBlanksNothing) {
    for (const auto naming : {FakeCalendar::Naming::OwnWithLocation, FakeCalendar::Naming::OwnWithoutLocation}) {
        SCOPED_TRACE(naming == FakeCalendar::Naming::OwnWithLocation ? "with Location" : "without Location");
        SyncBench bench;
        bench.calendar.naming = naming;
        std::vector<EventRecord> four = threeRaces();
        four.push_back(raceOf("Trail Run", 7, 7, 2026));
        bench.make(four);
        EXPECT_EQ(bench.sync().out, "4 sent, 0 received, 0 deleted, 0 conflicts\n");
        ASSERT_EQ(bench.calendar.entries.size(), 4u);
        EXPECT_TRUE(bench.calendar.entries.begin()->first.starts_with("/anna/races/server-"));

        const CalendarRunOutcome second = bench.sync();
        EXPECT_EQ(second.status, 0) << second.err;
        EXPECT_EQ(second.out, NothingToDo) << second.err;
        EXPECT_EQ(bench.activeEvents().size(), 4u);
        expectWhole(bench.record(1), "Spring 10K");
        const int before = bench.calendar.requests();
        EXPECT_EQ(bench.sync().out, NothingToDo);
        EXPECT_EQ(bench.calendar.requests() - before, 1);

        // A change on each side reaches the other, at the server's names.
        EventRecord changed = bench.record(4);
        changed.eventName = "Trail Run 21K";
        bench.writeRecord(4, changed);
        const std::string href = *bench.calendar.hrefOfUid(SyncBench::uidOfRecord(2));
        bench.calendar.put(href, movedEntry(bench.calendar.entries.at(href), "City Marathon", "20261011"));
        EXPECT_EQ(bench.sync().out, "1 sent, 1 received, 0 deleted, 0 conflicts\n");
        EXPECT_EQ(bench.record(2).day, 11);
        EXPECT_TRUE(bench.calendar.entryOfUid(SyncBench::uidOfRecord(4))->holds("SUMMARY:Trail Run 21K"));
        EXPECT_EQ(bench.calendar.entries.size(), 4u);
        EXPECT_EQ(bench.sync().out, NothingToDo);
    }
}

TEST(SyncOnRealCalendars, AStateFileOfTheLastVersionIsCarriedOver) {
    // The last version wrote the same state file, keyed by href; on a server
    // that names entries itself it left entries at hrefs the calendar never
    // had. The file is read as it is, and nothing is doubled or lost.
    SyncBench bench;
    bench.calendar.naming = FakeCalendar::Naming::OwnWithoutLocation;
    bench.make(threeRaces());
    bench.sync();
    const std::string state = test::readBytes(bench.product.file("tlxse.p1.sync"));
    ASSERT_TRUE(state.starts_with("special-events calendar sync state 1\nparticipant 1\n")) << state;
    ASSERT_NE(state.find("event 1 \"e1\" "), std::string::npos) << state;
    ASSERT_NE(state.find(" " + SyncBench::hrefOfRecord(1) + " " + SyncBench::uidOfRecord(1) + " -\n"), std::string::npos)
        << state;

    const CalendarRunOutcome outcome = bench.sync();
    EXPECT_EQ(outcome.out, NothingToDo) << outcome.err;
    EXPECT_EQ(bench.activeEvents().size(), 3u);
    EXPECT_EQ(bench.calendar.entries.size(), 3u);
    const std::string carried = test::readBytes(bench.product.file("tlxse.p1.sync"));
    EXPECT_EQ(carried.find(SyncBench::hrefOfRecord(1)), std::string::npos) << carried;
    EXPECT_NE(carried.find(*bench.calendar.hrefOfUid(SyncBench::uidOfRecord(1))), std::string::npos) << carried;
}

TEST(SyncOnRealCalendars, AStateFileAsTheLastVersionWroteItIsReadAsItIs) {
    // Written by version 1.4.0 after its first sync of these three races, a
    // phone's entry and a to-do: the same text this version writes, and a
    // move and a change after it reach the events unharmed.
    const std::string written =
        "special-events calendar sync state 1\n"
        "participant 1\n"
        "url http://127.0.0.1:5232/anna/races/\n"
        "event 1 \"e3\" 8c49516cde5ff682 2f86731b980bea20 /anna/races/p1-r1-d6223ad803299f15-special-events.ics "
        "p1-r1-d6223ad803299f15@special-events -\n"
        "event 2 \"e4\" ee28bb9acf42fd80 f73500189dead0b5 /anna/races/p1-r2-d6223ad803299f15-special-events.ics "
        "p1-r2-d6223ad803299f15@special-events -\n"
        "event 3 \"e5\" 8df1d0be58e415e5 385180c17588211f /anna/races/p1-r3-d6223ad803299f15-special-events.ics "
        "p1-r3-d6223ad803299f15@special-events -\n"
        "event 4 \"e1\" 901093b68a5775b8 1ba6a30ed472e48d /anna/races/phone-1.ics phone-1 -\n"
        "other 0 \"e2\" 0000000000000000 0000000000000000 /anna/races/todo.ics todo-1 Buy%20gels\n"
        "end\n";
    SyncBench bench;
    bench.make(threeRaces());
    bench.calendar.put("/anna/races/phone-1.ics", phoneEntry("phone-1", "Park Run", "20260502"));
    bench.calendar.put("/anna/races/todo.ics", "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VTODO\r\nUID:todo-1\r\n"
                                               "SUMMARY:Buy gels\r\nEND:VTODO\r\nEND:VCALENDAR\r\n");
    EXPECT_EQ(bench.sync().out, "3 sent, 1 received, 0 deleted, 0 conflicts\n");
    EXPECT_EQ(test::readBytes(bench.product.file("tlxse.p1.sync")), written);

    std::ofstream(bench.product.file("tlxse.p1.sync"), std::ios::binary | std::ios::trunc) << written;
    EXPECT_EQ(bench.sync().out, NothingToDo);
    const FakeCalendar::Entry park = bench.calendar.entries.at("/anna/races/phone-1.ics");
    bench.calendar.entries.erase("/anna/races/phone-1.ics");
    bench.calendar.put("/anna/races/elsewhere-and-back.ics", park.data);
    EventRecord changed = bench.record(2);
    changed.comment2 = "Pacer at 3:30";
    bench.writeRecord(2, changed);
    const CalendarRunOutcome outcome = bench.sync();
    EXPECT_EQ(outcome.out, "1 sent, 0 received, 0 deleted, 0 conflicts\n") << outcome.err;
    EXPECT_EQ(outcome.err, "");
    EXPECT_EQ(bench.eventNames(), (std::vector<std::string>{"Spring 10K", "City Marathon", "Harbour 5K", "Park Run"}));
    EXPECT_EQ(bench.calendar.entries.size(), 5u);
}

TEST(SyncOnRealCalendars, WeakEtagsOrNoneChangesReachEachSideWithoutAConflictNoOneMade) {
    for (const auto etags : {FakeCalendar::Etags::Weak, FakeCalendar::Etags::None}) {
        const bool none = etags == FakeCalendar::Etags::None;
        SCOPED_TRACE(none ? "no ETags" : "weak ETags");
        const std::string noEtags = "The calendar server gives no ETags: each sync reads every entry of the calendar\n";
        SyncBench bench;
        bench.calendar.etags = etags;
        bench.make(threeRaces());
        CalendarRunOutcome outcome = bench.sync();
        EXPECT_EQ(outcome.out, "3 sent, 0 received, 0 deleted, 0 conflicts\n");
        outcome = bench.sync();
        EXPECT_EQ(outcome.out, NothingToDo);
        EXPECT_EQ(outcome.err, none ? noEtags : "");

        // Here: sent, with no conflict.
        EventRecord renamed = bench.record(1);
        renamed.eventName = "Spring 10K (new course)";
        bench.writeRecord(1, renamed);
        outcome = bench.sync();
        EXPECT_EQ(outcome.status, 0) << outcome.err;
        EXPECT_EQ(outcome.out, "1 sent, 0 received, 0 deleted, 0 conflicts\n") << outcome.err;
        EXPECT_EQ(outcome.err, none ? noEtags : "");
        EXPECT_TRUE(bench.calendar.entryOfUid(SyncBench::uidOfRecord(1))->holds("SUMMARY:Spring 10K (new course)"));

        // There: the phone's change arrives.
        const std::string href = SyncBench::hrefOfRecord(2);
        bench.calendar.put(href, movedEntry(bench.calendar.entries.at(href), "City Marathon", "20261018"));
        outcome = bench.sync();
        EXPECT_EQ(outcome.out, "0 sent, 1 received, 0 deleted, 0 conflicts\n") << outcome.err;
        EXPECT_EQ(bench.record(2).day, 18);

        // A delete here deletes there.
        EventRecord gone = bench.record(3);
        gone.status = 'd';
        bench.writeRecord(3, gone);
        outcome = bench.sync();
        EXPECT_EQ(outcome.out, "0 sent, 0 received, 1 deleted, 0 conflicts\n") << outcome.err;
        EXPECT_EQ(bench.calendar.entries.size(), 2u);

        // Both sides changed, differently: the one conflict someone made.
        renamed = bench.record(1);
        renamed.eventName = "Spring 10K here";
        bench.writeRecord(1, renamed);
        const std::string first = SyncBench::hrefOfRecord(1);
        bench.calendar.put(first, movedEntry(bench.calendar.entries.at(first), "Spring 10K there", "20260420"));
        outcome = bench.sync();
        EXPECT_EQ(outcome.out, "1 sent, 0 received, 0 deleted, 1 conflict\n") << outcome.err;
        EXPECT_EQ(bench.sync().out, NothingToDo);
    }
}

TEST(SyncOnRealCalendars, ANameWithAControlCharacterSyncsAndAnAnswerThatCannotBeReadIsFetchedEntryByEntry) {
    SyncBench bench;
    bench.make(threeRaces());
    bench.sync();
    bench.calendar.put("/anna/races/esc.ics", phoneEntry("esc", "Harbour\x1b[31m 10K", "20260601"));
    bench.calendar.put("/anna/races/vt.ics", phoneEntry("vt", "Bay\x0b\x0c Run\x01", "20260602"));
    CalendarRunOutcome outcome = bench.sync();
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.out, "0 sent, 2 received, 0 deleted, 0 conflicts\n") << outcome.err;
    const std::vector<std::string> names = bench.eventNames();
    EXPECT_NE(std::find(names.begin(), names.end(), "Harbour?[31m 10K"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "Bay?? Run?"), names.end());
    EXPECT_NE(outcome.err.find("from the calendar has characters the form cannot show"), std::string::npos)
        << outcome.err;

    // An answer no reader can take whole: its entries come one by one, and
    // the one that cannot be read is named with its href.
    bench.calendar.put("/anna/races/new.ics", phoneEntry("new", "Lake Swim", "20260703"));
    bench.calendar.put("/anna/races/broken.ics", "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nUID:broken\r\n");
    bench.calendar.before = [](const HttpRequest& request, FakeCalendar&) -> std::optional<HttpResult> {
        if (request.method != "REPORT") return std::nullopt;
        HttpResponse broken;
        broken.status = 207;
        broken.statusLine = "207 Multi-Status";
        broken.body = "<?xml version=\"1.0\"?><d:multistatus xmlns:d=\"DAV:\"><d:response><d:href>/anna/races/new.ics";
        return broken;
    };
    outcome = bench.sync();
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out, "0 sent, 1 received, 0 deleted, 0 conflicts\n") << outcome.err;
    EXPECT_NE(outcome.err.find("The calendar entry /anna/races/broken.ics cannot be read ("), std::string::npos)
        << outcome.err;
    EXPECT_TRUE(outcome.err.ends_with("Some calendar entries could not be synced: see the lines above\n")) << outcome.err;
    EXPECT_EQ(bench.activeEvents().size(), 6u);
}

TEST(SyncOnRealCalendars, OtherParticipantsAndOtherProductsEntriesAreLeftAlone) {
    // Anna's product made these for her own participant 2 and for Ben's
    // product (another name, so another UID), all in one family calendar.
    const std::string bens = eventUid(1, 1, "Walker", "Ben");
    const std::string second = eventUid(2, 1, "Walker", "Alex");
    SyncBench bench;
    bench.make(threeRaces());
    bench.calendar.put("/anna/races/ben.ics", phoneEntry(bens, "Ben's Half", "20260510", "DESCRIPTION:Ben's goal\r\n"));
    bench.calendar.put("/anna/races/p2.ics", phoneEntry(second, "Sam's 5K", "20260511"));
    const std::map<std::string, FakeCalendar::Entry> theirs = {
        {"/anna/races/ben.ics", bench.calendar.entries.at("/anna/races/ben.ics")},
        {"/anna/races/p2.ics", bench.calendar.entries.at("/anna/races/p2.ics")}};

    CalendarRunOutcome outcome = bench.sync(true);
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(summaryOf(outcome), "3 sent, 0 received, 0 deleted, 0 conflicts");
    EXPECT_NE(outcome.out.find("left alone \"Ben's Half\" (another participant's or another product's)\n"),
              std::string::npos)
        << outcome.out;
    EXPECT_EQ(bench.eventNames(), (std::vector<std::string>{"Spring 10K", "City Marathon", "Harbour 5K"}));

    // Changed by their owners, the entries are still theirs; changes here
    // and a delete here touch them not.
    bench.calendar.put("/anna/races/ben.ics", phoneEntry(bens, "Ben's Half (moved)", "20260517"));
    EventRecord gone = bench.record(1);
    gone.status = 'd';
    bench.writeRecord(1, gone);
    outcome = bench.sync();
    EXPECT_EQ(outcome.out, "0 sent, 0 received, 1 deleted, 0 conflicts\n") << outcome.err;
    EXPECT_EQ(bench.eventNames(), (std::vector<std::string>{"City Marathon", "Harbour 5K"}));
    EXPECT_TRUE(bench.calendar.entries.at("/anna/races/ben.ics").holds("SUMMARY:Ben's Half (moved)"));
    EXPECT_EQ(bench.calendar.entries.at("/anna/races/p2.ics").data, theirs.at("/anna/races/p2.ics").data);
    EXPECT_EQ(bench.calendar.entries.size(), 4u);
    const int before = bench.calendar.requests();
    EXPECT_EQ(bench.sync().out, NothingToDo);
    EXPECT_EQ(bench.calendar.requests() - before, 1) << "what is left alone is not fetched again";
}

TEST(SyncOnRealCalendars, AnotherParticipantsEntryThatTheLastVersionTookInIsNeverWrittenFromHere) {
    // Version 1.4.0 took others' entries in as events of the participant's
    // and linked them. A change or a delete of such a copy here stays here:
    // the entry is its owner's. An entry of the participant's own made
    // under another name of theirs (the same record) is still theirs.
    struct Case {
        const char* what;
        std::string uid;
        bool ours;
    };
    const std::vector<Case> cases = {
        {"another product's", eventUid(1, 1, "Walker", "Ben"), false},
        {"another participant's", eventUid(2, 4, "Walker", "Alex"), false},
        {"the participant's own, made before a change of name", eventUid(1, 4, "Walker", "Alexis"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SyncBench bench;
        bench.make(threeRaces());
        const std::string href = "/anna/races/theirs.ics";
        bench.calendar.put(href, phoneEntry("phone-b", "Ben's Half", "20260510", "DESCRIPTION:Ben's goal\r\n"));
        ASSERT_EQ(bench.sync().out, "3 sent, 1 received, 0 deleted, 0 conflicts\n");
        // The link as the earlier version left it: record 4, the entry's UID.
        const std::string state = test::readBytes(bench.product.file("tlxse.p1.sync"));
        const std::size_t at = state.find(" phone-b -\n");
        ASSERT_NE(at, std::string::npos) << state;
        std::ofstream(bench.product.file("tlxse.p1.sync"), std::ios::binary | std::ios::trunc)
            << state.substr(0, at + 1) + c.uid + state.substr(at + 8);
        std::string& data = bench.calendar.entries.at(href).data;
        data.replace(data.find("UID:phone-b"), 11, "UID:" + c.uid);
        const std::string theirs = data;

        EventRecord changed = bench.record(4);
        changed.comment1 = "Cheer for Ben at mile 10";
        bench.writeRecord(4, changed);
        CalendarRunOutcome outcome = bench.sync();
        EXPECT_EQ(outcome.status, 0) << outcome.err;
        EXPECT_EQ(outcome.out, c.ours ? "1 sent, 0 received, 0 deleted, 0 conflicts\n" : NothingToDo) << outcome.err;
        EXPECT_EQ(bench.calendar.entries.at(href).holds("Cheer for Ben"), c.ours);
        if (!c.ours) {
            EXPECT_EQ(bench.calendar.entries.at(href).data, theirs);
        }
        // Asked again with --verbose: the line says what became of the change.
        outcome = bench.sync(true);
        EXPECT_EQ(outcome.err, "");
        EXPECT_NE(outcome.out.find(c.ours ? "\nunchanged \"Ben's Half\" 05-10-2026\n"
                                          : "\nkept here \"Ben's Half\" 05-10-2026 (changed here; the calendar's entry is "
                                            "another's, not written from here)\n"),
                  std::string::npos)
            << outcome.out;
        EXPECT_EQ(bench.calendar.entries.at(href).holds("Cheer for Ben"), c.ours);

        EventRecord gone = bench.record(4);
        gone.status = 'd';
        bench.writeRecord(4, gone);
        outcome = bench.sync();
        EXPECT_EQ(outcome.status, 0) << outcome.err;
        EXPECT_EQ(outcome.out, c.ours ? "0 sent, 0 received, 1 deleted, 0 conflicts\n" : NothingToDo) << outcome.err;
        EXPECT_EQ(bench.calendar.entries.contains(href), !c.ours);
        EXPECT_EQ(bench.eventNames(), (std::vector<std::string>{"Spring 10K", "City Marathon", "Harbour 5K"}));
        if (c.ours) continue;

        // From here on the entry is left alone as any other of theirs.
        bench.calendar.put(href, phoneEntry(c.uid, "Ben's Half (moved)", "20260517"));
        outcome = bench.sync();
        EXPECT_EQ(outcome.out, NothingToDo) << outcome.err;
        EXPECT_EQ(bench.eventNames(), (std::vector<std::string>{"Spring 10K", "City Marathon", "Harbour 5K"}));
        EXPECT_TRUE(bench.calendar.entries.at(href).holds("SUMMARY:Ben's Half (moved)"));
    }
}

TEST(SyncOnRealCalendars, AGeneralCalendarIsRefusedAtTheFirstSyncAndLaterTheSoonestComeInFirst) {
    SyncBench bench;
    bench.make(threeRaces());
    // A year of appointments, more than the 47 free places.
    for (int n = 0; n < 60; ++n) {
        const int month = 1 + n % 12;
        const int day = 1 + n % 28;
        const std::string date = "2026" + std::string(month < 10 ? "0" : "") + std::to_string(month) +
                                 (day < 10 ? "0" : "") + std::to_string(day);
        bench.calendar.put("/anna/races/appt-" + std::to_string(n) + ".ics",
                           phoneEntry("appt-" + std::to_string(n), "Dentist " + std::to_string(n), date));
    }
    const std::map<std::string, FakeCalendar::Entry> calendar = bench.calendar.entries;
    // And what a general calendar holds besides, which the sync never takes:
    // birthdays, weekly meetings. The refusal is the one line.
    for (int n = 0; n < 5; ++n)
        bench.calendar.put("/anna/races/birthday-" + std::to_string(n) + ".ics",
                           phoneEntry("birthday-" + std::to_string(n), "Birthday " + std::to_string(n), "20000301",
                                      "RRULE:FREQ=YEARLY\r\n"));
    const std::size_t entries = bench.calendar.entries.size();
    const auto files = snapshot(bench.product.dir.path());
    CalendarRunOutcome outcome = bench.sync();
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err,
              "The calendar holds 60 entries not made here, more than the 47 free places of the participant's 50 "
              "events: none is taken in and nothing is written. The sync is meant for a calendar of races: give it "
              "one of its own\n");
    EXPECT_EQ(snapshot(bench.product.dir.path()), files);
    EXPECT_EQ(bench.calendar.entries.size(), entries);
    EXPECT_FALSE(std::any_of(bench.calendar.log.begin(), bench.calendar.log.end(),
                             [](const std::string& line) { return line.starts_with("PUT") || line.starts_with("DELETE"); }));

    // Synced once with a calendar of races, the same appointments coming
    // later: the soonest upcoming (from 04-05-2026) first, the rest counted.
    SyncBench later;
    later.make(threeRaces());
    later.sync();
    later.calendar.entries.insert(calendar.begin(), calendar.end());
    outcome = later.sync(true);
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(summaryOf(outcome), "0 sent, 47 received, 0 deleted, 0 conflicts");
    EXPECT_EQ(outcome.err,
              "13 entries of the calendar are left there: the participant has 50 events (--verbose names them)\n");
    std::vector<std::string> dates;
    for (const auto& [recordNo, event] : later.activeEvents()) {
        if (recordNo <= 3) continue;
        dates.push_back(std::to_string(event.year) + "-" + std::to_string(100 + event.month).substr(1) + "-" +
                        std::to_string(100 + event.day).substr(1));
    }
    ASSERT_EQ(dates.size(), 47u);
    EXPECT_TRUE(std::is_sorted(dates.begin(), dates.begin() + 40)) << "the upcoming ones in order";
    EXPECT_GE(*std::min_element(dates.begin(), dates.end()), "2026-01-01");
    const long upcoming = std::count_if(dates.begin(), dates.end(), [](const std::string& d) { return d >= "2026-04-05"; });
    const long allUpcoming = std::count_if(calendar.begin(), calendar.end(), [](const auto& entry) {
        const std::size_t at = entry.second.data.find("VALUE=DATE:") + 11;
        return entry.second.data.substr(at, 8) >= "20260405";
    });
    EXPECT_EQ(upcoming, std::min(47L, allUpcoming)) << "no past appointment before an upcoming one";
    std::size_t named = 0;
    for (std::size_t at = 0; at < outcome.out.size(); at = outcome.out.find('\n', at) + 1)
        named += outcome.out.compare(at, 21, "left in the calendar ") == 0 ? 1 : 0;
    EXPECT_EQ(named, 13u) << "each named with --verbose";
}

TEST(SyncOnRealCalendars, EntriesNotTakenInAreOneCountedLineAndNamedOnceWithVerbose) {
    // A general calendar's appointments beside the races: repeating ones,
    // tasks, cancelled ones and dates the form has no day for.
    struct Kind {
        const char* uid;
        const char* summary;
        const char* date;
        const char* extra;
        int count;
    };
    const std::vector<Kind> kinds = {
        {"weekly", "Tuesday intervals", "20260407", "RRULE:FREQ=WEEKLY\r\n", 40},
        {"off", "Called-off Relay", "20260606", "STATUS:CANCELLED\r\n", 2},
        {"old", "Grandfather's run", "18990505", "", 1},
    };
    SyncBench bench;
    bench.make(threeRaces());
    int entries = 0;
    for (const Kind& kind : kinds) {
        for (int n = 0; n < kind.count; ++n, ++entries) {
            const std::string uid = kind.uid + std::to_string(n);
            bench.calendar.put("/anna/races/" + uid + ".ics",
                               phoneEntry(uid, kind.summary + (" " + std::to_string(n)), kind.date, kind.extra));
        }
    }
    for (int n = 0; n < 3; ++n, ++entries) {
        const std::string uid = "todo" + std::to_string(n);
        bench.calendar.put("/anna/races/" + uid + ".ics", "BEGIN:VCALENDAR\r\nBEGIN:VTODO\r\nUID:" + uid +
                                                            "\r\nSUMMARY:Buy gels " + std::to_string(n) +
                                                            "\r\nEND:VTODO\r\nEND:VCALENDAR\r\n");
    }
    CalendarRunOutcome outcome = bench.sync(true);
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(summaryOf(outcome), "3 sent, 0 received, 0 deleted, 0 conflicts");
    EXPECT_EQ(outcome.err,
              "46 entries of the calendar are left there, not synced: 40 repeat, 3 hold no event, 2 are cancelled, 1 "
              "has a date the form does not take (--verbose names them)\n");
    EXPECT_EQ(bench.activeEvents().size(), 3u);
    // With --verbose each is named once, with why.
    std::map<std::string, int> named;
    for (std::size_t at = 0; at < outcome.out.size(); at = outcome.out.find('\n', at) + 1)
        if (outcome.out.compare(at, 22, "left in the calendar \"") == 0)
            ++named[outcome.out.substr(at, outcome.out.find('\n', at) - at)];
    EXPECT_EQ(named.size(), static_cast<std::size_t>(entries));
    EXPECT_TRUE(std::all_of(named.begin(), named.end(), [](const auto& line) { return line.second == 1; }));
    EXPECT_EQ(named.count("left in the calendar \"Tuesday intervals 7\" (it repeats, and a special event is on one day)"),
              1u);
    EXPECT_EQ(named.count("left in the calendar \"Called-off Relay 1\" (it is cancelled)"), 1u);
    EXPECT_EQ(named.count("left in the calendar \"Buy gels 2\" (it holds no event)"), 1u);

    // The state remembers them: the next syncs name them no more.
    outcome = bench.sync(true);
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.err, "");
    EXPECT_EQ(outcome.out.find("left in the calendar"), std::string::npos) << outcome.out;
    // A new one among them is named by itself.
    bench.calendar.put("/anna/races/yoga.ics", phoneEntry("yoga", "Yoga", "20260408", "RRULE:FREQ=DAILY\r\n"));
    outcome = bench.sync();
    EXPECT_EQ(outcome.err,
              "The calendar entry \"Yoga\" is left in the calendar, not synced: it repeats, and a special event is on "
              "one day\n");
}

TEST(SyncOnRealCalendars, ACancelledEntryIsNotTakenInAndALinkedOneCancelledKeepsItsEvent) {
    SyncBench bench;
    bench.make(threeRaces());
    bench.calendar.put("/anna/races/off.ics", phoneEntry("off", "Called-off Relay", "20260606", "STATUS:CANCELLED\r\n"));
    CalendarRunOutcome outcome = bench.sync();
    EXPECT_EQ(outcome.out, "3 sent, 0 received, 0 deleted, 0 conflicts\n");
    EXPECT_EQ(outcome.err, "The calendar entry \"Called-off Relay\" is left in the calendar, not synced: it is cancelled\n");
    EXPECT_EQ(bench.activeEvents().size(), 3u);

    const std::string href = SyncBench::hrefOfRecord(2);
    std::string data = bench.calendar.entries.at(href).data;
    data.insert(data.find("END:VEVENT"), "STATUS:CANCELLED\r\n");
    bench.calendar.put(href, data);
    outcome = bench.sync();
    EXPECT_EQ(outcome.out, NothingToDo) << outcome.err;
    EXPECT_EQ(outcome.err, "The calendar entry " + href +
                               " of \"City Marathon\" 10-04-2026 is cancelled in the calendar: the event is kept here, "
                               "and the entry left as it is\n");
    EXPECT_EQ(bench.record(2).status, 'a');
    EXPECT_TRUE(bench.calendar.entries.contains(href));
}

TEST(SyncOnRealCalendars, AFirstSyncOfFiftyEventsWritesTheStateFileAFewTimes) {
    SyncBench bench;
    std::vector<EventRecord> fifty;
    for (int n = 1; n <= MaxEvents; ++n) fifty.push_back(raceOf("Race " + std::to_string(n), 1 + n % 12, 1 + n % 28, 2027));
    VirtualPlatform& platform = bench.make(fifty);
    const std::size_t from = platform.fileOperationLog().size();
    EXPECT_EQ(bench.sync().out, "50 sent, 0 received, 0 deleted, 0 conflicts\n");
    const auto& log = platform.fileOperationLog();
    const long writes = std::count(log.begin() + static_cast<std::ptrdiff_t>(from), log.end(), "replace tlxse.p1.sync");
    // The sends noted before the batch, and settled once after it.
    EXPECT_EQ(writes, 2);
}

}  // namespace
}  // namespace se
