// The schedule list over the form: which events it lists, its pictures and
// colours in every display kind, scrolling, the pointer of select mode, the
// pick, and the empty lists.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "schedule/schedule_list.h"
#include "store/schedule_table.h"
#include "store_test_support.h"
#include "text/date_text.h"

namespace se {
namespace {

using namespace test::keys;
using test::cellsUtf8;
using test::rowUtf8;

// Each event is a 5 K run of participant 1, so the name and the date are all that tells one from
// another. Those are also the two things a list row shows, so no test here depends on the distance
// or its unit.
EventRecord event(std::string_view name, int month, int day, int year) {
    return product::sampleEvent(1, name, month, day, year, 5, 'K');
}

// The clock of every run stands at 06-15-1990. Eleven events from today on
// and one of yesterday, stored out of date order.
std::vector<EventRecord> elevenFutureAndYesterday() {
    // The order here is the order in the file, which the lists must not follow. By date Polar Bear
    // Plunge Walk (01-01-1991) is the eleventh event from today on, one more than the ten rows of
    // the window: it brings up the scroll mark and stays out of view itself. Its month and day are
    // the lowest of all, so an order that looked at the month before the year would put it first.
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
    // The events are stored in date order, so event n is also record n and list row n, which the
    // picks below rely on. The first date is 07-01-1990, after the clock's day, so the future list
    // holds all of them. Counts above 31 give day numbers that are in no calendar, such as
    // 07-50-1990 for Event 50; the tests expect these in number order too.
    std::vector<EventRecord> events;
    for (int i = 1; i <= count; ++i) {
        // The zero keeps the names equally long up to 99: 9 gives "Event 09" and 10 gives "Event
        // 10".
        std::string name = std::string("Event ") + (i < 10 ? "0" : "") + std::to_string(i);
        events.push_back(event(name, 7, i, 1990));
    }
    return events;
}

// The form of a participant (a runner by default) with the events given,
// then the list opened over it and run with the keys given until they run
// out or the list returns.
struct ListRun {
    test::FormBench f;
    CellBuffer formScreen;  // the screen just before the list opened
    // Set only when showSchedule comes back by itself. It is needed beside picked, which is empty
    // both after Esc and while the list still waits for a key.
    bool returned = false;
    // The record number of the chosen event, not its row in the list or in the index.
    std::optional<std::int16_t> picked;

    ListRun(const std::vector<EventRecord>& events, bool allEvents, const std::vector<Key>& keys,
            char displayKind = '1', char participantType = 'r')
        : f(displayKind, participantType) {
        f.platform.setToday("06-15-1990");
        f.start(events);
        f.runKeys({});  // the form shows the earliest event
        formScreen = f.platform.screen();
        for (const Key& key : keys) f.platform.pushKey(key);
        run(allEvents);
    }
    // With keys and mouse events.
    struct Inputs {
        explicit Inputs(std::vector<InputEvent> events) : inputs(std::move(events)) {}
        std::vector<InputEvent> inputs;
    };
    ListRun(const std::vector<EventRecord>& events, bool allEvents, const Inputs& script) : f('1', 'r') {
        f.platform.setToday("06-15-1990");
        f.start(events);
        f.runKeys({});  // the form shows the earliest event
        formScreen = f.platform.screen();
        for (const InputEvent& input : script.inputs) f.platform.pushInputs({input});
        run(allEvents);
    }

    void run(bool allEvents) {
        try {
            // The form the test painted is what the list stands over.
            picked = showSchedule(f.platform, f.platform, f.platform, f.colours, f.store.index(), f.participant,
                                  allEvents, [this](Terminal& t) { t.screen().copyCells(formScreen); });
            returned = true;
        } catch (const KeysExhausted&) {
        }
    }

