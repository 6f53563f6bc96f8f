// The two-way sync in one process: a product directory on real files and a
// CalDAV calendar in memory, changed as another client would change it.
#include "sync/calendar_sync.h"

#include <gtest/gtest.h>
#include <sys/file.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <set>

#include "sync/sync_state.h"
#include "sync_test_support.h"

namespace se {
namespace {

using test::FakeCalendar;
using test::phoneEntry;
using test::snapshot;
using test::SyncBench;

using test::movedEntry;
using test::raceOf;
using test::summaryOf;
using test::threeRaces;

// A first sync has no saved state to compare with, so each record goes out as a new entry. The
// second sync, with nothing changed on either side, must be able to tell that from the listing
// alone.
TEST(CalendarSync, TheFirstSyncSendsEveryEventAndOneWithNoChangeCostsOneRequest) {
    SyncBench bench;
    bench.make(threeRaces());
    const CalendarRunOutcome first = bench.sync();
    EXPECT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.out, "3 sent, 0 received, 0 deleted, 0 conflicts\n");
    ASSERT_EQ(bench.calendar.entries.size(), 3u);
    for (RecordNo n = 1; n <= 3; ++n) {
        // The UID follows from the record number, so a test can find the entry of record n without
        // asking the sync what it sent.
        const FakeCalendar::Entry* entry = bench.calendar.entryOfUid(SyncBench::uidOfRecord(n));
        ASSERT_NE(entry, nullptr) << "record " << n;
        // What the export sends: the entry carries the description too.
        EXPECT_TRUE(entry->holds("DESCRIPTION:Distance: "));
        EXPECT_TRUE(entry->holds("Bring the red shoes"));
    }
    // With the fake calendar's default naming, the entry stays under the href the client chose,
    // which also follows from the record number.
    EXPECT_EQ(bench.calendar.hrefOfUid(SyncBench::uidOfRecord(1)), SyncBench::hrefOfRecord(1));
    for (const std::string& line : bench.calendar.log) {
        if (line.starts_with("PUT")) {
            // If-None-Match makes the PUT create only: if something already sits at that href, the
            // server refuses instead of overwriting an entry the sync has not seen.
            EXPECT_TRUE(line.ends_with("If-None-Match")) << line;
        }
    }

    // Taken after the first sync, so the comparison below covers the state file as well as the
    // events file.
    const auto files = snapshot(bench.product.dir.path());
    // The request count keeps growing over the life of the bench, so the cost of one sync is a
    // difference of two readings.
    const int before = bench.calendar.requests();
    const CalendarRunOutcome second = bench.sync();
    EXPECT_EQ(second.out, "0 sent, 0 received, 0 deleted, 0 conflicts\n");
    EXPECT_EQ(bench.calendar.requests() - before, 1);
    // The one request is the listing. No GET follows it, so the listing has to carry enough to
    // show that each entry is unchanged.
    EXPECT_EQ(bench.calendar.log.back(), "PROPFIND /anna/races/");
    EXPECT_EQ(snapshot(bench.product.dir.path()), files) << "a sync with no change writes nothing";
}

// An entry with a foreign UID and href, matching no record, is appended as a new record. The test
// then checks that the receipt is not taken for a local change and sent back.
TEST(CalendarSync, AnEntryMadeInTheCalendarBecomesAnEventOfTheParticipant) {
    SyncBench bench;
    bench.make(threeRaces());
    bench.sync();
    // The C++ literal yields a backslash before the comma, which is how iCalendar escapes a comma
    // in text. The stored name must have the plain comma, without the backslash.
    bench.calendar.put("/anna/races/phone-1.ics", phoneEntry("phone-1", "Park Run\\, the big one", "20260502"));
    // The argument asks for verbose output, which puts a line for each event before the summary;
    // summaryOf then picks out the summary.
    const CalendarRunOutcome outcome = bench.sync(true);
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(summaryOf(outcome), "0 sent, 1 received, 0 deleted, 0 conflicts");
    EXPECT_NE(outcome.out.find("received \"Park Run, the big one\" 05-02-2026 (new in the calendar)\n"), std::string::npos)
        << outcome.out;
    // The three races hold records 1 to 3, so the received event is appended as record 4.
    const EventRecord added = bench.record(4);
    EXPECT_EQ(added.status, 'a');
    EXPECT_EQ(added.eventName.trimmed(), "Park Run, the big one");
    // Packs the date into one number so that a single check covers it: May 2, 2026 gives 5 *
    // 1000000 + 2 * 10000 + 2026 = 5022026.
    EXPECT_EQ(added.month * 1000000 + added.day * 10000 + added.year, 5022026);
    // A calendar entry has no field for a distance, so the new record starts at zero, while its
    // unit comes from the participant.
    EXPECT_EQ(added.distance, 0.0f);
    EXPECT_EQ(added.distanceUnit, 'M') << "the participant counts in miles";
    // The menu program learns of it as of a form's save.
    EXPECT_NE(test::readBytes(bench.product.file("tlx.ovl")).find("\"s\""), std::string::npos);

    // Nothing is sent back, and the next sync finds nothing to do.
    EXPECT_EQ(bench.calendar.entries.size(), 4u);
    const int before = bench.calendar.requests();
    // Had the received event been saved without the state that ties it to its entry, this sync
    // would send it as a new event or receive it a second time.
    EXPECT_EQ(bench.sync().out, "0 sent, 0 received, 0 deleted, 0 conflicts\n");
    EXPECT_EQ(bench.calendar.requests() - before, 1);
}

// One side changes at a time, so neither run may count a conflict. The two directions differ in
// scope: a record is sent with its comments, but only the name and the date are taken back.
TEST(CalendarSync, AChangeOnOneSideReachesTheOther) {
    SyncBench bench;
    bench.make(threeRaces());
    bench.sync();

    // Here: the form renames record 1 and adds a comment.
    EventRecord renamed = bench.record(1);
    renamed.eventName = "Spring 10K (moved)";
    renamed.comment2 = "New start line";
    bench.writeRecord(1, renamed);
    CalendarRunOutcome outcome = bench.sync();
    EXPECT_EQ(outcome.out, "1 sent, 0 received, 0 deleted, 0 conflicts\n");
    const FakeCalendar::Entry* entry = bench.calendar.entryOfUid(SyncBench::uidOfRecord(1));
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->holds("SUMMARY:Spring 10K (moved)\r\n"));
    EXPECT_TRUE(entry->holds("New start line"));
    // If-Match ties the PUT to the version the sync last saw, so a change made by another client
    // in between is refused by the server rather than lost.
    EXPECT_TRUE(std::any_of(bench.calendar.log.begin(), bench.calendar.log.end(), [](const std::string& line) {
        return line == "PUT " + SyncBench::hrefOfRecord(1) + " If-Match";
    }));

