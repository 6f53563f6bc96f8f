// The schedule list over the form: which events it lists, its pictures and
// colours in every display kind, scrolling, the pointer of select mode, the
// pick, and the empty lists.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "schedule/schedule_build.h"
#include "schedule/schedule_list.h"
#include "screen/main_screen.h"
#include "store_test_support.h"

namespace se {
namespace {

using namespace test::keys;
using test::cellsUtf8;
using test::rowUtf8;

EventRecord event(std::string_view name, int month, int day, int year) {
    return product::sampleEvent(1, name, month, day, year, 5, 'K');
}

// The clock of every run stands at 06-15-1990. Eleven events from today on
// and one of yesterday, stored out of date order.
std::vector<EventRecord> elevenFutureAndYesterday() {
    return {
        event("Turkey Trot 5K", 11, 22, 1990),
        event("Midsummer 5K", 6, 15, 1990),
        event("Yesterday Fun Run", 6, 14, 1990),
        event("Lakeside 10K", 6, 30, 1990),
        event("Independence Day Run", 7, 4, 1990),
        event("Polar Bear Plunge Walk", 1, 1, 1991),
        event("Harbour Half Marathon", 7, 21, 1990),
        event("Hill Climb", 8, 11, 1990),
        event("Riverside 15K", 9, 1, 1990),
        event("Autumn Relay", 9, 23, 1990),
        event("City Marathon", 10, 14, 1990),
        event("New Year's Eve Midnight Run", 12, 31, 1990),
    };
}

// "Event 01", "Event 02", ... dated one day after the other from today on.
std::vector<EventRecord> numberedEvents(int count) {
    std::vector<EventRecord> events;
    for (int i = 1; i <= count; ++i) {
        std::string name = std::string("Event ") + (i < 10 ? "0" : "") + std::to_string(i);
        events.push_back(event(name, 7, i, 1990));
    }
    return events;
}

// The form of a runner with the events given, then the list opened over it
// and run with the keys given until they run out or the list returns.
struct ListRun {
    test::StoreFixture f;
    CellBuffer formScreen;  // the screen just before the list opened
    bool returned = false;

    ListRun(const std::vector<EventRecord>& events, bool allEvents, const std::vector<Key>& keys,
            char displayKind = '1', char participantType = 'r') {
        f.state.shell.displayKind = displayKind;
        f.state.colours = buildColourScheme(displayKindOf(displayKind));
        f.state.shell.participantType = participantType;
        f.platform.setToday("06-15-1990");
        f.writeEvents(events);
        f.load();
        paintMainScreen(f.state);
        formScreen = f.platform.screen();
        for (const Key& key : keys) f.platform.pushKey(key);
        try {
            showSchedule(f.state, allEvents);
            returned = true;
        } catch (const KeysExhausted&) {
        }
    }