    const VirtualPlatform& p() const { return f.platform; }
    std::string row(int r) const { return rowUtf8(f.platform, r); }
    // The box: rows 3 to 22, columns 4 to 77.
    std::vector<std::string> box() const {
        // The strings start at row 3, so index i is screen row i + 3: index 1 is the heading on
        // row 4, indexes 8 to 17 are the list rows 11 to 20, and index 19 is the bottom frame with
        // the scroll mark.
        std::vector<std::string> rows;
        for (int r = 3; r <= 22; ++r) rows.push_back(cellsUtf8(f.platform, r, 4, 77));
        return rows;
    }
    // The name shown on a list row (screen rows 11 to 20), without blanks.
    std::string nameOn(int screenRow) const {
        // Columns 26 to 75 are the 50 cells of the name. On a blank row find_last_not_of gives
        // npos, and npos + 1 wraps round to 0, so the result is the empty string the tests expect
        // for a row without an event.
        std::string name = cellsUtf8(f.platform, screenRow, 26, 75);
        return name.substr(0, name.find_last_not_of(' ') + 1);
    }
    // The screen row that holds the pointer, 0 when none does.
    int pointerRow() const {
        // Looks for character 16, the ► of the pictures, in column 10. The scan takes in rows 10
        // and 21, one row beyond the list at each end, so a pointer that ran off the list is found
        // as well. A second pointer, left behind by a move, fails the test here, whatever row the
        // caller expects.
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

// The strings from here on are UTF-8 and their frame characters take three bytes each, so
// positions in them are bytes and not screen columns. This one has 74 columns, the width of the
// box from column 4 to 77.
const std::string EmptyInside = "║                                                                        ║";
const std::string PrintBar = "                                    F2-Print                                    ";
const std::string ScrollBar = "  Esc                                  Tab                                      ";
const std::string EmptyListBar = "                                     Esc                                        ";
// The hint for Enter takes columns 69 to 78 and Esc columns 3 to 5. The click tests aim at these
// cells and at those just beside them, so a change of this text moves their targets too.
const std::string SelectBar = "  Esc                           (Tab, Up, Down)                     ◄─┘ Select  ";
const std::string Blank80(80, ' ');

// What elevenFutureAndYesterday gives on 06-15-1990: yesterday's event is left out, today's comes
// first, and the eleventh shows only through the scroll mark. The other picture tests copy this
// and replace single rows, so a change here reaches them as well.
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

// The table of the events of a file, as the list builds it when it opens on
// 06-15-1990.
ScheduleTable tableOf(const std::vector<EventRecord>& events, bool allEvents) {
    // The events go through the file and are loaded again, so the index is the one the store
    // builds and not one made by hand. No list is opened and no clock is asked: today is passed in
    // as a key.
    test::FormBench f;
    f.writeEvents(events);
    f.load();
    return buildScheduleTable(f.store.index(), allEvents, dateKeyOf(std::chrono::year{1990} / std::chrono::June / 15));
}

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
        const ScheduleTable table = tableOf(events, row.allEvents);
        ASSERT_EQ(table.size(), row.names.size());
        for (std::size_t i = 0; i < row.names.size(); ++i) {
            const ScheduleRow& listed = table[i];
            EXPECT_EQ(listed.date, row.dates[i]);
            EXPECT_EQ(listed.eventName, fitText(row.names[i], 50));
            EXPECT_EQ(listed.recordNo, row.recordNos[i]);
        }
    }
}

// Row 2 of the index is left empty on purpose. The table ends there, so the filled row 3 is not
// listed: rows in use must follow one another without a gap. All events are asked for, with 0 as
// today, so the date can't be what keeps row 3 out.
TEST(ScheduleTable, StopsAtTheFirstEmptyIndexRow) {
    EventIndex index;
    index.row(1) = {'a', 19900701, 1, std::string_view("First")};
    index.row(3) = {'a', 19900801, 3, std::string_view("Behind an empty row")};
    const ScheduleTable table = buildScheduleTable(index, true, 0);
    ASSERT_EQ(table.size(), 1u);
    EXPECT_EQ(table[0].eventName, fitText("First", 50));
}

// The first two rows have nothing in the index at all; in the third there is an event, but the
// date leaves it out. All three must give an empty table, the state in which the list shows its
// notice.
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
        EXPECT_TRUE(tableOf(row.events, row.allEvents).empty());
    }
}