    // There: the phone moves record 2's event and renames it.
    const std::string href = SyncBench::hrefOfRecord(2);
    // movedEntry starts from the entry's present text, so the UID and the description stay and
    // only the name and the date differ, as after an edit on a phone.
    bench.calendar.put(href, movedEntry(bench.calendar.entries.at(href), "City Marathon 2026", "20261011"));
    // Read before the sync, so that the whole record can be compared afterwards and a field lost
    // on the way shows up.
    const EventRecord before = bench.record(2);
    outcome = bench.sync();
    EXPECT_EQ(outcome.out, "0 sent, 1 received, 0 deleted, 0 conflicts\n");
    EventRecord expected = before;
    expected.eventName = "City Marathon 2026";
    // The race moves from 10-04-2026 to 10-11-2026; month and year stay the same, so the day is
    // the only date field to adjust.
    expected.day = 11;
    EXPECT_EQ(bench.record(2), expected) << "only the name and the date come from the calendar";
    EXPECT_EQ(bench.sync().out, "0 sent, 0 received, 0 deleted, 0 conflicts\n");
}

// Deletes travel both ways, but they look different: here a record stays in the file with status
// 'd', while in the calendar the entry is simply missing from the next listing.
TEST(CalendarSync, ADeleteOnOneSideDeletesOnTheOther) {
    SyncBench bench;
    bench.make(threeRaces());
    bench.sync();

    EventRecord gone = bench.record(1);
    // The record keeps its place in the file. Record numbers, and the UIDs and hrefs derived from
    // them, therefore do not shift for the events after it.
    gone.status = 'd';
    bench.writeRecord(1, gone);
    CalendarRunOutcome outcome = bench.sync();
    EXPECT_EQ(outcome.out, "0 sent, 0 received, 1 deleted, 0 conflicts\n");
    EXPECT_EQ(bench.calendar.entryOfUid(SyncBench::uidOfRecord(1)), nullptr);
    // The delete is conditional too: an entry changed since the last sync must not be removed on
    // the strength of an old version.
    EXPECT_TRUE(std::any_of(bench.calendar.log.begin(), bench.calendar.log.end(), [](const std::string& line) {
        return line == "DELETE " + SyncBench::hrefOfRecord(1) + " If-Match";
    }));

    // Deleted in the calendar: the record is marked deleted, as F10 does,
    // and keeps everything else.
    const EventRecord before = bench.record(3);
    // Erasing directly from the map leaves no request in the log, just as a delete by another
    // client would be unseen by this one. The sync can infer it only from its saved state.
    bench.calendar.entries.erase(SyncBench::hrefOfRecord(3));
    outcome = bench.sync();
    EXPECT_EQ(outcome.out, "0 sent, 0 received, 1 deleted, 0 conflicts\n");
    EventRecord expected = before;
    expected.status = 'd';
    EXPECT_EQ(bench.record(3), expected);
    // Records 1 and 3 are now marked deleted, one by each side, which leaves record 2 alone.
    EXPECT_EQ(bench.eventNames(), std::vector<std::string>{"City Marathon"});
    EXPECT_EQ(bench.sync().out, "0 sent, 0 received, 0 deleted, 0 conflicts\n");
}

// Both sides differ from the state of the last sync. The local version is sent over the other one,
// so the run counts one sent and one conflict, and the losing name and date go to the error
// output, where the user can still read them.
TEST(CalendarSync, ChangedOnBothSidesThisProgramsVersionWinsAndTheCalendarsIsNamed) {
    SyncBench bench;
    bench.make(threeRaces());
    bench.sync();
    EventRecord here = bench.record(1);
    here.eventName = "Spring 10K here";
    bench.writeRecord(1, here);
    const std::string href = SyncBench::hrefOfRecord(1);
    // The calendar's version changes both the name and the date, so the message below can show
    // that it reports the two of them.
    bench.calendar.put(href, movedEntry(bench.calendar.entries.at(href), "Spring 10K there", "20260421"));

    const CalendarRunOutcome outcome = bench.sync();
    // A conflict that was settled is not a failure, so the exit status stays 0 although the error
    // output has text.
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out, "1 sent, 0 received, 0 deleted, 1 conflict\n");
    EXPECT_EQ(outcome.err,
              "\"Spring 10K here\" 04-20-2026 was changed here and in the calendar: this program's version is kept; "
              "the calendar had \"Spring 10K there\" 04-21-2026\n");
    EXPECT_EQ(bench.record(1).eventName.trimmed(), "Spring 10K here");
    EXPECT_NE(bench.calendar.entries.at(href).data.find("SUMMARY:Spring 10K here\r\n"), std::string::npos);
    // The state must record the version that won; with the old one kept, the same conflict would
    // be reported on each later sync.
    EXPECT_EQ(bench.sync().out, "0 sent, 0 received, 0 deleted, 0 conflicts\n");
}

// A change outweighs a delete in both directions, so no edit is lost. Either way the run counts a
// conflict, and the event survives on both sides.
TEST(CalendarSync, DeletedOnOneSideAndChangedOnTheOtherTheChangedSideWins) {
    SyncBench bench;
    bench.make(threeRaces());
    bench.sync();

    // Deleted here, moved in the calendar: it comes back here, with what the
    // record held.
    EventRecord gone = bench.record(1);
    gone.status = 'd';
    bench.writeRecord(1, gone);
    const std::string href = SyncBench::hrefOfRecord(1);
    bench.calendar.put(href, movedEntry(bench.calendar.entries.at(href), "Spring 10K", "20260427"));
    CalendarRunOutcome outcome = bench.sync();
    EXPECT_EQ(outcome.out, "0 sent, 1 received, 0 deleted, 1 conflict\n");
    EXPECT_EQ(outcome.err, "\"Spring 10K\" 04-27-2026 was deleted here but changed in the calendar: it is added back here\n");
    // The event comes back as a new record 4 and record 1 is left deleted. The name and the date
    // come from the calendar; the distance and the comments are carried over from the deleted
    // record.
    EventRecord back = bench.record(4);
    EXPECT_EQ(back.status, 'a');
    EXPECT_EQ(back.day, 27);
    EXPECT_EQ(back.distance, 10.0f);
    EXPECT_EQ(back.comment1.trimmed(), "Bring the red shoes");
    // The new record takes over the existing entry. A second entry for it would make this 4.
    EXPECT_EQ(bench.calendar.entries.size(), 3u);

    // Deleted in the calendar, changed here: it goes back to the calendar.
    EventRecord changed = bench.record(2);
    // A comment is enough to count as a change here, even though comments are never taken back
    // from the calendar.
    changed.comment3 = "Pacer at 3:30";
    bench.writeRecord(2, changed);
    bench.calendar.entries.erase(SyncBench::hrefOfRecord(2));
    outcome = bench.sync();
    EXPECT_EQ(outcome.out, "1 sent, 0 received, 0 deleted, 1 conflict\n");
    EXPECT_EQ(outcome.err,
              "\"City Marathon\" 10-04-2026 was deleted in the calendar but changed here: it is sent back to the calendar\n");
    // The entry is created again under the same UID, since it still belongs to record 2.
    const FakeCalendar::Entry* entry = bench.calendar.entryOfUid(SyncBench::uidOfRecord(2));
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->holds("Pacer at 3:30"));
    EXPECT_EQ(bench.sync().out, "0 sent, 0 received, 0 deleted, 0 conflicts\n");
    // The active events are records 2, 3 and 4, one for each entry in the calendar.
    EXPECT_EQ(bench.activeEvents().size(), 3u);
    EXPECT_EQ(bench.calendar.entries.size(), 3u);
}