    const VirtualPlatform& p() const { return f.platform; }
    std::string row(int r) const { return rowUtf8(f.platform, r); }
    // The box: rows 3 to 22, columns 4 to 77.
    std::vector<std::string> box() const {
        std::vector<std::string> rows;
        for (int r = 3; r <= 22; ++r) rows.push_back(cellsUtf8(f.platform, r, 4, 77));
        return rows;
    }
    // The name shown on a list row (screen rows 11 to 20), without blanks.
    std::string nameOn(int screenRow) const {
        std::string name = cellsUtf8(f.platform, screenRow, 26, 75);
        return name.substr(0, name.find_last_not_of(' ') + 1);
    }
    // The screen row that holds the pointer, 0 when none does.
    int pointerRow() const {
        int found = 0;
        for (int r = 10; r <= 21; ++r) {
            if (f.platform.charAt(r, 10) == 16) {
                EXPECT_EQ(found, 0) << "a second pointer on row " << r;
                found = r;
            }
        }
        return found;
    }
};

const std::string EmptyInside = "║                                                                        ║";
const std::string PrintBar = "                                    F2-Print                                    ";
const std::string ScrollBar = "  Esc                                  Tab                                      ";
const std::string EmptyListBar = "                                     Esc                                        ";
const std::string SelectBar = "  Esc                           (Tab, Up, Down)                     ◄─┘ Select  ";
const std::string Blank80(80, ' ');

const std::vector<std::string> FutureListPicture = {
    "╔════════════════════════════════════════════════════════════════════════╗",
    "║                               Schedule of                              ║",
    "║                      S P E C I A L     E V E N T S                     ║",
    "║                                                                        ║",
    "║ Runner: Smith, John                                         06-15-1990 ║",
    "╠════════════════════════════════════════════════════════════════════════╣",
    "║       Date------    Name---------------------------------------------- ║",
    "║                                                                        ║",
    "║       06-15-1990    Midsummer 5K                                       ║",
    "║       06-30-1990    Lakeside 10K                                       ║",
    "║       07-04-1990    Independence Day Run                               ║",
    "║       07-21-1990    Harbour Half Marathon                              ║",
    "║       08-11-1990    Hill Climb                                         ║",
    "║       09-01-1990    Riverside 15K                                      ║",
    "║       09-23-1990    Autumn Relay                                       ║",
    "║       10-14-1990    City Marathon                                      ║",
    "║       11-22-1990    Turkey Trot 5K                                     ║",
    "║       12-31-1990    New Year's Eve Midnight Run                        ║",
    "║                                                                        ║",
    "╚══════════════════════════════[ ↑↓ Scroll ]═════════════════════════════╝",
};

// --- What is listed -----------------------------------------------------------

TEST(ScheduleTable, FutureEventsFromTodayOnAndAllEventsInDateOrder) {
    const std::vector<EventRecord> events = {
        event("Next Year", 1, 2, 1991),
        event("Today", 6, 15, 1990),
        event("Yesterday", 6, 14, 1990),
        event("Last Year", 12, 31, 1989),
    };
    struct Row {
        bool allEvents;
        std::vector<std::string> dates;  // mm-dd-yyyy
        std::vector<std::string> names;
        std::vector<int> recordNos;
    };
    const Row rows[] = {
        {false, {"06-15-1990", "01-02-1991"}, {"Today", "Next Year"}, {2, 1}},
        {true,
         {"12-31-1989", "06-14-1990", "06-15-1990", "01-02-1991"},
         {"Last Year", "Yesterday", "Today", "Next Year"},
         {4, 3, 2, 1}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.allEvents ? "all events" : "future events");
        test::StoreFixture f;
        f.platform.setToday("06-15-1990");
        f.writeEvents(events);
        f.load();
        f.state.shell.dialogResult = "esc      ";
        buildScheduleTable(f.state, row.allEvents);

        ASSERT_EQ(f.state.form.scheduleRowCount, static_cast<int>(row.names.size()));
        EXPECT_EQ(f.state.form.scheduleVisibleRows, f.state.form.scheduleRowCount);
        EXPECT_EQ(f.state.form.scheduleHasRows, Yes);
        EXPECT_EQ(f.state.form.scheduleAllEvents, row.allEvents ? Yes : ' ');
        EXPECT_EQ(f.state.shell.dialogResult, "         ");
        for (std::size_t i = 0; i < row.names.size(); ++i) {
            const ScheduleRow& listed = f.state.schedule[i];
            EXPECT_EQ(listed.month.str() + "-" + listed.day.str() + "-" + listed.year.str(), row.dates[i]);
            EXPECT_EQ(listed.eventName, fitText(row.names[i], 50));
            EXPECT_EQ(listed.recordNo, row.recordNos[i]);
        }
    }
}

TEST(ScheduleTable, StopsAtTheFirstEmptyIndexRow) {
    test::StoreFixture f;
    f.state.index.row(1) = {'a', 19900701, 1, std::string_view("First")};
    f.state.index.row(3) = {'a', 19900801, 3, std::string_view("Behind an empty row")};
    buildScheduleTable(f.state, true);
    EXPECT_EQ(f.state.form.scheduleRowCount, 1);
    EXPECT_EQ(f.state.schedule[0].eventName, fitText("First", 50));
}

TEST(ScheduleTable, NothingListed) {
    struct Row {
        const char* what;
        std::vector<EventRecord> events;
        bool allEvents;
    };
    const Row rows[] = {
        {"no events, future list", {}, false},
        {"no events, all-events list", {}, true},
        {"only past events, future list", {event("Yesterday", 6, 14, 1990)}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        test::StoreFixture f;
        f.platform.setToday("06-15-1990");
        f.writeEvents(row.events);
        f.load();
        f.state.form.scheduleHasRows = Yes;
        f.state.form.scheduleRowCount = 7;
        buildScheduleTable(f.state, row.allEvents);
        EXPECT_EQ(f.state.form.scheduleHasRows, No);
        EXPECT_EQ(f.state.form.scheduleRowCount, 0);
        EXPECT_EQ(f.state.form.scheduleVisibleRows, 0);
    }
}

TEST(ScheduleTable, TheWindowShowsAtMostTenRows) {
    for (int count : {1, 9, 10, 11, 50}) {
        SCOPED_TRACE(count);
        test::StoreFixture f;
        f.platform.setToday("06-15-1990");
        std::vector<EventRecord> events;
        for (int i = 0; i < count; ++i) events.push_back(event("E", 7 + i / 28, 1 + i % 28, 1990));
        f.writeEvents(events);
        f.load();
        buildScheduleTable(f.state, false);
        EXPECT_EQ(f.state.form.scheduleRowCount, count);
        EXPECT_EQ(f.state.form.scheduleVisibleRows, std::min(count, 10));
    }
}

TEST(ScheduleTable, TodayFromTheClockText) {
    const std::pair<const char*, std::int32_t> rows[] = {
        {"06-15-1990", 19900615}, {"12-31-2026", 20261231}, {"01-01-0999", 9990101},
        {"", 0},                  {"6-15-1990", 0},         {"ab-cd-efgh", 0},
    };
    for (const auto& [text, key] : rows) EXPECT_EQ(dateKeyOfClockText(text), key) << '"' << text << '"';
}

// --- Pictures and colours -------------------------------------------------------

// The colour each cell of rows 1, 25 and of the box must have; the rest of the
// screen is the form as it was.
struct Kind {
    char kind;
    ColourPair bars, box, rail;
};
const Kind Kinds[] = {
    {'1', {0, 7}, {7, 4}, {15, 4}},
    {'2', {0, 7}, {7, 1}, {15, 1}},
    {'3', {0, 7}, {0, 7}, {15, 7}},
    {'4', {7, 0}, {7, 0}, {7, 0}},
};

bool isRailCell(int row, int col) {
    if (row == 10) return col >= 7 && col <= 10;
    if (row >= 11 && row <= 20) return col == 7 || col == 8;
    if (row == 21) return col >= 7 && col <= 11;
    return false;
}

void expectColoursAndFormAround(const ListRun& run, const Kind& k, bool selectMode, int pointerRow) {
    int wrong = 0;
    for (int row = 1; row <= 25 && wrong < 5; ++row) {
        for (int col = 1; col <= 80 && wrong < 5; ++col) {
            const Cell& c = run.p().screen().at(row, col);
            const bool inBox = row >= 3 && row <= 22 && col >= 4 && col <= 77;
            if (row != 1 && row != 25 && !inBox) {
                if (!(c == run.formScreen.at(row, col))) {
                    ++wrong;
                    ADD_FAILURE() << "row " << row << " column " << col << " of the form was changed";
                }
                continue;
            }
            ColourPair want = row == 1 || row == 25 ? k.bars : k.box;
            if (selectMode && (isRailCell(row, col) || (row == pointerRow && col == 10))) want = k.rail;
            if (c.fg != want.fg || c.bg != want.bg) {
                ++wrong;
                ADD_FAILURE() << "row " << row << " column " << col << ": " << int{c.fg} << " on " << int{c.bg}
                              << ", expected " << want.fg << " on " << want.bg;
            }
        }
    }
}

TEST(SchedulePicture, FutureListWithScrollMarkInEveryDisplayKind) {
    for (const Kind& k : Kinds) {
        SCOPED_TRACE(std::string("display kind ") + k.kind);
        ListRun run(elevenFutureAndYesterday(), false, {}, k.kind);
        EXPECT_FALSE(run.returned);
        EXPECT_EQ(run.box(), FutureListPicture);
        EXPECT_EQ(run.row(1), PrintBar);
        EXPECT_EQ(run.row(25), ScrollBar);
        EXPECT_FALSE(run.p().screen().cursorVisible());
        expectColoursAndFormAround(run, k, false, 0);
    }
}

TEST(SchedulePicture, SelectModeInEveryDisplayKind) {
    std::vector<std::string> picture = FutureListPicture;
    picture[7] = "║  ╔═══                                                                  ║";
    picture[8] = "║  ║    06-15-1990    Midsummer 5K                                       ║";
    picture[9] = "║  ║  ► 06-30-1990    Lakeside 10K                                       ║";
    // The rail covers columns 7 and 8 of the other list rows.
    for (std::size_t i = 10; i <= 17; ++i) picture[i] = "║  ║ " + picture[i].substr(std::string("║    ").size());
    picture[18] = "║  ╚═══                                                                  ║";
    picture[19] = "╚════════════════════════════════════════════════════════════════════════╝";
    EXPECT_EQ(picture[10], "║  ║    07-04-1990    Independence Day Run                               ║");
    for (const Kind& k : Kinds) {
        SCOPED_TRACE(std::string("display kind ") + k.kind);
        ListRun run(elevenFutureAndYesterday(), false, {Tab, Down}, k.kind);
        EXPECT_EQ(run.box(), picture);
        EXPECT_EQ(run.row(1), Blank80);
        EXPECT_EQ(run.row(25), SelectBar);
        expectColoursAndFormAround(run, k, true, 12);
    }
}

TEST(SchedulePicture, BackFromSelectModeAsBefore) {
    for (Key leave : {Esc, Tab}) {
        for (const Kind& k : Kinds) {
            SCOPED_TRACE(std::string("display kind ") + k.kind);
            ListRun run(elevenFutureAndYesterday(), false, {Tab, Down, leave}, k.kind);
            EXPECT_EQ(run.box(), FutureListPicture);
            EXPECT_EQ(run.row(1), PrintBar);
            EXPECT_EQ(run.row(25), ScrollBar);
            EXPECT_EQ(run.pointerRow(), 0);
            // The four blanks that remove the rail are in the box colour; the
            // rail's last cell, a blank, keeps the rail's colour.
            for (int row = 10; row <= 21; ++row) {
                for (int col = 7; col <= 10; ++col) {
                    const Cell& c = run.p().screen().at(row, col);
                    EXPECT_EQ((ColourPair{c.fg, c.bg}), k.box) << row << "," << col;
                }
            }
        }
    }
}

TEST(SchedulePicture, AllEventsListHeadsWithListOf) {
    std::vector<EventRecord> events = numberedEvents(9);
    events.push_back(event("Yesterday Fun Run", 6, 14, 1990));
    for (const Kind& k : Kinds) {
        SCOPED_TRACE(std::string("display kind ") + k.kind);
        ListRun run(events, true, {}, k.kind);
        const std::vector<std::string> box = run.box();
        EXPECT_EQ(box[1], "║                                  List Of                               ║");
        EXPECT_EQ(box[8], "║       06-14-1990    Yesterday Fun Run                                  ║");
        EXPECT_EQ(box[9], "║       07-01-1990    Event 01                                           ║");
        EXPECT_EQ(box[17], "║       07-09-1990    Event 09                                           ║");
        EXPECT_EQ(box[18], EmptyInside);
        EXPECT_EQ(box[19], "╚════════════════════════════════════════════════════════════════════════╝");
        EXPECT_EQ(run.row(1), PrintBar);
        expectColoursAndFormAround(run, k, false, 0);
    }
}

TEST(SchedulePicture, EmptyListsInEveryDisplayKind) {
    struct Row {
        const char* what;
        std::vector<EventRecord> events;
        bool allEvents;
        const char* heading;  // box row 4
        const char* notice;   // box row 13
    };
    const char* const scheduleOf = "║                               Schedule of                              ║";
    const char* const listOf = "║                                  List Of                               ║";
    const char* const noFuture = "║                         No Events Scheduled                            ║";
    const char* const noEvents = "║                         No Events to List                              ║";
    const Row rows[] = {
        {"future list of no events", {}, false, scheduleOf, noFuture},
        {"future list of a past event", {event("Yesterday Fun Run", 6, 14, 1990)}, false, scheduleOf, noFuture},
        {"all-events list of no events", {}, true, listOf, noEvents},
    };
    for (const Row& row : rows) {
        std::vector<std::string> picture = FutureListPicture;
        picture[1] = row.heading;
        for (std::size_t i = 7; i <= 18; ++i) picture[i] = EmptyInside;
        picture[10] = row.notice;
        picture[19] = "╚════════════════════════════════════════════════════════════════════════╝";
        for (const Kind& k : Kinds) {
            SCOPED_TRACE(std::string(row.what) + ", display kind " + k.kind);
            ListRun run(row.events, row.allEvents, {}, k.kind);
            EXPECT_EQ(run.box(), picture);
            EXPECT_EQ(run.row(1), Blank80);
            EXPECT_EQ(run.row(25), EmptyListBar);
            expectColoursAndFormAround(run, k, false, 0);
        }
    }
}

TEST(SchedulePicture, ParticipantLineByType) {
    struct Row {
        char type;
        const char* line;  // row 7, columns 4 to 77
    };
    const Row rows[] = {
        {'r', "║ Runner: Smith, John                                         06-15-1990 ║"},
        {'w', "║ Walker: Smith, John                                         06-15-1990 ║"},
        {'c', "║ Cycler: Smith, John                                         06-15-1990 ║"},
        {'x', "║ Smith, John                                                 06-15-1990 ║"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.type);
        ListRun run(numberedEvents(2), false, {}, '1', row.type);
        EXPECT_EQ(run.box()[4], row.line);
    }
}

// --- Scroll mode ----------------------------------------------------------------

TEST(ScheduleScroll, DownAndUpMoveTheWindowOneRowWithoutWrapping) {
    struct Row {
        const char* what;
        int events;
        std::vector<Key> keys;
        const char* first;  // the name on row 11
        const char* last;   // the name on row 20 (empty: nothing there)
        bool mark;
    };
    const Row rows[] = {
        {"10 events", 10, {}, "Event 01", "Event 10", false},
        {"10 events, Down", 10, {Down}, "Event 01", "Event 10", false},
        {"10 events, Up", 10, {Up}, "Event 01", "Event 10", false},
        {"3 events, Down", 3, {Down}, "Event 01", "", false},
        {"12 events", 12, {}, "Event 01", "Event 10", true},
        {"12 events, Down", 12, {Down}, "Event 02", "Event 11", true},
        {"12 events, Down twice: the last on row 20", 12, {Down, Down}, "Event 03", "Event 12", true},
        {"12 events, Down at the end", 12, {Down, Down, Down, Down}, "Event 03", "Event 12", true},
        {"12 events, Down twice, Up", 12, {Down, Down, Up}, "Event 02", "Event 11", true},
        {"12 events, Up at the top", 12, {Up}, "Event 01", "Event 10", true},
        {"12 events, back to the top and no further", 12, {Down, Down, Up, Up, Up}, "Event 01", "Event 10", true},
        {"50 events, Down 40 times", 50, repeated(Down, 40), "Event 41", "Event 50", true},
        {"12 events, other keys do nothing", 12, {Down, Enter, charKey('x'), F4, Left, Right},
         "Event 02", "Event 11", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ListRun run(numberedEvents(row.events), false, row.keys);
        EXPECT_FALSE(run.returned);
        EXPECT_EQ(run.nameOn(11), row.first);
        EXPECT_EQ(run.nameOn(20), row.last);
        EXPECT_EQ(cellsUtf8(run.p(), 22, 35, 47), row.mark ? "[ ↑↓ Scroll ]" : "═════════════");
        EXPECT_EQ(run.pointerRow(), 0);
    }
}

TEST(ScheduleScroll, EscLeavesTheListWithEscAsItsResult) {
    ListRun run(numberedEvents(12), false, {Down, Esc});
    EXPECT_TRUE(run.returned);
    EXPECT_EQ(run.f.state.shell.dialogResult, "esc      ");
    EXPECT_EQ(run.f.platform.keysLeft(), 0u);
    EXPECT_EQ(run.f.state.form.currentRow, 1);
}

TEST(ScheduleScroll, F2StoresTheWindowForTheReport) {
    ListRun run(numberedEvents(14), false, {Down, Down, Down, F2});
    EXPECT_EQ(run.f.state.form.scheduleTop, 4);
    EXPECT_EQ(run.f.state.form.scheduleBottom, 13);
}

TEST(ScheduleScroll, AnEmptyListTakesOnlyEsc) {
    for (bool allEvents : {false, true}) {
        SCOPED_TRACE(allEvents ? "all events" : "future");
        ListRun opened({}, allEvents, {});
        ListRun run({}, allEvents, {F2, Tab, Up, Down, Enter});
        EXPECT_FALSE(run.returned);
        for (int r = 1; r <= 25; ++r) {
            for (int c = 1; c <= 80; ++c) {
                ASSERT_EQ(run.p().screen().at(r, c), opened.p().screen().at(r, c)) << r << "," << c;
            }
        }
        EXPECT_EQ(run.f.state.form.scheduleTop, 0) << "F2 did not start the report";

        ListRun leave({}, allEvents, {Tab, Esc});
        EXPECT_TRUE(leave.returned);
        EXPECT_EQ(leave.f.state.shell.dialogResult, "esc      ");
    }
}

// --- Select mode ----------------------------------------------------------------

TEST(ScheduleSelect, ThePointerWrapsWithinTheRowsInView) {
    struct Row {
        const char* what;
        int events;
        std::vector<Key> keys;  // after Tab
        int pointerRow;
    };
    const Row rows[] = {
        {"on the first row in view", 12, {}, 11},
        {"Down", 12, {Down}, 12},
        {"Down to the last row in view", 12, repeated(Down, 9), 20},
        {"Down past the last wraps to the first", 12, repeated(Down, 10), 11},
        {"Up on the first wraps to the last", 12, {Up}, 20},
        {"Up twice", 12, {Up, Up}, 19},
        {"3 events: Up wraps to row 13", 3, {Up}, 13},
        {"3 events: Down three times wraps to row 11", 3, repeated(Down, 3), 11},
        {"1 event: Down stays", 1, {Down}, 11},
        {"other keys do nothing", 12, {Down, F2, charKey('x'), Left, F4}, 12},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        std::vector<Key> keys = {Tab};
        keys.insert(keys.end(), row.keys.begin(), row.keys.end());
        ListRun run(numberedEvents(row.events), false, keys);
        EXPECT_FALSE(run.returned);
        EXPECT_EQ(run.pointerRow(), row.pointerRow);
        // The list does not move under the pointer.
        EXPECT_EQ(run.nameOn(11), "Event 01");
        for (int r = 11; r <= 20; ++r) {
            if (r != row.pointerRow) {
                EXPECT_EQ(run.p().charAt(r, 10), ' ') << "row " << r;
            }
        }
    }
}

TEST(ScheduleSelect, EscOrTabGoBackToScrollModeWithTheWindowUnchanged) {
    for (Key leave : {Esc, Tab}) {
        SCOPED_TRACE(leave == Esc ? "Esc" : "Tab");
        // Window on events 03-12; back in scroll mode Down does nothing and
        // Up moves the window.
        ListRun back(numberedEvents(12), false, {Down, Down, Tab, Down, leave});
        EXPECT_FALSE(back.returned);
        EXPECT_EQ(back.nameOn(11), "Event 03");
        EXPECT_EQ(back.nameOn(20), "Event 12");
        EXPECT_EQ(back.f.state.shell.dialogResult, "         ");
        ListRun up(numberedEvents(12), false, {Down, Down, Tab, Down, leave, Down, Up});
        EXPECT_EQ(up.nameOn(11), "Event 02");
        EXPECT_EQ(up.pointerRow(), 0);

        ListRun out(numberedEvents(12), false, {Tab, leave, Esc});
        EXPECT_TRUE(out.returned);
        EXPECT_EQ(out.f.state.shell.dialogResult, "esc      ");
    }
}

TEST(ScheduleSelect, EnterShowsThePointedEventOnTheFormFromTheFile) {
    // Window on events 03-12, pointer on the second row in view: Event 04,
    // the fourth row of the index.
    ListRun run(numberedEvents(12), false, {Down, Down, Tab, Down, Enter});
    ASSERT_TRUE(run.returned);
    EXPECT_EQ(run.f.state.shell.dialogResult, "         ");
    EXPECT_EQ(run.f.state.form.currentRow, 4);
    EXPECT_EQ(run.f.state.form.formMode, ModeStored);
    EXPECT_EQ(run.f.state.currentEvent, run.f.recordInFile(4));
    EXPECT_EQ(cellsUtf8(run.p(), 6, 16, 65), fitText("Event 04", 50));
    EXPECT_EQ(cellsUtf8(run.p(), 12, 15, 24), "07-04-1990");
    EXPECT_EQ(run.row(1).substr(0, 9), " F1-Help ");
    EXPECT_EQ(cellsUtf8(run.p(), 3, 1, 6), "║     ") << "the form covers the box again";
}

TEST(ScheduleSelect, ThePickFindsTheRowByRecordNumber) {
    // Records 1-3 are in reverse date order: the second listed event is
    // record 2 in index row 2, the first listed is record 3 in row 1.
    const std::vector<EventRecord> events = {event("Late", 9, 1, 1990), event("Middle", 8, 1, 1990),
                                             event("Early", 7, 1, 1990)};
    ListRun second(events, false, {Tab, Down, Enter});
    EXPECT_EQ(second.f.state.form.currentRow, 2);
    EXPECT_EQ(second.f.state.currentEvent.eventName, fitText("Middle", 50));
    ListRun last(events, false, {Tab, Up, Enter});
    EXPECT_EQ(last.f.state.form.currentRow, 3);
    EXPECT_EQ(last.f.state.currentEvent.eventName, fitText("Late", 50));

    // From a past event on the form, the future list starts later in the
    // index: its first row is index row 2.
    const std::vector<EventRecord> withPast = {event("Past", 6, 1, 1990), event("Future", 7, 1, 1990)};
    ListRun future(withPast, false, {Tab, Enter});
    EXPECT_EQ(future.f.state.form.currentRow, 2);
    EXPECT_EQ(future.f.state.currentEvent.eventName, fitText("Future", 50));
}

}  // namespace
}  // namespace se