// Every event is in the table; the window shows the first ten of them, the
// scroll mark when there are more.
TEST(ScheduleTable, TheWindowShowsAtMostTenRows) {
    for (int count : {1, 9, 10, 11, 50}) {
        SCOPED_TRACE(count);
        std::vector<EventRecord> events;
        // Spreads the events over months of 28 days so that each has a real date in ascending
        // order: i = 27 gives 07-28, i = 28 gives 08-01, and the last of 50, i = 49, gives 08-22.
        for (int i = 0; i < count; ++i) events.push_back(event("E", 7 + i / 28, 1 + i % 28, 1990));
        EXPECT_EQ(tableOf(events, false).size(), static_cast<std::size_t>(count));
        ListRun run(events, false, {});
        // Screen row r holds list row r - 10 while the window is at the top. With 9 events row 19
        // is the last with a name and row 20 must be blank; with 10 the rows are full and there is
        // still no scroll mark.
        for (int r = 11; r <= 20; ++r) EXPECT_EQ(run.nameOn(r), r - 10 <= count ? "E" : "") << "row " << r;
        EXPECT_EQ(cellsUtf8(run.p(), 22, 35, 47), count > 10 ? "[ ↑↓ Scroll ]" : "═════════════");
    }
}

// Today's key as the clock gives the date, whether or not it is a day; a
// clock that gives no date at all gives 0, so that nothing is left out.
TEST(ScheduleTable, TodayFromTheClock) {
    using namespace std::chrono;
    // The key is year * 10000 + month * 100 + day, so comparing keys compares dates: 2026, 12 and
    // 31 give 20261231. A year of three digits gives a shorter number, 9990101, that still sorts
    // before later years. February 31 goes through unchanged because the key does not ask whether
    // the day exists.
    const std::pair<year_month_day, std::int32_t> rows[] = {
        {1990y / June / 15, 19900615}, {2026y / December / 31, 20261231},
        {999y / January / 1, 9990101}, {2026y / February / 31, 20260231},
        {year_month_day{}, 0},
    };
    for (const auto& [date, key] : rows) EXPECT_EQ(dateKeyOf(date), key) << dateText(date);
}

// --- Pictures and colours -------------------------------------------------------

// The colour each cell of rows 1, 25 and of the box must have; the rest of the
// screen is the form as it was.
struct Kind {
    // The character that ListRun hands to the bench as the display kind; the pairs below are the
    // colours expected under it, foreground first and background second.
    char kind;
    ColourPair bars, box, rail;
};
// In kind 4 the box and the rail have the same pair, so there the colours can't show whether the
// rail was drawn or removed; only the characters can. In the other kinds the rail differs from the
// box in its foreground alone or, in kind 3, likewise keeps the background 7.
const Kind Kinds[] = {
    {'1', {0, 7}, {7, 4}, {15, 4}},
    {'2', {0, 7}, {7, 1}, {15, 1}},
    {'3', {0, 7}, {0, 7}, {15, 7}},
    {'4', {7, 0}, {7, 0}, {7, 0}},
};

// Tells which cells select mode paints in the rail's colour: the top piece in columns 7 to 10 of
// row 10, a line and a blank in columns 7 and 8 beside the list, and the bottom piece on row 21.
// The bottom piece is one cell longer, since a blank in column 11 is written with it. The pointer
// is not part of the rail and is handled by the caller.
bool isRailCell(int row, int col) {
    if (row == 10) return col >= 7 && col <= 10;
    if (row >= 11 && row <= 20) return col == 7 || col == 8;
    if (row == 21) return col >= 7 && col <= 11;
    return false;
}

// Goes over all 80 by 25 cells. Outside the box and the two bars a cell must equal the copy taken
// before the list opened, character and colour alike, which shows that the list paints nothing
// beyond its box. Inside, only colours are checked here; the characters are left to the pictures.
// Pass 0 as pointerRow when there is no pointer.
void expectColoursAndFormAround(const ListRun& run, const Kind& k, bool selectMode, int pointerRow) {
    // Five wrong cells end the check, as one wrong colour could otherwise report more than a
    // thousand cells of the box.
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
            // The pointer takes the rail's colour though it stands in column 10, outside the rail
            // on the list rows. In scroll mode neither exists, so the box colour is wanted right
            // through.
            if (selectMode && (isRailCell(row, col) || (row == pointerRow && col == 10))) want = k.rail;
            if (c.fg != want.fg || c.bg != want.bg) {
                ++wrong;
                ADD_FAILURE() << "row " << row << " column " << col << ": " << int{c.fg} << " on " << int{c.bg}
                              << ", expected " << want.fg << " on " << want.bg;
            }
        }
    }
}