// The participant can hold MaxEvents events. An entry beyond that is neither stored nor deleted
// nor treated as an error; it waits in the calendar and is taken up by a later sync that finds a
// free place.
TEST(CalendarSync, WithFiftyEventsAnEntryOfTheCalendarStaysThereUntilThereIsRoom) {
    SyncBench bench;
    std::vector<EventRecord> fifty;
    // The remainders keep each date valid: months run from 1 to 12 and days from 1 to 28, which
    // exist in every month. For example, n = 12 gives 01-13-2027 and n = 28 gives 05-01-2027.
    for (int n = 1; n <= MaxEvents; ++n) fifty.push_back(raceOf("Race " + std::to_string(n), 1 + n % 12, 1 + n % 28, 2027));
    bench.make(fifty);
    EXPECT_EQ(bench.sync().out, "50 sent, 0 received, 0 deleted, 0 conflicts\n");
    bench.calendar.put("/anna/races/phone-51.ics", phoneEntry("phone-51", "One too many", "20270601"));

    CalendarRunOutcome outcome = bench.sync(true);
    EXPECT_EQ(outcome.status, 0);
    // Verbose output for the fifty synced events comes first, so only the end of the text is
    // compared.
    EXPECT_TRUE(outcome.out.ends_with("left in the calendar \"One too many\" 06-01-2027\n"
                                      "0 sent, 0 received, 0 deleted, 0 conflicts\n"))
        << outcome.out;
    const std::string counted = "1 entry of the calendar is left there: the participant has 50 events (--verbose names them)\n";
    EXPECT_EQ(outcome.err, counted);
    EXPECT_EQ(bench.activeEvents().size(), 50u);
    EXPECT_EQ(bench.calendar.entries.size(), 51u);
    // Counted again while there is no room, without fetching it again.
    const int before = bench.calendar.requests();
    outcome = bench.sync();
    EXPECT_EQ(outcome.err, counted);
    // Just the listing again: the waiting entry is remembered from the run before, so a full
    // participant does not cost a GET on each sync.
    EXPECT_EQ(bench.calendar.requests() - before, 1);

    // One delete here frees one place, and the same sync must use it. The participant goes from 50
    // to 49 and back to 50, and the calendar from 51 entries to 50.
    EventRecord gone = bench.record(7);
    gone.status = 'd';
    bench.writeRecord(7, gone);
    outcome = bench.sync();
    EXPECT_EQ(outcome.out, "0 sent, 1 received, 1 deleted, 0 conflicts\n") << outcome.err;
    EXPECT_EQ(bench.activeEvents().size(), 50u);
    EXPECT_EQ(bench.calendar.entries.size(), 50u);
    // The map is ordered by record number, so its last element is the highest numbered active
    // record, which is the event just received.
    EXPECT_EQ(bench.activeEvents().rbegin()->second.eventName.trimmed(), "One too many");
}

// The listing can be out of date by the time of the write. The conditional request is then
// refused, and the sync must fetch the entry, decide again and retry within the same run.
TEST(CalendarSync, AnEntryChangedBetweenTheListingAndTheWriteIsFetchedAndDecidedAgain) {
    SyncBench bench;
    bench.make(threeRaces());
    bench.sync();
    EventRecord here = bench.record(1);
    here.comment2 = "Changed here";
    bench.writeRecord(1, here);
    // Another client moves the entry just before the sync writes it.
    const std::string href = SyncBench::hrefOfRecord(1);
    // The hook runs before the calendar handles a request, and returning nullopt lets the request
    // continue as usual.
    bench.calendar.before = [&](const HttpRequest& request, FakeCalendar& calendar) -> std::optional<HttpResult> {
        // The two conditions make the move happen once. Without them the retry would meet a fresh
        // change too, and the sync could not get its version through.
        if (request.method == "PUT" && !calendar.entries.at(href).holds("Changed here") &&
            !calendar.entries.at(href).holds("20260422"))
            calendar.put(href, movedEntry(calendar.entries.at(href), "Spring 10K", "20260422"));
        return std::nullopt;
    };
    const CalendarRunOutcome outcome = bench.sync();
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.out, "1 sent, 0 received, 0 deleted, 1 conflict\n");
    EXPECT_EQ(outcome.err,
              "\"Spring 10K\" 04-20-2026 was changed in the calendar meanwhile: this program's version is kept; the "
              "calendar had \"Spring 10K\" 04-22-2026\n");
    // The first PUT carries the tag from before the move and is refused. The GET brings the new
    // version and its tag, and the second PUT succeeds with that tag.
    const std::vector<std::string> expected = {"PROPFIND /anna/races/", "PUT " + href + " If-Match",
                                               "GET " + href, "PUT " + href + " If-Match"};
    // The log still holds the requests of the first sync, so only the last four lines belong to
    // this one.
    EXPECT_EQ(std::vector<std::string>(bench.calendar.log.end() - 4, bench.calendar.log.end()), expected);
    EXPECT_TRUE(bench.calendar.entries.at(href).holds("Changed here"));

    // A delete that meets a change the same way: the event comes back here.
    bench.calendar.before = {};
    // Settles both sides before the second race, so that the next outcome counts nothing but the
    // delete.
    bench.sync();
    EventRecord gone = bench.record(2);
    gone.status = 'd';
    bench.writeRecord(2, gone);
    const std::string second = SyncBench::hrefOfRecord(2);
    bench.calendar.before = [&](const HttpRequest& request, FakeCalendar& calendar) -> std::optional<HttpResult> {
        // Moves the entry from October 4 to October 6 at the first DELETE only; once the new date
        // is in, later requests pass untouched.
        if (request.method == "DELETE" && !calendar.entries.at(second).holds("DTSTART;VALUE=DATE:20261006"))
            calendar.put(second, movedEntry(calendar.entries.at(second), "City Marathon", "20261006"));
        return std::nullopt;
    };
    const CalendarRunOutcome deleting = bench.sync();
    // The refused delete turns into a receipt: the changed entry outweighs the delete, so nothing
    // is removed from the calendar and the event is added back here.
    EXPECT_EQ(deleting.out, "0 sent, 1 received, 0 deleted, 1 conflict\n") << deleting.err;
    EXPECT_EQ(bench.activeEvents().size(), 3u);
    EXPECT_EQ(bench.calendar.entries.size(), 3u);
}

