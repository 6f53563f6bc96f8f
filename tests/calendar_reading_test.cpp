// What the sync and the import read of other programs' calendars: entries
// through libical, their texts into code page 437, and the WebDAV answers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <ctime>

#include "sync/calendar_reading.h"
#include "sync/calendar_text.h"
#include "sync/dav_xml.h"
#include "text/cp437.h"

namespace se {
namespace {

// A day of the calendar by its numbers.
constexpr std::chrono::year_month_day on(int year, unsigned month, unsigned day) {
    // Puts the three numbers together without checking them: a day that no month has would be
    // accepted here too.
    return {std::chrono::year{year}, std::chrono::month{month}, std::chrono::day{day}};
}

// A Sunday. It is handed to the reader as today, so the expected occurrences do not move with the
// clock of the machine.
constexpr std::chrono::year_month_day Today = on(2026, 4, 5);

// Puts the lines into a calendar. They have to end with a line break of their own, since
// END:VCALENDAR is set directly behind them.
std::string calendarOf(const std::string& inside) {
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//test//EN\r\n" + inside + "END:VCALENDAR\r\n";
}

// Every event made here has the UID u1. Two of them in one calendar therefore belong together,
// which the test of a changed occurrence relies on.
std::string eventOf(const std::string& lines) { return "BEGIN:VEVENT\r\nUID:u1\r\n" + lines + "END:VEVENT\r\n"; }

// A full VTIMEZONE with both changes of the year, to be put ahead of an event. Starts with
// TZID=Europe/Berlin refer to it by its TZID.
const std::string BerlinZone = "BEGIN:VTIMEZONE\r\nTZID:Europe/Berlin\r\nBEGIN:STANDARD\r\nDTSTART:19701025T030000\r\n"
                               "TZOFFSETFROM:+0200\r\nTZOFFSETTO:+0100\r\nRRULE:FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU\r\n"
                               "END:STANDARD\r\nBEGIN:DAYLIGHT\r\nDTSTART:19700329T020000\r\nTZOFFSETFROM:+0100\r\n"
                               "TZOFFSETTO:+0200\r\nRRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=-1SU\r\nEND:DAYLIGHT\r\n"
                               "END:VTIMEZONE\r\n";

TEST(CalendarReading, TheStartsDateInTheFormsRealCalendarsSend) {
    // Read in a time zone far from Berlin's, so that a start's own zone and
    // this machine's give different days.
    ::setenv("TZ", "America/Los_Angeles", 1);
    ::tzset();
    struct Case {
        const char* name;
        std::string text;
        std::chrono::year_month_day start;
    };
    // The Tokyo start, 00:30 on May 2nd, is 08:30 on May 1st in Los Angeles, yet May 2nd is
    // expected: a start with a zone keeps its written day. Only the UTC start is moved to this
    // machine's zone: 03:00 on May 2nd is 20:00 on May 1st there.
    const Case cases[] = {
        {"an all-day date", calendarOf(eventOf("DTSTART;VALUE=DATE:20260502\r\nSUMMARY:x\r\n")), on(2026, 5, 2)},
        {"a date without VALUE", calendarOf(eventOf("DTSTART:20260502\r\nSUMMARY:x\r\n")), on(2026, 5, 2)},
        {"a late start in its own zone",
         calendarOf(BerlinZone + eventOf("DTSTART;TZID=Europe/Berlin:20260502T233000\r\nSUMMARY:x\r\n")), on(2026, 5, 2)},
        {"an early start in a zone the calendar does not define",
         calendarOf(eventOf("DTSTART;TZID=Asia/Tokyo:20260502T003000\r\nSUMMARY:x\r\n")), on(2026, 5, 2)},
        {"a floating time", calendarOf(eventOf("DTSTART:20260502T083000\r\nSUMMARY:x\r\n")), on(2026, 5, 2)},
        {"a time in UTC, on this machine's day",
         calendarOf(eventOf("DTSTART:20260502T030000Z\r\nSUMMARY:x\r\n")), on(2026, 5, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CalendarResource resource = readCalendarResource(c.text, Today);
        ASSERT_EQ(resource.kind, ResourceKind::Event) << resource.problem;
        EXPECT_EQ(resource.event.start, c.start);
        // None of these entries has a rule, an added date or a changed occurrence, so start is the
        // only date to look at.
        EXPECT_FALSE(resource.event.repeats);
    }
}

TEST(CalendarReading, FoldedLinesAndEscapesAreUndone) {
    const CalendarResource resource = readCalendarResource(
        calendarOf(eventOf("DTSTART;VALUE=DATE:20260502\r\nSUMMARY:Park Run\\, Lake\\; \r\n the long one \\\\ 10K\r\n"
                           "LOCATION:Stadtpark\\nGate 3\r\nDESCRIPTION:Line one\\nLine two\r\n")),
        Today);
    ASSERT_EQ(resource.kind, ResourceKind::Event) << resource.problem;
    EXPECT_EQ(resource.event.uid, "u1");
    EXPECT_EQ(resource.event.summary, "Park Run, Lake; the long one \\ 10K");
    // The \n escape becomes a real line break here. Reducing a text to its first line is a
    // separate step, done by firstLineOf.
    EXPECT_EQ(resource.event.location, "Stadtpark\nGate 3");
    EXPECT_EQ(resource.event.description, "Line one\nLine two");
}

TEST(CalendarReading, ARepeatingEventHasItsNextOccurrenceFromToday) {
    struct Case {
        const char* name;
        std::string lines;
        std::optional<std::chrono::year_month_day> next;
    };
    // An occurrence on today itself counts as next: weekly from March 29th gives April 5th. An
    // EXDATE moves on to the following one, from April 10th to May 10th. COUNT=3 from 2020 ended
    // in 2022 and leaves no date. An RDATE alone is enough to make an event repeat.
    const Case cases[] = {
        {"yearly, begun years ago", "DTSTART;VALUE=DATE:20190601\r\nRRULE:FREQ=YEARLY\r\n", on(2026, 6, 1)},
        {"monthly with this month's left out",
         "DTSTART;VALUE=DATE:20260110\r\nRRULE:FREQ=MONTHLY\r\nEXDATE;VALUE=DATE:20260410\r\n", on(2026, 5, 10)},
        {"one on today itself", "DTSTART;VALUE=DATE:20260329\r\nRRULE:FREQ=WEEKLY\r\n", on(2026, 4, 5)},
        {"ended", "DTSTART;VALUE=DATE:20200101\r\nRRULE:FREQ=YEARLY;COUNT=3\r\n", std::nullopt},
        {"an added date", "DTSTART;VALUE=DATE:20200101\r\nRDATE;VALUE=DATE:20261224\r\n", on(2026, 12, 24)},
        {"timed, in its own zone", "DTSTART;TZID=Europe/Berlin:20250315T090000\r\nRRULE:FREQ=YEARLY\r\n",
         on(2027, 3, 15)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CalendarResource resource =
            readCalendarResource(calendarOf(BerlinZone + eventOf(c.lines + "SUMMARY:x\r\n")), Today);
        // An event whose occurrences are all over is still a readable event. It differs by its
        // empty nextOccurrence, not by its kind.
        ASSERT_EQ(resource.kind, ResourceKind::Event) << resource.problem;
        EXPECT_TRUE(resource.event.repeats);
        EXPECT_EQ(resource.event.nextOccurrence, c.next);
    }
    // A changed occurrence beside its event makes the entry a repeating one.
    const CalendarResource overridden = readCalendarResource(
        calendarOf(eventOf("DTSTART;VALUE=DATE:20260601\r\nSUMMARY:x\r\n") +
                   eventOf("RECURRENCE-ID;VALUE=DATE:20260601\r\nDTSTART;VALUE=DATE:20260602\r\nSUMMARY:x\r\n")),
        Today);
    // Neither of the two VEVENTs has a rule. The RECURRENCE-ID of the second, under the same UID,
    // is what makes the entry repeat.
    EXPECT_TRUE(overridden.event.repeats);
}

TEST(CalendarReading, WhatIsNoEventIsToldApart) {
    struct Case {
        const char* name;
        std::string text;
        ResourceKind kind;
        const char* problem;
    };
    // A to-do is a proper entry of another kind and has no problem to tell. February 31st is
    // written as a date should be, so it has a message of its own, apart from text that is no date
    // at all. An empty answer reads like a web page: no iCalendar entry.
    const Case cases[] = {
        {"a to-do", calendarOf("BEGIN:VTODO\r\nUID:t\r\nSUMMARY:Gels\r\nEND:VTODO\r\n"), ResourceKind::NotAnEvent, ""},
        {"no start", calendarOf(eventOf("SUMMARY:x\r\n")), ResourceKind::Malformed,
         "it has no start (DTSTART) that can be read"},
        {"a start that is no date", calendarOf(eventOf("DTSTART:next tuesday\r\nSUMMARY:x\r\n")), ResourceKind::Malformed,
         "it has no start (DTSTART) that can be read"},
        {"a start that is no day", calendarOf(eventOf("DTSTART;VALUE=DATE:20260231\r\nSUMMARY:x\r\n")),
         ResourceKind::Malformed, "its start is no day of the calendar"},
        {"an empty calendar", calendarOf(""), ResourceKind::Malformed, "it holds no event"},
        {"no calendar", "<html>Not found</html>", ResourceKind::Malformed, "it is no iCalendar entry"},
        {"nothing", "", ResourceKind::Malformed, "it is no iCalendar entry"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CalendarResource resource = readCalendarResource(c.text, Today);
        EXPECT_EQ(resource.kind, c.kind);
        EXPECT_EQ(resource.problem, c.problem);
    }
}

TEST(CalendarReading, EveryRuleIsFollowedToItsNextOccurrenceFromTodayOrRefusedWithWhy) {
    // Read where a moment in UTC is on an earlier day than in London.
    ::setenv("TZ", "America/Los_Angeles", 1);
    ::tzset();
    struct Case {
        const char* name;
        std::string lines;
        // Empty both for a rule that is over and for a refused one. The problem beside it tells
        // the two apart.
        std::optional<std::chrono::year_month_day> next;
        const char* problem;  // of a refused one
    };
    // Every 100 hours from 01:00 on 2025-01-03: today begins 10967 hours later, so the next is
    // hour 11000, 09:00 on April 6th. Every third week: April 6th is 66 weeks after the Monday of
    // the first week, and 66 divides by 3. Every fifth month from January 2024 reaches February
    // and then July 2026. Every tenth day: today is day 825, so day 830, April 10th. The 31st
    // skips April, which has none.
    const Case cases[] = {
        // Rules of seconds, minutes and hours from long ago have more
        // occurrences before today than anyone could follow one by one.
        {"every minute from last year", "DTSTART:20250101T100000Z\r\nRRULE:FREQ=MINUTELY\r\n", on(2026, 4, 5), ""},
        {"every second from 1900", "DTSTART:19000101T120000Z\r\nRRULE:FREQ=SECONDLY\r\n", on(2026, 4, 5), ""},
        // Their intervals keep their places: every 100 hours from last
        // year, and every three days from April 1st at 10:00.
        {"every hundredth hour", "DTSTART:20250103T010000\r\nRRULE:FREQ=HOURLY;INTERVAL=100\r\n", on(2026, 4, 6), ""},
        {"minutes, three days apart", "DTSTART:20260401T100000\r\nRRULE:FREQ=MINUTELY;INTERVAL=4320\r\n",
         on(2026, 4, 7), ""},
        {"every third week's Monday and Friday", "DTSTART;VALUE=DATE:20250103\r\nRRULE:FREQ=WEEKLY;INTERVAL=3;BYDAY=MO,FR\r\n",
         on(2026, 4, 6), ""},
        {"the last Sunday of each month", "DTSTART;VALUE=DATE:20240128\r\nRRULE:FREQ=MONTHLY;BYDAY=-1SU\r\n",
         on(2026, 4, 26), ""},
        {"each month's 31st", "DTSTART;VALUE=DATE:20240131\r\nRRULE:FREQ=MONTHLY;BYMONTHDAY=31\r\n", on(2026, 5, 31), ""},
        {"every fifth month", "DTSTART;VALUE=DATE:20240115\r\nRRULE:FREQ=MONTHLY;INTERVAL=5\r\n", on(2026, 7, 15), ""},
        {"a day no month has", "DTSTART;VALUE=DATE:20240115\r\nRRULE:FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=30\r\n",
         std::nullopt, "its repeating rule (RRULE:FREQ=YEARLY;BYMONTHDAY=30;BYMONTH=2) cannot be followed"},
        {"every tenth day", "DTSTART;VALUE=DATE:20240101\r\nRRULE:FREQ=DAILY;INTERVAL=10\r\n", on(2026, 4, 10), ""},
        {"a leap day", "DTSTART;VALUE=DATE:20240229\r\nRRULE:FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=29\r\n", on(2028, 2, 29), ""},
        {"weekly, until long ago", "DTSTART;VALUE=DATE:20200101\r\nRRULE:FREQ=WEEKLY;UNTIL=20210101\r\n", std::nullopt,
         ""},
        {"every minute, until yesterday", "DTSTART:20250101T100000Z\r\nRRULE:FREQ=MINUTELY;UNTIL=20260404T120000Z\r\n",
         std::nullopt, ""},
        {"every second, ended long ago", "DTSTART:19000101T120000Z\r\nRRULE:FREQ=SECONDLY;COUNT=5\r\n", std::nullopt, ""},
        {"every second, counted past today", "DTSTART:19000101T120000Z\r\nRRULE:FREQ=SECONDLY;COUNT=2000000000\r\n",
         std::nullopt,
         "its repeating rule (RRULE:FREQ=SECONDLY;COUNT=2000000000) has more than 100000 occurrences before today, "
         "more than are followed"},
        {"an interval of none", "DTSTART;VALUE=DATE:20250101\r\nRRULE:FREQ=WEEKLY;INTERVAL=0\r\n", std::nullopt,
         "its repeating rule (RRULE:FREQ=WEEKLY;INTERVAL=0) cannot be read"},
        {"an interval larger than libical reads", "DTSTART:19000101T120000Z\r\nRRULE:FREQ=SECONDLY;INTERVAL=259200\r\n",
         std::nullopt, "its repeating rule (RRULE:FREQ=SECONDLY;INTERVAL=259200) cannot be read"},
        {"no frequency", "DTSTART;VALUE=DATE:20250101\r\nRRULE:FREQ=FORTNIGHTLY\r\n", std::nullopt,
         "its repeating rule (RRULE:FREQ=FORTNIGHTLY) cannot be read"},
        {"an hour of 99", "DTSTART:20300505T999999Z\r\n", std::nullopt, "it has no start (DTSTART) that can be read"},
        {"a minute of 60", "DTSTART:20300505T106000\r\nRRULE:FREQ=DAILY\r\n", std::nullopt,
         "it has no start (DTSTART) that can be read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CalendarResource resource = readCalendarResource(calendarOf(eventOf(c.lines + "SUMMARY:x\r\n")), Today);
        // Compared for the good cases too, where it has to be empty. A rule that has run out is no
        // problem: five counted seconds in 1900 are simply over, while a count of 2000000000
        // passes the limit of 100000 and is refused.
        EXPECT_EQ(resource.problem, c.problem);
        // An empty problem marks a case that has to be read. The others end at the continue, since
        // a refused entry has no next occurrence to compare.
        if (*c.problem != '\0') {
            EXPECT_EQ(resource.kind, ResourceKind::Malformed);
            // The name is filled in even when the start or the rule is refused, so that a message
            // can say which event it is about.
            EXPECT_EQ(resource.event.summary, "x");
            continue;
        }
        ASSERT_EQ(resource.kind, ResourceKind::Event);
        EXPECT_TRUE(resource.event.repeats);
        EXPECT_EQ(resource.event.nextOccurrence, c.next);
    }
    // A moment in UTC long before 1970 is on its own day here, not on the
    // last day of 1969.
    const CalendarResource early = readCalendarResource(calendarOf(eventOf("DTSTART:19000101T120000Z\r\nSUMMARY:x\r\n")), Today);
    ASSERT_EQ(early.kind, ResourceKind::Event) << early.problem;
    // Noon in UTC is 04:00 in Los Angeles, still January 1st. The moment is negative when counted
    // in seconds from 1970, and has to be converted all the same.
    EXPECT_EQ(early.event.start, on(1900, 1, 1));
}

TEST(CalendarReading, ACancelledEntryIsToldApart) {
    // Reads one event with the given STATUS line added, or with none, and gives back its cancelled
    // flag alone.
    const auto cancelled = [](const std::string& status) {
        return readCalendarResource(calendarOf(eventOf("DTSTART;VALUE=DATE:20260502\r\nSUMMARY:x\r\n" + status)), Today)
            .event.cancelled;
    };
    EXPECT_TRUE(cancelled("STATUS:CANCELLED\r\n"));
    // Neither the property's name nor its value depends on capitals.
    EXPECT_TRUE(cancelled("status:cancelled\r\n"));
    EXPECT_FALSE(cancelled("STATUS:CONFIRMED\r\n"));
    EXPECT_FALSE(cancelled("STATUS:TENTATIVE\r\n"));
    EXPECT_FALSE(cancelled(""));
}

TEST(CalendarText, ACalendarsTextInTheCodePageOfTheEventsFile) {
    struct Case {
        const char* utf8;
        std::size_t width;
        const char* stored;  // UTF-8 of the code-page-437 text
        bool cut;
        const char* lacking;
    };
    // The width counts characters, not bytes: "ab€€€" has 11 bytes but 5 characters, and a width
    // of 3 leaves "ab" and one "?". Each character that cannot be stored turns into one "?" and is
    // named in lacking, in the order of the text. A control character or a broken byte is named
    // there as U+FFFD. Line breaks and tabs become blanks and are not reported.
    const Case cases[] = {
        {"Zürich Marathon", 50, "Zürich Marathon", false, ""},
        {"Two\nlines\tand a tab", 50, "Two lines and a tab", false, ""},
        {"Women’s 10K – “fast”", 50, "Women?s 10K ? ?fast?", false, "’–“”"},
        {"Ø 5K ☺", 50, "? 5K ?", false, "Ø☺"},
        {"Bell\a", 50, "Bell?", false, "\xEF\xBF\xBD"},
        {"broken \xFF byte", 50, "broken ? byte", false, "\xEF\xBF\xBD"},
        {"abcdef", 5, "abcde", true, ""},
        {"ab€€€", 3, "ab?", true, "€"},
        {"", 50, "", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utf8);
        const StoredCalendarText text = storedTextOfCalendarText(c.utf8, c.width);
        // The stored bytes are turned back into UTF-8 so that the table above can be written in
        // readable text.
        EXPECT_EQ(utf8OfCp437(text.text), c.stored);
        EXPECT_EQ(text.cut, c.cut);
        EXPECT_EQ(text.lacking, c.lacking);
    }
    EXPECT_EQ(firstLineOf("first\nsecond"), "first");
    // The CR of a CR LF goes with the break. Otherwise it would be left at the end of the first
    // line.
    EXPECT_EQ(firstLineOf("first\r\nsecond"), "first");
    EXPECT_EQ(firstLineOf("only"), "only");
}

TEST(DavXml, TheResponsesOfAMultistatusWhateverItsPrefixes) {
    // DAV: is bound twice, as the default namespace and to x, so elements have to be known by
    // namespace and name, not by prefix. The CR is written as &#13; because an XML parser turns a
    // raw CR LF into a single LF.
    const std::string body =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
        "<multistatus xmlns=\"DAV:\" xmlns:C=\"urn:ietf:params:xml:ns:caldav\" xmlns:x=\"DAV:\">\n"
        " <response><href>/anna/races/</href><propstat><prop><resourcetype><collection/><C:calendar/>"
        "</resourcetype></prop><status>HTTP/1.1 200 OK</status></propstat></response>\n"
        " <x:response><x:href> https://dav.example.org/anna/races/a%40b.ics </x:href>"
        "<x:propstat><x:prop><x:getetag>\"1-a\"</x:getetag><C:calendar-data>BEGIN:VCALENDAR&#13;\nEND:VCALENDAR"
        "</C:calendar-data></x:prop><x:status>HTTP/1.1 200 OK</x:status></x:propstat>"
        "<x:propstat><x:prop><x:sync-token/></x:prop><x:status>HTTP/1.1 404 Not Found</x:status></x:propstat>"
        "</x:response>\n"
        " <response><href>/anna/races/gone.ics</href><status>HTTP/1.1 404 Not Found</status></response>\n"
        "</multistatus>\n";
    const Result<std::vector<DavEntry>> entries = readMultistatus(body);
    ASSERT_TRUE(entries) << entries.reason();
    ASSERT_EQ(entries->size(), 3u);
    // The first response describes the collection itself. Both flags come from the children of its
    // resourcetype, each in a namespace of its own.
    EXPECT_TRUE((*entries)[0].collection);
    EXPECT_TRUE((*entries)[0].calendar);
    // The blanks around the href are taken off, but %40 stays as sent: the address is not decoded
    // here.
    EXPECT_EQ((*entries)[1].href, "https://dav.example.org/anna/races/a%40b.ics");
    // The response has two propstats, 200 for what was found and 404 for the sync-token it lacks.
    // The 404 may not hide the entry or its data.
    EXPECT_EQ((*entries)[1].status, 200);
    EXPECT_EQ((*entries)[1].etag, "\"1-a\"");
    EXPECT_EQ((*entries)[1].calendarData, "BEGIN:VCALENDAR\r\nEND:VCALENDAR");
    EXPECT_FALSE((*entries)[1].collection);
    // Here the status stands directly in the response, without a propstat, and there is no
    // calendar data at all, which is not the same as empty data.
    EXPECT_EQ((*entries)[2].status, 404);
    EXPECT_FALSE((*entries)[2].calendarData);
}

TEST(DavXml, AnAnswerThatIsNoMultistatusIsRefusedAndNothingIsExpandedOrFetched) {
    struct Case {
        const char* name;
        const char* body;
        // Null where both outcomes are allowed: the body may be refused, or read as long as
        // nothing of the entity shows in the href.
        const char* why;  // how it starts
    };
    // A multistatus without the DAV: namespace is another element, whatever its name.
    const Case cases[] = {
        {"no XML", "Service Unavailable", "it is no well-formed XML: "},
        {"cut off", "<?xml version=\"1.0\"?><d:multistatus xmlns:d=\"DAV:\"><d:response><d:href>/a",
         "it is no well-formed XML: "},
        {"another element", "<?xml version=\"1.0\"?><multistatus/>", "it is no DAV:multistatus"},
        {"a response without href",
         "<?xml version=\"1.0\"?><d:multistatus xmlns:d=\"DAV:\"><d:response/></d:multistatus>",
         "a response in it names no href"},
        // Entities are never expanded: a billion laughs reads as nothing.
        {"entities",
         "<?xml version=\"1.0\"?><!DOCTYPE m [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">"
         "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;\">]><d:multistatus xmlns:d=\"DAV:\"><d:response><d:href>&c;"
         "</d:href></d:response></d:multistatus>",
         nullptr},
        // An external entity is not fetched.
        {"an external entity",
         "<?xml version=\"1.0\"?><!DOCTYPE m [<!ENTITY e SYSTEM \"file:///etc/passwd\">]>"
         "<d:multistatus xmlns:d=\"DAV:\"><d:response><d:href>/a&e;</d:href></d:response></d:multistatus>",
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Result<std::vector<DavEntry>> entries = readMultistatus(c.body);
        if (c.why != nullptr) {
            EXPECT_FALSE(entries);
            // EXPECT_FALSE lets the test go on after a failure, so the reason is asked for only
            // when there is one.
            if (!entries) {
                // Only the beginning is compared: behind "it is no well-formed XML: " follows a
                // detail that is not fixed here.
                EXPECT_TRUE(entries.reason().starts_with(c.why)) << entries.reason();
            }
            continue;
        }
        if (!entries) continue;  // refused is as good
        for (const DavEntry& entry : *entries) {
            // Expanded in full, &c; would be 8 x 8 x 10 = 640 characters, so an href under 100
            // shows that this was not done.
            EXPECT_LT(entry.href.size(), 100u);
            // "root:" is how the line of the root user begins in /etc/passwd, and would show that
            // the file had been fetched.
            EXPECT_EQ(entry.href.find("root:"), std::string::npos);
        }
    }
}

TEST(DavXml, TheRequestBodiesNameWhatTheyAskFor) {
    EXPECT_NE(etagListingBody().find("<d:getetag/>"), std::string::npos);
    EXPECT_NE(etagListingBody().find("<d:resourcetype/>"), std::string::npos);
    const std::string fetch = multigetBody({"/a/x.ics", "/a/b&c.ics"});
    EXPECT_NE(fetch.find("<c:calendar-multiget "), std::string::npos);
    // The hrefs are asked for in the order given, and the & of a name has to be written as &amp;
    // or the request would be no well-formed XML.
    EXPECT_NE(fetch.find("<d:href>/a/x.ics</d:href><d:href>/a/b&amp;c.ics</d:href>"), std::string::npos);
    // A multistatus without any response is a good answer with no entries, as for an empty
    // calendar, and not an error.
    const Result<std::vector<DavEntry>> empty = readMultistatus("<?xml version=\"1.0\"?><d:multistatus xmlns:d=\"DAV:\"/>");
    EXPECT_TRUE(empty) << empty.reason();
}

TEST(DavXml, RawControlCharactersInAnAnswerAreReadAsTheyStand) {
    // Servers put a name's control characters raw into their answers: the
    // entry's calendar data holds them as a GET of it would.
    for (const char control : {'\x1b', '\x01', '\x0b', '\x0c'}) {
        // Shown as a number, since the character itself would not be readable in a failure
        // message.
        SCOPED_TRACE(static_cast<int>(control));
        const std::string summary = std::string("Harbour") + control + "10K";
        // The control character goes into the body as the raw byte. XML 1.0 does not allow these
        // four characters, so a strict parser would refuse the whole answer because of one name.
        const std::string body = "<?xml version=\"1.0\"?><d:multistatus xmlns:d=\"DAV:\" "
                                 "xmlns:c=\"urn:ietf:params:xml:ns:caldav\"><d:response><d:href>/a/x.ics</d:href>"
                                 "<d:propstat><d:prop><d:getetag>\"1\"</d:getetag><c:calendar-data>SUMMARY:" +
                                 summary + "\n</c:calendar-data></d:prop><d:status>HTTP/1.1 200 OK</d:status>"
                                 "</d:propstat></d:response></d:multistatus>";
        const Result<std::vector<DavEntry>> entries = readMultistatus(body);
        ASSERT_TRUE(entries) << entries.reason();
        ASSERT_EQ(entries->size(), 1u);
        // The character comes back in its place, neither dropped nor replaced. Making it fit for
        // the events file is left to storedTextOfCalendarText.
        EXPECT_EQ((*entries)[0].calendarData, "SUMMARY:" + summary + "\n");
        // What stands around the calendar data is read as usual: the href is unchanged by the
        // character behind it.
        EXPECT_EQ((*entries)[0].href, "/a/x.ics");
    }
}

}  // namespace
}  // namespace se
