// The sync's own files and addresses: the settings the participant writes,
// the calendar's URL and hrefs, and the state file the sync keeps.
#include <gtest/gtest.h>

#include "sync/dav_address.h"
#include "sync/dav_settings.h"
#include "sync/sync_state.h"

namespace se {
namespace {

// Feeds text straight to the functions that read settings, addresses and state, and compares
// either the value they give or the exact wording of the refusal. The inputs are strings held in
// memory; the file name handed in with the settings turns up in the refusals. Tables of cases
// drive three of the tests, with a trace naming the row that failed. Both state tests build on one
// sample state, so an entry added to it also moves the line numbers that the refusal test expects.
TEST(SyncSettings, TheParticipantsSectionGivesTheUrlAndTheUser) {
    struct Case {
        const char* name;
        const char* text;
        std::int16_t participant;
        const char* url;  // nullptr: refused
        // Empty when the participant's own section has no user line. In the row where participant
        // 2 comes first, bob must not carry over to participant 1.
        const char* user;
        const char* why;
    };
    // Section names match whatever their case and inner blanks: "[Participant  12 ]" serves
    // participant 12. Keys match in any case too, so "User" counts, while "# user = bob" is a
    // comment and gives nothing.
    const Case cases[] = {
        {"as written in the manual", "[participant 1]\nurl = https://dav.example.org/calendars/anna/races/\nuser = anna\n",
         1, "https://dav.example.org/calendars/anna/races/", "anna", ""},
        {"comments, blanks, CR LF and other lines",
         "# Anna's calendar\r\n\r\n  [participant 1]  \r\n\turl=https://d.example.org/a/\r\nsomething else\r\n"
         "# user = bob\r\nUser = anna  \r\n",
         1, "https://d.example.org/a/", "anna", ""},
        {"another participant's section first", "[participant 2]\nurl = https://x/b/\nuser = bob\n[participant 1]\nurl = https://x/a/\n",
         1, "https://x/a/", "", ""},
        {"a section of its own name is passed over", "[general]\nurl = https://x/g/\n[Participant  12 ]\nurl = https://x/12/\n",
         12, "https://x/12/", "", ""},
        {"no section of the participant", "[participant 1]\nurl = https://x/a/\n", 2, nullptr, "",
         "The sync settings tlxse.dav have no section [participant 2]"},
        {"a section without url", "[participant 1]\nuser = anna\n", 1, nullptr, "",
         "The section [participant 1] of the sync settings tlxse.dav names no url"},
        {"an empty file", "", 1, nullptr, "", "The sync settings tlxse.dav have no section [participant 1]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Result<DavSettings> settings = davSettingsOf(c.text, c.participant, "tlxse.dav");
        if (c.url == nullptr) {
            // An ASSERT leaves the whole test, so the rows after a failing one are not run.
            ASSERT_FALSE(settings);
            EXPECT_EQ(settings.reason(), c.why);
            continue;
        }
        // The value may only be looked into once the result is known to hold one, hence an ASSERT
        // before the two comparisons.
        ASSERT_TRUE(settings) << settings.reason();
        EXPECT_EQ(settings->url, c.url);
        EXPECT_EQ(settings->user, c.user);
    }
}

TEST(CalendarAddress, PlainHttpOnlyToThisMachine) {
    struct Case {
        const char* url;
        const char* expected;  // the collection's URL, or why it is refused
        bool taken;
    };
    // Accepted URLs come back in one form: scheme in lower case, "%40" as "@", and a slash at the
    // end, so "/cal/anna" gives "/cal/anna/". Plain http passes for localhost, [::1] and
    // 127.x.x.x. The name 127.0.0.1.example.org only begins like a loopback address, so comparing
    // the start of the host would wrongly let it through.
    const Case cases[] = {
        {"https://dav.example.org/calendars/anna/races/", "https://dav.example.org/calendars/anna/races/", true},
        {"https://dav.example.org:8443/cal/anna", "https://dav.example.org:8443/cal/anna/", true},
        {"HTTPS://dav.example.org/a%40b/", "https://dav.example.org/a@b/", true},
        {"http://127.0.0.1:5232/anna/races/", "http://127.0.0.1:5232/anna/races/", true},
        {"http://127.8.9.10/a/", "http://127.8.9.10/a/", true},
        {"http://localhost:8080/a/", "http://localhost:8080/a/", true},
        {"http://[::1]:8080/a/", "http://[::1]:8080/a/", true},
        {"http://dav.example.org/a/",
         "\"http://dav.example.org/a/\" is plain http to another machine, which would send the password "
         "unencrypted: use https",
         false},
        {"http://127.0.0.1.example.org/a/",
         "\"http://127.0.0.1.example.org/a/\" is plain http to another machine, which would send the password "
         "unencrypted: use https",
         false},
        {"http://10.0.0.1/a/",
         "\"http://10.0.0.1/a/\" is plain http to another machine, which would send the password unencrypted: use "
         "https",
         false},
        {"ftp://dav.example.org/a/", "\"ftp://dav.example.org/a/\" is no http or https URL", false},
        {"dav.example.org/a/", "\"dav.example.org/a/\" is no URL", false},
        {"", "\"\" is no URL", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        const Result<CalendarAddress> calendar = calendarAddressOf(c.url);
        EXPECT_EQ(calendar.ok(), c.taken) << (calendar ? "" : calendar.reason());
        // One column serves both outcomes: the URL when the row is taken, the reason when it is
        // refused.
        EXPECT_EQ(calendar ? calendar->url : calendar.reason(), c.expected);
    }
}

TEST(CalendarAddress, AnHrefIsKnownHoweverTheServerWritesIt) {
    EXPECT_EQ(canonicalHref("/anna/races/a%40b.ics"), "/anna/races/a@b.ics");
    EXPECT_EQ(canonicalHref("/anna/races/a@b.ics"), "/anna/races/a@b.ics");
    // Scheme and host are dropped, so a whole URL and a bare path to the same entry compare equal.
    EXPECT_EQ(canonicalHref("https://dav.example.org/anna/races/a@b.ics"), "/anna/races/a@b.ics");
    // Xandikos writes a whole URL with its colons escaped.
    EXPECT_EQ(canonicalHref("http%3A//127.0.0.1%3A5291/user/calendars/races/"), "/user/calendars/races/");
    // This and the next line are one entry written two ways: the UTF-8 bytes of ä end up escaped
    // and the blank becomes %20, whichever of them the server had escaped already.
    EXPECT_EQ(canonicalHref("/anna/r%C3%A4ces/x y.ics"), "/anna/r%C3%A4ces/x%20y.ics");
    EXPECT_EQ(canonicalHref("/anna/räces/x%20y.ics"), "/anna/r%C3%A4ces/x%20y.ics");
    // "%zz" is no escape, as z is no hex digit, so the percent sign itself is escaped to %25.
    EXPECT_EQ(canonicalHref("/a/%zz.ics"), "/a/%25zz.ics");
    const CalendarAddress calendar = *calendarAddressOf("https://dav.example.org/anna/races/");
    // The "@" of the UID becomes "-" in the file name, and the calendar's path goes in front.
    EXPECT_EQ(hrefForUid(calendar, "p1-r12-3f9a0c1e5b7d2a64@special-events"),
              "/anna/races/p1-r12-3f9a0c1e5b7d2a64-special-events.ics");
    EXPECT_EQ(urlOfHref(calendar, "/anna/races/a b.ics"), "https://dav.example.org/anna/races/a%20b.ics");
}

SyncState everyKindOfEntry() {
    SyncState state;
    state.url = "https://dav.example.org/anna/races/";
    // The values are picked to strain the text form: blanks, a percent sign, quotes and a line
    // break inside fields, a digest with a leading zero and one with its top bit set. A UID that
    // is really "-" stands beside an empty one, as an empty field is written "-" and the two must
    // not be confused.
    state.entries = {
        {SyncedKind::Event, 12, "/anna/races/p1-r12.ics", "\"3-abc\"", "p1-r12-3f9a0c1e5b7d2a64@special-events",
         0x0123456789abcdefull, 0xfedcba9876543210ull, ""},
        {SyncedKind::Sending, 13, "/anna/races/p1-r13.ics", "", "p1-r13@special-events", 1, 2, ""},
        {SyncedKind::Adding, 14, "/anna/races/with blank%.ics", "W/\"weak etag\"", "uid with blanks", 0, 3, ""},
        {SyncedKind::LeftOut, 0, "/anna/races/x.ics", "\"x\"", "-", 0, 0, "Zürich 10K"},
        {SyncedKind::NotAnEvent, 0, "/anna/races/todo.ics", "\"t\"", "", 0, 0, "Buy gels\nand water"},
    };
    return state;
}

TEST(SyncState, EveryEntryComesBackAsItWasWritten) {
    const SyncState state = everyKindOfEntry();
    const std::string text = syncStateText(state, 7);
    const Result<SyncState> read = syncStateOf(text, 7);
    ASSERT_TRUE(read) << read.reason() << "\n" << text;
    EXPECT_EQ(*read, state);
    // Reading back what was written would still succeed if writer and reader changed together, so
    // the layout is pinned here literally. Files already on disk depend on it.
    EXPECT_TRUE(text.starts_with("special-events calendar sync state 1\nparticipant 7\n"
                                 "url https://dav.example.org/anna/races/\n"
                                 "event 12 \"3-abc\" 0123456789abcdef fedcba9876543210 /anna/races/p1-r12.ics "
                                 "p1-r12-3f9a0c1e5b7d2a64@special-events -\n"))
        << text;
    EXPECT_TRUE(text.ends_with("\nend\n"));
    // The ending .db2 gives way to the participant's number and .sync, so participants sharing an
    // events file keep separate states. A drive in front stays.
    EXPECT_EQ(syncStateFileName("tlxse.db2", 7), "tlxse.p7.sync");
    EXPECT_EQ(syncStateFileName("b:\\tlxse.db2", 1), "b:\\tlxse.p1.sync");
}

TEST(SyncState, AStateFileThatIsNotWholeIsRefusedWithTheLineAndTheReason) {
    const std::string whole = syncStateText(everyKindOfEntry(), 1);
    const std::size_t lastEntry = whole.rfind("other ");
    struct Case {
        const char* name;
        std::string text;
        const char* why;
    };
    const Case cases[] = {
        {"cut inside a line", whole.substr(0, whole.size() - 10), "line 8: the line has no end: the file was cut short"},
        {"cut after an entry", whole.substr(0, lastEntry), "line 8: the end line is missing: the file was cut short"},
        {"empty", "", "line 1: the file is cut short"},
        {"another program's", "BEGIN:VCALENDAR\n", "line 1: this is no sync state of this program"},
        {"another participant's", syncStateText(everyKindOfEntry(), 2), "line 2: this is no sync state of participant 1"},
        {"more after the end", whole + "event\n", "line 10: there is more after the end line"},
        {"an unknown kind", whole.substr(0, lastEntry) + "gone 1 - 0000000000000000 0000000000000000 /a - -\nend\n",
         "line 8: \"gone\" is no kind of entry"},
        {"a short digest", whole.substr(0, lastEntry) + "event 1 - 00 0000000000000000 /a - -\nend\n",
         "line 8: a digest is not 16 hex digits"},
        {"a broken escape", whole.substr(0, lastEntry) + "event 1 %4 0000000000000000 0000000000000000 /a - -\nend\n",
         "line 8: a field has a broken %-escape"},
        {"a record number too large",
         whole.substr(0, lastEntry) + "event 40000 - 0000000000000000 0000000000000000 /a - -\nend\n",
         "line 8: \"40000\" is no record number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Result<SyncState> read = syncStateOf(c.text, 1);
        EXPECT_FALSE(read);
        // EXPECT_FALSE lets the loop go on, so the reason is asked for only when there was a
        // refusal.
        if (!read) {
            EXPECT_EQ(read.reason(), c.why);
        }
    }
}

}  // namespace
}  // namespace se