// Changes on both sides that a sync has to carry: a new event each way, a
// change each way, a delete each way.
void changeBothSides(SyncBench& bench) {
    EventRecord renamed = bench.record(1);
    renamed.eventName = "Spring 10K renamed";
    bench.writeRecord(1, renamed);
    EventRecord gone = bench.record(2);
    gone.status = 'd';
    bench.writeRecord(2, gone);
    // Appends record 5 behind the platform's back. Opening for both reading and writing keeps the
    // contents, and ate puts the write at the end. The temporary stream is closed at the end of
    // the statement, so the bytes are in the file before the next sync.
    std::fstream(bench.product.file("tlxse.db2"), std::ios::in | std::ios::out | std::ios::binary | std::ios::ate)
        .write(reinterpret_cast<const char*>(encodeEventRecord(raceOf("Added here", 8, 8, 2026)).data()),
               static_cast<std::streamsize>(EventRecordSize));
    // Changed in the calendar on its way to another calendar and back.
    const std::string href3 = *bench.calendar.hrefOfUid(SyncBench::uidOfRecord(3));
    // The new text has to be built before the erase, since it is made from the entry stored at the
    // old href.
    const std::string moved = movedEntry(bench.calendar.entries.at(href3), "Harbour 5K moved", "20260602");
    bench.calendar.entries.erase(href3);
    // Same UID under a new href: the sync has to recognise the event by its UID. Matching by href
    // alone would see one delete and one new event.
    bench.calendar.put("/anna/races/moved-by-the-phone.ics", moved);
    bench.calendar.entries.erase(*bench.calendar.hrefOfUid(SyncBench::uidOfRecord(4)));
    bench.calendar.put("/anna/races/phone-a.ics", phoneEntry("phone-a", "Added there", "20260909"));
}

// Both sides as (name, date) pairs, sorted: what must agree however a sync
// was cut short.
std::vector<std::string> sidesOf(const SyncBench& bench) {
    std::vector<std::string> here;
    // Records marked deleted are not among the active events, which is right here, as their
    // entries are gone from the calendar.
    for (const auto& [n, event] : bench.activeEvents())
        here.push_back(std::string(event.eventName.trimmed()) + " " + std::to_string(event.year * 10000 + event.month * 100 + event.day));
    std::sort(here.begin(), here.end());
    return here;
}

// The calendar's half of the comparison with sidesOf. It reads the raw text, so it suits entries
// with an all-day start and a summary that is neither folded nor escaped, as the ones in these
// tests are.
std::vector<std::string> entriesOf(const SyncBench& bench) {
    std::vector<std::string> there;
    for (const auto& [href, entry] : bench.calendar.entries) {
        // 8 is the length of "SUMMARY:", so the position is that of the first character of the
        // name; below, 19 is the length of "DTSTART;VALUE=DATE:" in the same way.
        const std::size_t name = entry.data.find("SUMMARY:") + 8;
        const std::size_t start = entry.data.find("DTSTART;VALUE=DATE:") + 19;
        // The name runs to the end of its line, and the date is the eight digits that follow the
        // property name.
        there.push_back(entry.data.substr(name, entry.data.find("\r\n", name) - name) + " " + entry.data.substr(start, 8));
    }
    std::sort(there.begin(), there.end());
    return there;
}

// A client whose network goes at request k: before the request reaches the
// calendar, or after the calendar carried it out and before its answer.
class FailingClient : public HttpClient {
public:
    FailingClient(HttpClient& calendar, int failAt, bool afterTheServer)
        : calendar_(calendar), failAt_(failAt), after_(afterTheServer) {}
    // Requests are counted from 1 and exactly one of them fails; those after it go through again.
    // With a failAt larger than the number of requests, the client just passes everything on.
    HttpResult send(const HttpRequest& request) override {
        if (++count_ == failAt_) {
            // The calendar's answer is dropped on purpose: the change has been made, but the sync
            // is told only that the connection broke.
            if (after_) calendar_.send(request);
            return HttpResult::failure("Recv failure: Connection reset by peer");
        }
        return calendar_.send(request);
    }

private:
    // Borrowed, not owned: the calendar must outlive this client, because the following sync goes
    // on with the same contents.
    HttpClient& calendar_;
    int failAt_;
    bool after_;
    int count_ = 0;
};

// How a server keeps ETags and names new entries.
struct ServerHabits {
    const char* what;
    FakeCalendar::Etags etags;
    FakeCalendar::Naming naming;
};

// Measures one full sync to learn its number of requests and its result, then repeats it from the
// same start with a failure at each request in turn, once lost before the calendar and once after
// it. A normal sync afterwards must reach the same result.
TEST(CalendarSync, ASyncCutOffAtAnyRequestLeavesBothSidesWholeAndTheNextOneFinishesTheWork) {
    const ServerHabits servers[] = {
        {"strong ETags", FakeCalendar::Etags::Strong, FakeCalendar::Naming::ByClient},
        {"weak ETags", FakeCalendar::Etags::Weak, FakeCalendar::Naming::ByClient},
        {"no ETags", FakeCalendar::Etags::None, FakeCalendar::Naming::ByClient},
        {"names of its own", FakeCalendar::Etags::Strong, FakeCalendar::Naming::OwnWithoutLocation},
        {"names of its own, with Location", FakeCalendar::Etags::Weak, FakeCalendar::Naming::OwnWithLocation},
    };
    for (const ServerHabits& server : servers) {
        SCOPED_TRACE(server.what);
        // The sides as an uninterrupted sync leaves them.
        SyncBench whole;
        // The server's habits have to be set before the first sync, as that sync already stores
        // the tags and hrefs it is given.
        whole.calendar.etags = server.etags;
        whole.calendar.naming = server.naming;
        std::vector<EventRecord> four = threeRaces();
        four.push_back(raceOf("Trail Run", 7, 7, 2026));
        whole.make(four);
        whole.sync();
        // The requests of the first sync are subtracted below, since the failing client is used
        // only for the second one.
        const int first = whole.calendar.requests();
        changeBothSides(whole);
        const CalendarRunOutcome done = whole.sync();
        ASSERT_EQ(done.out, "2 sent, 2 received, 2 deleted, 0 conflicts\n") << done.err;
        const int requests = whole.calendar.requests() - first;
        const std::vector<std::string> here = sidesOf(whole);
        const std::vector<std::string> there = entriesOf(whole);
        // Both sides agree after the uninterrupted sync, so either list can serve as the goal for
        // the cut ones.
        ASSERT_EQ(here, there);

        // The round after the last request is a control: the failure point lies beyond what the
        // uninterrupted sync needed, so the outcome of the cut run is not checked there.
        for (int failAt = 1; failAt <= requests + 1; ++failAt) {
            for (const bool afterTheServer : {false, true}) {
                SCOPED_TRACE("request " + std::to_string(failAt) + (afterTheServer ? " carried out" : " lost"));
                // A fresh bench for each failure point, since a cut sync leaves its own partial
                // changes behind.
                SyncBench bench;
                bench.calendar.etags = server.etags;
                bench.calendar.naming = server.naming;
                bench.make(four);
                bench.sync();
                changeBothSides(bench);
                // Its counter starts at zero here, so request 1 is the first one of the sync under
                // test and not of the one that prepared the bench.
                FailingClient failing(bench.calendar, failAt, afterTheServer);
                const CalendarRunOutcome cut = bench.syncThrough(failing);
                if (failAt <= requests) {
                    EXPECT_EQ(cut.status, 1);
                    EXPECT_NE(cut.err.find("Cannot reach the calendar at http://127.0.0.1:5232/anna/races/: Recv failure: "
                                           "Connection reset by peer\n"),
                              std::string::npos)
                        << cut.err;
                }
                // The state file is whole, whenever it was cut.
                const std::string state = test::readBytes(bench.product.file("tlxse.p1.sync"));
                // Parsing is the test for wholeness: a state file cut short in the middle of a
                // write would be rejected here with a reason.
                const Result<SyncState> read = syncStateOf(state, 1);
                EXPECT_TRUE(read) << read.reason();

                // Runs with the bench's own client, so the network works again. The number of
                // events it carries depends on how far the cut sync came, and so only the end of
                // its summary is checked.
                const CalendarRunOutcome again = bench.sync();
                EXPECT_EQ(again.status, 0) << again.err;
                // No conflict that no one made.
                EXPECT_TRUE(again.out.ends_with(", 0 conflicts\n")) << again.out << again.err;
                EXPECT_EQ(sidesOf(bench), here);
                EXPECT_EQ(entriesOf(bench), there);
                // A third sync shows that the second one also saved its state completely;
                // otherwise some event would be carried again.
                const CalendarRunOutcome after = bench.sync();
                EXPECT_EQ(after.out, "0 sent, 0 received, 0 deleted, 0 conflicts\n");
                EXPECT_EQ(after.status, 0) << after.err;
            }
        }
    }
}