// No keys are given, so the run stops at the list's first wait for input and the screen is the
// list as it opens. The cursor that the form shows must be hidden by then.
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

// Tab enters select mode with the pointer on row 11 and Down moves it to row 12, which is index 9
// of the picture. The scroll mark goes from the bottom frame although there are eleven events, and
// row 1 is blank because the list can't be printed from this mode.
TEST(SchedulePicture, SelectModeInEveryDisplayKind) {
    std::vector<std::string> picture = FutureListPicture;
    picture[7] = "║  ╔═══                                                                  ║";
    picture[8] = "║  ║    06-15-1990    Midsummer 5K                                       ║";
    picture[9] = "║  ║  ► 06-30-1990    Lakeside 10K                                       ║";
    // The rail covers columns 7 and 8 of the other list rows.
    for (std::size_t i = 10; i <= 17; ++i) picture[i] = "║  ║ " + picture[i].substr(std::string("║    ").size());
    picture[18] = "║  ╚═══                                                                  ║";
    picture[19] = "╚════════════════════════════════════════════════════════════════════════╝";
    // Checks the row put together above. The cut there is in bytes: "║" and four blanks are 7
    // bytes but 5 columns, and the text put in their place also has 5 columns, so the date stays
    // in its column.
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

// Both keys that leave select mode must bring back the characters of the freshly opened list, with
// the rail and the pointer gone and the scroll mark and both bars back. The colours are checked
// for part of the box only, because one cell does not return to the box colour.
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

// Nine numbered events and yesterday's make exactly ten, so the window is full down to row 20 and
// the bottom frame carries no scroll mark. Yesterday's event is stored last and must come first,
// which a list in file order would get wrong.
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

// An empty list keeps the frame, the participant line and the column headings, and shows a notice
// on screen row 13. The wording depends on the kind of list and not on the file: a past event
// alone still gives "No Events Scheduled". Row 1 is blank as there is nothing to print.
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
        // This has to come before the notice is set, because the notice's row, index 10, is one of
        // the rows blanked here.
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

// The types r, w and c each have a word before the name. For another type, here x, the name moves
// left to where the word would start, and the date keeps its place at the right edge.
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
    // With n events and n over 10 the window can start no lower than event n - 9, so that the last
    // event stands on row 20: event 3 for 12 events, event 41 for 50. Further Downs are ignored
    // and not saved up, as the row with two Downs and three Ups shows at the other end. With ten
    // events or fewer the window does not move at all.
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

// An empty picked alone would also fit a list still waiting, so returned is checked with it.
TEST(ScheduleScroll, EscLeavesTheListWithNothingPicked) {
    ListRun run(numberedEvents(12), false, {Down, Esc});
    EXPECT_TRUE(run.returned);
    EXPECT_EQ(run.picked, std::nullopt);
    EXPECT_EQ(run.f.platform.keysLeft(), 0u);
}

// F2 prints every row of the list; after the print help the form and the
// list behind the dialog are as they were, with the window where it was.
TEST(ScheduleScroll, F2PrintsTheListAndItsHelpPaintsTheWindowAgain) {
    // Three Downs put the window on events 04 to 13, so that a report made from the window alone
    // would lack events at both ends. Enter accepts the print options as they stand.
    ListRun printed(numberedEvents(14), false, {Down, Down, Down, F2, Enter});
    ASSERT_EQ(printed.p().printJobs().size(), 1u);
    // One page; its last event line is the list's last row, out of the window.
    const std::vector<std::string>& job = printed.p().printJobs().front();
    ASSERT_EQ(job.size(), 66u);
    EXPECT_EQ(job.at(6 + 12).substr(13, 22), "07-01-1990    Event 01");
    EXPECT_EQ(job.at(6 + 12 + 13).substr(13, 22), "07-14-1990    Event 14");
    EXPECT_EQ(job.at(6 + 12 + 14), "");
    // The list as it was, but for the notice on the box's row under its
    // title that the job was sent.
    std::vector<std::string> unprinted = ListRun(numberedEvents(14), false, {Down, Down, Down}).box();
    unprinted[3] = "║                                 Sent to the printer                    ║";
    EXPECT_EQ(printed.box(), unprinted) << "the list is not painted again after the report";

    ListRun help(numberedEvents(14), false, {Down, Down, Down, F2, F1, Esc});
    EXPECT_FALSE(help.returned);
    // The dialog covers columns 12 to 56 of rows 5 to 14; the window is on
    // events 04 to 13.
    EXPECT_EQ(cellsUtf8(help.p(), 4, 4, 11), "║       ");
    // Row 11 holds event 04, so row 15, the first below the dialog, holds event 08. Had the window
    // been reset to the top by the help, event 05 would stand there.
    const char* const belowTheDialog[] = {"Event 08", "Event 09", "Event 10", "Event 11", "Event 12", "Event 13"};
    for (int r = 15; r <= 20; ++r) EXPECT_EQ(help.nameOn(r), belowTheDialog[r - 15]) << "row " << r;
    EXPECT_EQ(cellsUtf8(help.p(), 22, 35, 47), "[ ↑↓ Scroll ]");
    EXPECT_EQ(cellsUtf8(help.p(), 8, 12, 54), "║     TOP PAGE MARGIN  6    LINES         ║");
}

// The screen after five keys is compared cell by cell with that of a list just opened, so a key
// that changed even one colour would show.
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
        EXPECT_TRUE(run.p().printJobs().empty()) << "F2 started the report";

        // Tab must do nothing here. If it entered select mode, the one Esc after it would only
        // lead back to scroll mode and the list would not return.
        ListRun leave({}, allEvents, {Tab, Esc});
        EXPECT_TRUE(leave.returned);
        EXPECT_EQ(leave.picked, std::nullopt);
    }
}