// The same plan as for the network, with the file operations of the platform in the place of the
// requests. What matters is the order of the writes to the two files: whatever had been written
// when the sync stopped, the next one must be able to go on from it.
TEST(CalendarSync, ASyncStoppedAtAnyFileOperationLeavesBothSidesWholeAndTheNextOneFinishesTheWork) {
    // As a sync killed just before each of its file operations: the state
    // file's and the events file's. Each one fails in turn.
    SyncBench whole;
    std::vector<EventRecord> four = threeRaces();
    four.push_back(raceOf("Trail Run", 7, 7, 2026));
    // make returns the platform of the bench, which counts its file operations and can be told to
    // fail one of them.
    VirtualPlatform& counted = whole.make(four);
    whole.sync();
    changeBothSides(whole);
    const int before = counted.fileOperations();
    ASSERT_EQ(whole.sync().status, 0);
    const int operations = counted.fileOperations() - before;
    const std::vector<std::string> here = sidesOf(whole);
    // With both sides equal, the one list serves below as the goal for the records and for the
    // entries.
    ASSERT_EQ(entriesOf(whole), here);

    for (int failAt = 1; failAt <= operations; ++failAt) {
        SCOPED_TRACE("file operation " + std::to_string(failAt));
        SyncBench bench;
        VirtualPlatform& platform = bench.make(four);
        bench.sync();
        changeBothSides(bench);
        // Set only now, after the first sync and the changes, so that failAt counts within the
        // sync that follows, as the measured number does.
        platform.failFileOperation(failAt);
        const CalendarRunOutcome stopped = bench.sync();
        // Each counted operation matters: a failure that the sync passed over in silence would end
        // with status 0 and be caught here.
        EXPECT_EQ(stopped.status, 1) << stopped.err;
        EXPECT_NE(stopped.err.find("Input/output error"), std::string::npos) << stopped.err;
        if (std::filesystem::exists(bench.product.file("tlxse.p1.sync"))) {
            const Result<SyncState> read = syncStateOf(test::readBytes(bench.product.file("tlxse.p1.sync")), 1);
            EXPECT_TRUE(read) << read.reason();
        }
        // The file must consist of whole records. A remainder would mean that an append was left
        // half done, and the records added after it would be out of step.
        EXPECT_EQ(std::filesystem::file_size(bench.product.file("tlxse.db2")) % EventRecordSize, 0u);

        const CalendarRunOutcome again = bench.sync();
        EXPECT_EQ(again.status, 0) << again.err;
        EXPECT_EQ(sidesOf(bench), here);
        EXPECT_EQ(entriesOf(bench), here);
        EXPECT_EQ(bench.sync().out, "0 sent, 0 received, 0 deleted, 0 conflicts\n");
    }
}

// A calendar that answers the listing in a way of its own.
struct ListingAnswer {
    const char* name;
    // Used only when failure is nullptr; the transport failures have no HTTP answer, so their rows
    // put 0 here.
    int status;
    const char* statusLine;
    const char* body;
    const char* failure;  // the transport's, when not nullptr
    // The start of the expected error text, not all of it, because the XML parser's own words may
    // follow.
    const char* expected;
};

// Each problem strikes the very first request, the listing. The sync must end with status 1 before
// it sends an event or writes a file, even though three records are waiting to be sent.
TEST(CalendarSync, AServerOrNetworkProblemEndsTheSyncWithItsReasonAndChangesNothing) {
    const std::string at = "http://127.0.0.1:5232/anna/races/";
    // The rows cover transport failures, HTTP statuses that refuse the listing, and answers with
    // status 207 whose body is of no use. The 404 inside a multistatus must give the same message
    // as a plain 404, although its href is absolute and percent-encoded.
    const ListingAnswer answers[] = {
        {"refused", 0, "", "", "Failed to connect to 127.0.0.1 port 5232 after 0 ms: Couldn't connect to server",
         "Cannot reach the calendar at http://127.0.0.1:5232/anna/races/: Failed to connect to 127.0.0.1 port 5232 "
         "after 0 ms: Couldn't connect to server"},
        {"no name", 0, "", "", "Could not resolve host: dav.example.org",
         "Cannot reach the calendar at http://127.0.0.1:5232/anna/races/: Could not resolve host: dav.example.org"},
        {"deadline", 0, "", "", "Operation timed out after 30001 milliseconds with 0 bytes received",
         "Cannot reach the calendar at http://127.0.0.1:5232/anna/races/: Operation timed out after 30001 "
         "milliseconds with 0 bytes received"},
        {"wrong password", 401, "401 Unauthorized", "", nullptr,
         "The calendar server refused the user \"anna\" (\"401 Unauthorized\" to PROPFIND "
         "http://127.0.0.1:5232/anna/races/): the password in ~/.netrc, or the one typed, is not its password"},
        {"forbidden", 403, "403 Forbidden", "", nullptr,
         "The calendar server refused access (\"403 Forbidden\" to PROPFIND http://127.0.0.1:5232/anna/races/)"},
        {"no calendar", 404, "404 Not Found", "", nullptr,
         "There is no calendar at http://127.0.0.1:5232/anna/races/ (\"404 Not Found\" to PROPFIND)"},
        {"no calendar, said inside the multistatus", 207, "207 Multi-Status",
         "<?xml version=\"1.0\"?><ns0:multistatus xmlns:ns0=\"DAV:\"><ns0:response><ns0:href>"
         "http%3A//127.0.0.1%3A5232/anna/races/</ns0:href><ns0:status>HTTP/1.1 404 Not Found</ns0:status>"
         "</ns0:response></ns0:multistatus>",
         nullptr, "There is no calendar at http://127.0.0.1:5232/anna/races/ (\"404 Not Found\" to PROPFIND)"},
        {"server error", 503, "503 Service Unavailable", "", nullptr,
         "The calendar server answered \"503 Service Unavailable\" to PROPFIND http://127.0.0.1:5232/anna/races/"},
        {"no XML", 207, "207 Multi-Status", "<html>oops", nullptr,
         "The calendar server's answer to PROPFIND http://127.0.0.1:5232/anna/races/ cannot be read: it is no "
         "well-formed XML: "},
        {"no multistatus", 207, "207 Multi-Status", "<?xml version=\"1.0\"?><d:error xmlns:d=\"DAV:\"/>", nullptr,
         "The calendar server's answer to PROPFIND http://127.0.0.1:5232/anna/races/ cannot be read: it is no "
         "DAV:multistatus"},
        {"no calendar collection", 207, "207 Multi-Status",
         "<?xml version=\"1.0\"?><d:multistatus xmlns:d=\"DAV:\"><d:response><d:href>/anna/races/</d:href>"
         "<d:propstat><d:prop><d:resourcetype><d:collection/></d:resourcetype></d:prop><d:status>HTTP/1.1 200 "
         "OK</d:status></d:propstat></d:response></d:multistatus>",
         nullptr, "The URL http://127.0.0.1:5232/anna/races/ names no calendar"},
    };
    for (const ListingAnswer& answer : answers) {
        SCOPED_TRACE(answer.name);
        SyncBench bench;
        bench.make(threeRaces());
        // Answers each request itself and never returns nullopt, so nothing reaches the calendar
        // behind it.
        bench.calendar.before = [&](const HttpRequest&, FakeCalendar&) -> std::optional<HttpResult> {
            if (answer.failure != nullptr) return HttpResult::failure(answer.failure);
            HttpResponse response;
            response.status = answer.status;
            response.statusLine = answer.statusLine;
            response.body = answer.body;
            return response;
        };
        const auto files = snapshot(bench.product.dir.path());
        const CalendarRunOutcome outcome = bench.sync();
        EXPECT_EQ(outcome.status, 1);
        // No summary line either: a row of zeros would look like a sync that had found nothing to
        // do.
        EXPECT_EQ(outcome.out, "");
        EXPECT_TRUE(outcome.err.starts_with(answer.expected)) << outcome.err;
        // No state file may appear. One written after a failed listing could make the next sync
        // take the missing entries for deleted ones.
        EXPECT_EQ(snapshot(bench.product.dir.path()), files);
    }
}

// One bad entry must not stop the others. The sync tells two cases apart: an entry it cannot read
// is an error and sets the status, while one that is of a kind it does not take is only counted.
TEST(CalendarSync, AnEntryThatCannotBeReadIsNamedAndTheRestIsSynced) {
    SyncBench bench;
    bench.make(threeRaces());
    bench.calendar.put("/anna/races/broken.ics", "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nSUMMARY:No start\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
    bench.calendar.put("/anna/races/todo.ics", "BEGIN:VCALENDAR\r\nBEGIN:VTODO\r\nUID:t\r\nSUMMARY:Buy gels\r\nEND:VTODO\r\nEND:VCALENDAR\r\n");
    // The last argument adds a line to the event; the rule makes it repeat, which a record with a
    // single date cannot hold.
    bench.calendar.put("/anna/races/weekly.ics",
                       phoneEntry("weekly", "Tuesday intervals", "20260407", "RRULE:FREQ=WEEKLY\r\n"));
    const CalendarRunOutcome outcome = bench.sync();
    // The status comes from the unreadable entry alone. Once that is removed, the run below ends
    // with 0 although the other two are still there.
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out, "3 sent, 0 received, 0 deleted, 0 conflicts\n");
    EXPECT_EQ(outcome.err,
              "The calendar entry /anna/races/broken.ics cannot be read (it has no start (DTSTART) that can be read): "
              "it is left as it is\n"
              "2 entries of the calendar are left there, not synced: 1 repeats, 1 holds no event (--verbose names "
              "them)\n"
              "Some calendar entries could not be synced: see the lines above\n");
    // The entries the sync does not take are not fetched again.
    bench.calendar.entries.erase("/anna/races/broken.ics");
    const int before = bench.calendar.requests();
    const CalendarRunOutcome again = bench.sync();
    EXPECT_EQ(again.status, 0);
    EXPECT_EQ(again.err, "");
    // The task and the weekly event are remembered as not taken, so the listing is enough; without
    // that, each sync would fetch them again.
    EXPECT_EQ(bench.calendar.requests() - before, 1);
}

// An entry already tied to a record turns into one the sync cannot represent. Taking it for a
// deleted entry would delete the record, and taking the record for new would send a second entry,
// so both are left alone.
TEST(CalendarSync, AnEntryMadeToRepeatInTheCalendarIsLeftAsItIsAndNotDoubled) {
    SyncBench bench;
    bench.make(threeRaces());
    bench.sync();
    const std::string href = SyncBench::hrefOfRecord(1);
    std::string repeating = bench.calendar.entries.at(href).data;
    // The rule has to stand inside the VEVENT, so it goes in just before its end line. The UID is
    // unchanged, and the entry still belongs to record 1.
    repeating.insert(repeating.find("END:VEVENT"), "RRULE:FREQ=WEEKLY\r\n");
    bench.calendar.put(href, repeating);
    const auto files = snapshot(bench.product.dir.path());
    const CalendarRunOutcome outcome = bench.sync();
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out, "0 sent, 0 received, 0 deleted, 0 conflicts\n");
    EXPECT_EQ(outcome.err, "The calendar entry " + href + " of \"Spring 10K\" 04-20-2026 is no longer an event of one "
                           "day: the sync leaves it and the event as they are\n");
    EXPECT_EQ(bench.calendar.entries.size(), 3u);
    // The snapshot includes the state file, so the changed entry is not recorded as synced.
    EXPECT_EQ(snapshot(bench.product.dir.path()), files);
}