// PgDn and PgUp move the window by the rows it shows, Home and End to the
// list's first and last rows, a notch of the wheel three rows: never past
// the ends that Down and Up stop at.
TEST(ScheduleScroll, PageKeysAndTheWheelMoveTheWindowWithinTheList) {
    using namespace test::mouse;
    // With 25 events the window may start at events 1 to 16. PgDn takes it from 1 to 11, and the
    // second time to 16 instead of 21; PgUp from there gives 6. Two notches down go from 1 over 4
    // to 7. A step that is too long is cut at the end and not refused: Down and one notch up go
    // from 2 to 1.
    const struct {
        const char* what;
        int events;
        std::vector<InputEvent> inputs;
        const char* first;  // the name on row 11
        const char* last;   // the name on row 20 (empty: nothing there)
    } rows[] = {
        {"PgDn: the next ten", 25, {PageDown}, "Event 11", "Event 20"},
        {"PgDn twice: the last on row 20", 25, {PageDown, PageDown}, "Event 16", "Event 25"},
        {"PgDn at the end", 25, {PageDown, PageDown, PageDown}, "Event 16", "Event 25"},
        {"PgDn with 12 events", 12, {PageDown}, "Event 03", "Event 12"},
        {"PgUp from the end", 25, {End, PageUp}, "Event 06", "Event 15"},
        {"PgUp near the top", 25, {Down, Down, PageUp}, "Event 01", "Event 10"},
        {"PgUp at the top", 25, {PageUp}, "Event 01", "Event 10"},
        {"End", 50, {End}, "Event 41", "Event 50"},
        {"Home after End", 50, {End, Home}, "Event 01", "Event 10"},
        {"3 events: PgDn and End do nothing", 3, {PageDown, End}, "Event 01", ""},
        {"the wheel down: three rows a notch", 25, {wheelDown(15, 30), wheelDown(15, 30)}, "Event 07", "Event 16"},
        {"the wheel up", 25, {PageDown, wheelUp(15, 30)}, "Event 08", "Event 17"},
        {"the wheel up near the top", 25, {Down, wheelUp(15, 30)}, "Event 01", "Event 10"},
        {"the wheel down at the end", 25, {End, wheelDown(15, 30)}, "Event 16", "Event 25"},
        {"the wheel over the bars", 25, {wheelDown(1, 1)}, "Event 04", "Event 13"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        ListRun run(numberedEvents(row.events), false, ListRun::Inputs{row.inputs});
        EXPECT_FALSE(run.returned);
        EXPECT_EQ(run.nameOn(11), row.first);
        EXPECT_EQ(run.nameOn(20), row.last);
        EXPECT_EQ(run.pointerRow(), 0);
        EXPECT_EQ(run.row(25), row.events > 0 ? ScrollBar : EmptyListBar);
    }
}

// A click on a row in view points at it in select mode, entered as Tab
// enters it; a double click picks it, as Enter does.
TEST(ScheduleScroll, AClickOnARowPointsAtItInSelectModeAndADoubleClickPicksIt) {
    using namespace test::mouse;
    // While the window is at the top, row r is event r - 10 and also record r - 10, so row 13
    // picks 3. After two Downs row 11 holds event 03, so the pick must add the window's position
    // to the row clicked. A row takes clicks from column 5 to 76; columns 4 and 77 are the frame.
    const struct {
        const char* what;
        std::vector<InputEvent> inputs;
        int pointerRow;  // 0: scroll mode
        std::optional<std::int16_t> picked;
    } rows[] = {
        {"a click on the third row", {click(13, 30), release(13, 30)}, 13, std::nullopt},
        {"then Enter picks it", {click(13, 30), release(13, 30), Enter}, 0, 3},
        {"a click on the first row in view, the window moved", {Down, Down, click(11, 30)}, 11, std::nullopt},
        {"the row's first and last cells in the box", {click(14, 5)}, 14, std::nullopt},
        {"the row's last cell in the box", {click(14, 76)}, 14, std::nullopt},
        {"a double click picks at once", {click(14, 30), release(14, 30), secondClick(14, 30)}, 0, 4},
        {"a double click, the window moved", {Down, Down, click(11, 30), release(11, 30), secondClick(11, 30)}, 0, 3},
        {"the frame beside a row: nothing", {click(14, 4), click(14, 77)}, 0, std::nullopt},
        {"the heading and the rows above the list: nothing", {click(9, 30), click(10, 30)}, 0, std::nullopt},
        {"the right button and Shift+click: nothing",
         {pressOf(MouseButton::Right, 14, 30), pressOf(MouseButton::Left, 14, 30, true)}, 0, std::nullopt},
        {"in select mode a click moves the pointer", {Tab, click(17, 30)}, 17, std::nullopt},
        {"in select mode a double click picks", {Tab, Down, click(17, 30), secondClick(17, 30)}, 0, 7},
        {"in select mode a click off the rows: nothing", {Tab, Down, click(22, 30), click(5, 30)}, 12, std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        ListRun run(numberedEvents(12), false, ListRun::Inputs{row.inputs});
        EXPECT_EQ(run.returned, row.picked.has_value());
        EXPECT_EQ(run.picked, row.picked);
        EXPECT_EQ(run.f.platform.keysLeft(), 0u);
        // After a pick the list has returned, so the pointer and the key bar are compared only for
        // lists still waiting; the 0 given as pointerRow in the rows with a pick is not looked at.
        if (row.picked) continue;
        EXPECT_EQ(run.pointerRow(), row.pointerRow);
        EXPECT_EQ(run.row(25), row.pointerRow == 0 ? ScrollBar : SelectBar);
    }

    // With fewer events than rows: the rows below the last are no rows.
    ListRun three(numberedEvents(3), false, ListRun::Inputs{{click(14, 30), click(20, 30)}});
    // Three events fill rows 11 to 13, so both clicks fall on blank rows and the list must stay in
    // scroll mode instead of pointing at an event that isn't there.
    EXPECT_EQ(three.pointerRow(), 0);
    ListRun empty({}, false, ListRun::Inputs{{click(11, 30), secondClick(11, 30)}});
    EXPECT_FALSE(empty.returned);
    EXPECT_EQ(empty.row(25), EmptyListBar);
}

// A hint answers from its first to its last cell and not beside them. F2-Print takes columns 37 to
// 44 of row 1, so 37 opens the print options while 36 and 45 do nothing, and the Enter after those
// has nothing to confirm in scroll mode.
TEST(ScheduleScroll, AClickOnAHintOfTheBarsIsItsKey) {
    using namespace test::mouse;
    // F2-Print on row 1: the print options, then Enter prints.
    ListRun printed(numberedEvents(12), false, ListRun::Inputs{{click(1, 37), Enter}});
    EXPECT_EQ(printed.p().printJobs().size(), 1u);
    ListRun beside(numberedEvents(12), false, ListRun::Inputs{{click(1, 36), click(1, 45), Enter}});
    EXPECT_TRUE(beside.p().printJobs().empty());
    // Esc and Tab on row 25.
    ListRun esc(numberedEvents(12), false, ListRun::Inputs{{click(25, 3)}});
    EXPECT_TRUE(esc.returned);
    EXPECT_EQ(esc.picked, std::nullopt);
    ListRun tab(numberedEvents(12), false, ListRun::Inputs{{click(25, 42)}});
    EXPECT_EQ(tab.pointerRow(), 11);
    EXPECT_EQ(tab.row(25), SelectBar);
    // In select mode: Esc goes back to scroll mode, the Enter key's hint
    // picks.
    ListRun back(numberedEvents(12), false, ListRun::Inputs{{Tab, Down, click(25, 5)}});
    EXPECT_FALSE(back.returned);
    EXPECT_EQ(back.pointerRow(), 0);
    EXPECT_EQ(back.row(25), ScrollBar);
    ListRun pick(numberedEvents(12), false, ListRun::Inputs{{Tab, Down, click(25, 69)}});
    EXPECT_EQ(pick.picked, 2);
    ListRun pickEnd(numberedEvents(12), false, ListRun::Inputs{{Tab, Down, click(25, 78)}});
    EXPECT_EQ(pickEnd.picked, 2);
    // Columns 2 and 6 lie on either side of Esc, 68 and 79 on either side of the Enter hint, and
    // row 1 is blank in select mode. The pointer staying on row 12 shows that none of the five
    // clicks changed the mode or moved it.
    ListRun selectBeside(numberedEvents(12), false,
                         ListRun::Inputs{{Tab, Down, click(25, 2), click(25, 6), click(25, 68), click(25, 79), click(1, 40)}});
    EXPECT_FALSE(selectBeside.returned);
    EXPECT_EQ(selectBeside.pointerRow(), 12);
    // An empty list: only its Esc; the blank row 1 prints nothing.
    ListRun empty({}, false, ListRun::Inputs{{click(1, 37), click(25, 3), click(25, 42), click(25, 38)}});
    EXPECT_TRUE(empty.returned);
    EXPECT_TRUE(empty.p().printJobs().empty());
}

// --- Select mode ----------------------------------------------------------------

// The window stays in select mode: PgUp and Home point at the first row in
// view, PgDn and End at the last; the wheel moves the pointer three rows a
// notch without wrapping round.
TEST(ScheduleSelect, PageKeysAndTheWheelMoveThePointerOverTheRowsInView) {
    using namespace test::mouse;
    // Here the keys and the wheel move the pointer, within rows 11 to 20 or to the last event if
    // there are fewer. Three notches take it from 11 over 14 and 17 to 20 and the fourth leaves it
    // there, unlike Down, which would wrap round to row 11.
    const struct {
        const char* what;
        int events;
        std::vector<InputEvent> inputs;  // after Tab
        int pointerRow;
    } rows[] = {
        {"PgDn: the last row in view", 12, {PageDown}, 20},
        {"End", 12, {End}, 20},
        {"PgUp", 12, {Down, Down, PageUp}, 11},
        {"Home after End", 12, {End, Home}, 11},
        {"3 events: End", 3, {End}, 13},
        {"the wheel down", 12, {wheelDown(15, 30)}, 14},
        {"the wheel down to the last row, no further", 12, {wheelDown(15, 30), wheelDown(15, 30), wheelDown(15, 30), wheelDown(15, 30)}, 20},
        {"the wheel up on the first row", 12, {wheelUp(15, 30)}, 11},
        {"the wheel up", 12, {End, wheelUp(15, 30)}, 17},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // Tab goes in front of each script, so the table rows hold only what happens once select
        // mode is on and the pointer stands on row 11.
        ListRun::Inputs script{{Tab}};
        script.inputs.insert(script.inputs.end(), row.inputs.begin(), row.inputs.end());
        ListRun run(numberedEvents(row.events), false, script);
        EXPECT_FALSE(run.returned);
        EXPECT_EQ(run.pointerRow(), row.pointerRow);
        EXPECT_EQ(run.nameOn(11), "Event 01");
    }
}

// The pointer wraps at the last event in view and not at the end of the whole list: with 12 events
// the tenth Down goes from row 20 back to row 11, and events 11 and 12 can't be reached without
// leaving select mode to scroll. With three events the round is rows 11 to 13.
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
        // Each move must also clear the cell the pointer came from, so column 10 has to be blank
        // on the other rows.
        for (int r = 11; r <= 20; ++r) {
            if (r != row.pointerRow) {
                EXPECT_EQ(run.p().charAt(r, 10), ' ') << "row " << r;
            }
        }
    }
}