// There is no saved state yet, but the calendar already holds entries with the UIDs of the
// records. They must be paired by UID instead of being sent and received as strangers.
TEST(CalendarSync, AnImportedExportDoublesNothing) {
    SyncBench bench;
    bench.make(threeRaces());
    // The calendar took in the export earlier, under hrefs of its own; one
    // entry was moved there since.
    for (RecordNo n = 1; n <= 3; ++n) {
        // Records are numbered from 1 and the vector from 0, so record n is element n - 1.
        const EventRecord event = threeRaces()[static_cast<std::size_t>(n - 1)];
        const std::string date = std::to_string(event.year * 10000 + event.month * 100 + event.day);
        bench.calendar.put("/anna/races/imported-" + std::to_string(n) + ".ics",
                           phoneEntry(SyncBench::uidOfRecord(n), std::string(event.eventName.trimmed()),
                                      n == 3 ? "20260602" : date));
    }
    const CalendarRunOutcome outcome = bench.sync();
    // Records 1 and 2 agree with their entries in name and date, so they are tied without being
    // sent. Record 3 differs by one day, and with no earlier state to show which side changed,
    // this program's version is sent and the difference is reported as a conflict.
    EXPECT_EQ(outcome.out, "1 sent, 0 received, 0 deleted, 1 conflict\n");
    EXPECT_EQ(outcome.err, "\"Harbour 5K\" 06-01-2026 is in the calendar as \"Harbour 5K\" 06-02-2026: this program's "
                           "version is kept\n");
    EXPECT_EQ(bench.calendar.entries.size(), 3u);
    EXPECT_EQ(bench.activeEvents().size(), 3u);
    EXPECT_EQ(bench.sync().out, "0 sent, 0 received, 0 deleted, 0 conflicts\n");
}