// Down and then Up after the return show where the window really is, beyond what the screen says:
// it stands at its end, so Down is ignored and Up gives event 02. Leaving the list altogether from
// select mode takes two steps, the first back to scroll mode and then Esc.
TEST(ScheduleSelect, EscOrTabGoBackToScrollModeWithTheWindowUnchanged) {
    for (Key leave : {Esc, Tab}) {
        SCOPED_TRACE(leave == Esc ? "Esc" : "Tab");
        // Window on events 03-12; back in scroll mode Down does nothing and
        // Up moves the window.
        ListRun back(numberedEvents(12), false, {Down, Down, Tab, Down, leave});
        EXPECT_FALSE(back.returned);
        EXPECT_EQ(back.nameOn(11), "Event 03");
        EXPECT_EQ(back.nameOn(20), "Event 12");
        ListRun up(numberedEvents(12), false, {Down, Down, Tab, Down, leave, Down, Up});
        EXPECT_EQ(up.nameOn(11), "Event 02");
        EXPECT_EQ(up.pointerRow(), 0);

        ListRun out(numberedEvents(12), false, {Tab, leave, Esc});
        EXPECT_TRUE(out.returned);
        EXPECT_EQ(out.picked, std::nullopt);
    }
}

TEST(ScheduleSelect, EnterPicksThePointedEvent) {
    // Window on events 03-12, pointer on the second row in view: Event 04,
    // record 4.
    ListRun run(numberedEvents(12), false, {Down, Down, Tab, Down, Enter});
    // An assertion that ends the test, since picked means nothing while the list still waits.
    ASSERT_TRUE(run.returned);
    EXPECT_EQ(run.picked, 4);
    EXPECT_EQ(run.f.platform.keysLeft(), 0u);
}

// Position in the list and record number run in opposite directions here, so a list that returned
// the row would give 1 for the first event instead of 3. Up on the first row wraps to the last,
// which holds record 1.
TEST(ScheduleSelect, ThePickIsTheRecordNumberOfTheListedEvent) {
    // Records 1-3 are in reverse date order: the second listed event is
    // record 2, the first listed is record 3, the last record 1.
    const std::vector<EventRecord> events = {event("Late", 9, 1, 1990), event("Middle", 8, 1, 1990),
                                             event("Early", 7, 1, 1990)};
    ListRun second(events, false, {Tab, Down, Enter});
    EXPECT_EQ(second.picked, 2);
    ListRun first(events, false, {Tab, Enter});
    EXPECT_EQ(first.picked, 3);
    ListRun last(events, false, {Tab, Up, Enter});
    EXPECT_EQ(last.picked, 1);

    // The future list leaves out the past event of record 1: its first row
    // is record 2.
    const std::vector<EventRecord> withPast = {event("Past", 6, 1, 1990), event("Future", 7, 1, 1990)};
    // The first list row is the second row of the index, because the past event comes before it
    // there. Returning the position in the list would give 1, the record of the event that was
    // left out.
    ListRun future(withPast, false, {Tab, Enter});
    EXPECT_EQ(future.picked, 2);
}

}  // namespace
}  // namespace se