// Covers the way from UTF-8 calendar text to a fixed field in code page 437: what is lost is
// reported, and the shortened name must not look like a local change that has to be sent back.
TEST(CalendarSync, NamesFromTheCalendarAreStoredInTheCodePageAndCutWithALine) {
    SyncBench bench;
    bench.make();
    // The en dash has no place in the code page, while the umlauts and the sharp s do. The name is
    // also longer than the 50 characters of the field, so both warnings apply.
    bench.calendar.put("/anna/races/a.ics", phoneEntry("a", "Zürich Lauf – die große Runde am See und zurück zum Start", "20260510"));
    // The time zone part comes first and has a DTSTART of its own, from 1970, which must not be
    // taken for the event's start. The event ends after midnight, on the 12th, but it belongs to
    // the day on which it starts.
    bench.calendar.put("/anna/races/b.ics",
                       "BEGIN:VCALENDAR\r\nBEGIN:VTIMEZONE\r\nTZID:Europe/Berlin\r\nBEGIN:STANDARD\r\nDTSTART:19701025T030000\r\n"
                       "TZOFFSETFROM:+0200\r\nTZOFFSETTO:+0100\r\nEND:STANDARD\r\nEND:VTIMEZONE\r\nBEGIN:VEVENT\r\nUID:b\r\n"
                       "DTSTART;TZID=Europe/Berlin:20260511T233000\r\nDTEND;TZID=Europe/Berlin:20260512T010000\r\n"
                       "SUMMARY:Night\r\n  run\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
    const CalendarRunOutcome outcome = bench.sync();
    EXPECT_EQ(outcome.out, "0 sent, 2 received, 0 deleted, 0 conflicts\n");
    EXPECT_EQ(outcome.err,
              "The name \"Zürich Lauf – die große Runde am See und zurück zum Start\" from the calendar is cut to 50 "
              "characters\n"
              "The name \"Zürich Lauf – die große Runde am See und zurück zum Start\" from the calendar has characters "
              "the form cannot show (–): stored as \"?\"\n");
    const std::map<int, EventRecord> events = bench.activeEvents();
    ASSERT_EQ(events.size(), 2u);
    // Fifty characters reach as far as "zu" in "zum". The count is in characters and not in UTF-8
    // bytes: each umlaut takes two bytes in the calendar's text but one in the code page.
    EXPECT_EQ(events.at(1).eventName.view(), cp437OfUtf8("Zürich Lauf ? die große Runde am See und zurück zu"));
    // A timed start is on its own zone's day, and a folded summary is whole.
    EXPECT_EQ(events.at(2).eventName.trimmed(), "Night run");
    EXPECT_EQ(events.at(2).day, 11);
    EXPECT_EQ(bench.sync().out, "0 sent, 0 received, 0 deleted, 0 conflicts\n");
}

// A busy record holds up only the event it belongs to. The change to record 1 still goes out, and
// the one meant for record 2 must stay pending and not be saved as done.
TEST(CalendarSync, ARecordHeldBusySaysBusyTryAgainAsTheFormDoesAndTheRestIsSynced) {
    SyncBench bench;
    bench.make(threeRaces());
    bench.sync();
    const std::string href = SyncBench::hrefOfRecord(2);
    bench.calendar.put(href, movedEntry(bench.calendar.entries.at(href), "City Marathon", "20261011"));
    EventRecord renamed = bench.record(1);
    renamed.eventName = "Spring 10K (new course)";
    bench.writeRecord(1, renamed);
    {
        // Another program holds record 2's bytes for longer than a writer
        // waits.
        const int held = ::open(bench.product.file("tlxse.db2").c_str(), O_RDWR | O_CLOEXEC);
        ASSERT_GE(held, 0);
        struct flock span {};
        // A read lock lets others read the record but not write it, so the sync can still compare
        // record 2 and fails only when it wants to store the new date.
        span.l_type = F_RDLCK;
        span.l_whence = SEEK_SET;
        // Record 2 starts one record length into the file, and the lock covers that one record.
        span.l_start = static_cast<off_t>(EventRecordSize);
        span.l_len = static_cast<off_t>(EventRecordSize);
        // The lock belongs to the open file and not to the process. An ordinary fcntl lock would
        // not stand in the way of the sync here, since the sync runs in the same process. This
        // kind requires l_pid to be 0, which the empty braces see to.
        ASSERT_EQ(::fcntl(held, F_OFD_SETLK, &span), 0);
        const CalendarRunOutcome outcome = bench.sync();
        ::close(held);
        EXPECT_EQ(outcome.status, 1);
        EXPECT_EQ(outcome.out, "1 sent, 0 received, 0 deleted, 0 conflicts\n") << "not a fatal end: " << outcome.err;
        EXPECT_EQ(outcome.err,
                  "The events file tlxse.db2 is busy: try again (what is not synced here yet waits for the next sync)\n");
        // Still October 4: the calendar's date of the 11th has not been stored.
        EXPECT_EQ(bench.record(2).day, 4);
    }
    // The entry is received now, which shows that the busy run did not save its new version as
    // already seen.
    EXPECT_EQ(bench.sync().out, "0 sent, 1 received, 0 deleted, 0 conflicts\n");
    EXPECT_EQ(bench.record(2).day, 11);
}

// Each of these problems must be found before the first request, so that no password is sent and
// nothing is changed in the calendar on behalf of a run that cannot finish.
TEST(CalendarSync, OneWriterAtATimeAndTheSettingsAndStateAreNamedWhenTheyFail) {
    SyncBench bench;
    bench.make(threeRaces());
    {
        // A form holds the events file.
        const int held = ::open(bench.product.file("tlxse.db2").c_str(), O_RDWR | O_CLOEXEC);
        ASSERT_GE(held, 0);
        // A flock lock belongs to the open file too, so it shuts out the sync's own open of the
        // file although both are in one process.
        ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
        const auto files = snapshot(bench.product.dir.path());
        const CalendarRunOutcome outcome = bench.sync();
        ::close(held);
        EXPECT_EQ(outcome.status, 1);
        EXPECT_EQ(outcome.err, "The events file tlxse.db2 is in use by another run\n");
        EXPECT_EQ(snapshot(bench.product.dir.path()), files);
        EXPECT_EQ(bench.calendar.requests(), 0);
    }
    struct Case {
        const char* settings;
        const char* expected;
    };
    // Each text lacks one thing the sync needs: the section of this participant, its url, or a url
    // that may be used. Plain http is taken for this machine, as the other tests do, but not for
    // another one.
    const Case cases[] = {
        {"[participant 2]\nurl = http://127.0.0.1:5232/bob/\n",
         "The sync settings tlxse.dav have no section [participant 1]\n"},
        {"[participant 1]\nuser = anna\n", "The section [participant 1] of the sync settings tlxse.dav names no url\n"},
        {"[participant 1]\nurl = http://dav.example.org/anna/races/\n",
         "The url of [participant 1] in tlxse.dav cannot be used: \"http://dav.example.org/anna/races/\" is plain "
         "http to another machine, which would send the password unencrypted: use https\n"},
    };
    for (const Case& c : cases) {
        // Replaces the whole settings file. The temporary stream is closed at the end of the
        // statement, so the sync on the next line reads the complete text.
        std::ofstream(bench.product.file("tlxse.dav"), std::ios::binary | std::ios::trunc) << c.settings;
        EXPECT_EQ(bench.sync().err, c.expected);
    }
    std::filesystem::remove(bench.product.file("tlxse.dav"));
    EXPECT_EQ(bench.sync().err, "Cannot read the sync settings tlxse.dav: No such file or directory\n");

    // Puts the working settings back, so that the state file is the only thing wrong in the last
    // case.
    std::ofstream(bench.product.file("tlxse.dav"), std::ios::binary | std::ios::trunc) << bench.settings;
    // The fourth line is cut short: "event 1" has 2 fields where an entry needs 8. The sync must
    // stop there, because going on without the state would treat the entries made in the calendar
    // as new and could double them.
    std::ofstream(bench.product.file("tlxse.p1.sync"), std::ios::binary) << "special-events calendar sync state 1\n"
                                                                            "participant 1\nurl x\nevent 1\n";
    const CalendarRunOutcome damaged = bench.sync();
    EXPECT_EQ(damaged.status, 1);
    EXPECT_EQ(damaged.err, "The sync state file tlxse.p1.sync is damaged (line 4: an entry needs 8 fields, not 2): "
                           "move it away to sync afresh, which may double the events made in the calendar\n");
    // The count covers the whole test, so none of the runs above has sent a request either.
    EXPECT_EQ(bench.calendar.requests(), 0);
}

// A name may hold bytes that a terminal would obey. The output is therefore converted to the
// character set of the locale, and a character which that set does not have is written as "?".
TEST(CalendarSync, TheLinesAreTerminalTextInTheLocalesCharacterSet) {
    SyncBench bench;
    // "Lauf ╛ 5K": the last byte of ╛ in UTF-8, 0x9B, starts a control
    // sequence in a Latin-1 terminal.
    bench.make({raceOf("Lauf \xBE 5K", 5, 5, 2026)});
    SyncConnection connection;
    // The sync owns the client it gets from here, so it is handed a wrapper that only borrows the
    // calendar of the bench.
    connection.makeClient = [&](const std::string&, const std::string&) {
        return std::make_unique<test::BorrowedClient>(bench.calendar);
    };
    // Calls runSync directly, because the character set is its last argument and this test needs
    // one other than the default.
    const CalendarRunOutcome outcome =
        runSync(*bench.product.platform, *bench.product.platform, SyncRequest{true}, SyncBench::StampSeconds, connection, "ISO-8859-1");
    EXPECT_EQ(outcome.out, "sent \"Lauf ? 5K\" 05-05-2026 (new)\n1 sent, 0 received, 0 deleted, 0 conflicts\n");
}

// The messages also fix the order of the work: the events file is opened before the calendar is
// listed, and the received entries are added before the records are sent.
TEST(CalendarSync, TheProgressLineIsToldWhatTheSyncDoes) {
    SyncBench bench;
    bench.make(threeRaces());
    bench.calendar.put("/anna/races/a.ics", phoneEntry("a", "A", "20260601"));
    bench.calendar.put("/anna/races/b.ics", phoneEntry("b", "B", "20260602"));
    std::vector<std::string> told;
    SyncConnection connection;
    connection.makeClient = [&](const std::string&, const std::string&) {
        return std::make_unique<test::BorrowedClient>(bench.calendar);
    };
    // Stores each text as it comes, so the comparison below checks the order and the number of the
    // messages as well as their words.
    connection.progress = [&told](const std::string& text) { told.push_back(text); };
    runSync(*bench.product.platform, *bench.product.platform, SyncRequest{}, SyncBench::StampSeconds, connection);
    // Fetching is announced once for the two entries together, while adding and sending are told
    // event by event.
    const std::vector<std::string> expected = {"opening the events file", "listing the calendar",
                                               "fetching 2 entries of the calendar", "adding 1 of 2", "adding 2 of 2",
                                               "sending 1 of 3", "sending 2 of 3", "sending 3 of 3"};
    EXPECT_EQ(told, expected);
}

// With verbose output, events that need nothing are listed as well. They come first here, so
// record 1, the only one that changed, stands last before the summary.
TEST(CalendarSync, EachEventHasItsLineWithVerbose) {
    SyncBench bench;
    bench.make(threeRaces());
    bench.sync();
    EventRecord renamed = bench.record(1);
    renamed.eventName = "Spring 10K B";
    bench.writeRecord(1, renamed);
    const CalendarRunOutcome outcome = bench.sync(true);
    EXPECT_EQ(outcome.out, "unchanged \"City Marathon\" 10-04-2026\n"
                           "unchanged \"Harbour 5K\" 06-01-2026\n"
                           "sent \"Spring 10K B\" 04-20-2026 (changed here)\n"
                           "1 sent, 0 received, 0 deleted, 0 conflicts\n");
}

}  // namespace
}  // namespace se
