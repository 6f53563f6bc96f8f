// The results box on the virtual platform: its picture with results and
// without, the pointer's start and its moves with scrolling, the prediction
// lines, Enter, Esc and F1, the keys it ignores, and its colours in every
// display kind.
#include "results/results_box.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "results_test_support.h"
#include "test_support.h"

namespace se {
namespace {

using namespace test::keys;
using test::cellsUtf8;
using test::pastResult;
using test::rowUtf8;

using Screen = std::vector<std::string>;  // rows 1 to 25 as UTF-8

// Element 0 holds screen row 1, so a reader of a Screen takes row n at index n - 1, as asciiRow
// does.
Screen screenOf(const Terminal& terminal) {
    Screen rows;
    for (int row = 1; row <= ScreenRows; ++row) rows.push_back(rowUtf8(terminal, row));
    return rows;
}

// Keeps the whole screen each time the box waits for a key.
class WatchingPlatform : public VirtualPlatform {
public:
    using VirtualPlatform::VirtualPlatform;
    // The picture is taken before the key is handed over, so screens[n] shows the box after n keys
    // have been handled and screens[0] shows it before the first. A script of n keys that ends by
    // closing the box leaves n screens. The picture after the last key is not among them; the
    // tests read that from the platform itself.
    Key waitKey() override {
        screens.push_back(screenOf(*this));
        return VirtualPlatform::waitKey();
    }
    // Grows by one picture for each waitKey call, including those made while the help is up.
    std::vector<Screen> screens;
};

// The box over a screen of "x" in green on cyan, with the keys given.
struct Box {
    // Declared before platform because platform is built from its path. Members are destroyed in
    // reverse order, so the folder also outlives the platform.
    test::TempDir dir;
    WatchingPlatform platform{dir.path()};
    // Stays false when the script runs out while the box is still waiting; goalTime is then empty
    // too. An empty goalTime with returned true means that the box was left without taking a time.
    bool returned = false;
    std::optional<GoalTime> goalTime;

    // The whole script is queued before the box opens, since showResults does not come back until
    // a key closes it or the keys run out.
    Box(const ResultsInput& input, const std::vector<Key>& keys, char displayKind = '1') {
        for (const Key& key : keys) platform.pushKey(key);
        run(input, displayKind);
    }
    // With keys and mouse events.
    struct Inputs {
        // Explicit, so that a caller has to write Box::Inputs and a plain list of keys goes to the
        // other constructor.
        explicit Inputs(std::vector<InputEvent> events) : inputs(std::move(events)) {}
        std::vector<InputEvent> inputs;
    };
    // Mouse scripts run on display kind '1'; only the constructor with keys lets a test choose the
    // kind.
    Box(const ResultsInput& input, const Inputs& script) {
        for (const InputEvent& event : script.inputs) platform.pushInputs({event});
        run(input, '1');
    }

    // Paints the background, opens the box and records how it ended. KeysExhausted is caught here
    // because a script may end on purpose with the box still open, as in the test that clicks
    // beside the hints. Any other exception goes on to the test.
    void run(const ResultsInput& input, char displayKind) {
        fill('x');
        try {
            // What the box stands over is the screen of the fill, painted
            // again as its owner would.
            goalTime = showResults(platform, buildColourScheme(displayKindOf(displayKind)), input,
                                   [](Terminal& t) { paintFill(t, 'x'); });
            // Reached only when showResults comes back by itself, so it tells a closed box from a
            // script that ran out.
            returned = true;
        } catch (const KeysExhausted&) {
        }
    }

    // Whether the screen help was shown while the box waited.
    bool helpShown() const {
        // The help has gone again by the time the box returns, so its text has to be looked for in
        // the pictures kept at each wait and not on the final screen.
        for (const Screen& screen : platform.screens)
            for (const std::string& row : screen)
                if (row.find("A Special Event is normally an organised") != std::string::npos) return true;
        return false;
    }

    // Sets green on cyan, the pair {2, 3} that ColoursByDisplayKind expects in every cell the box
    // leaves alone. Static, so that the repaint callback can use it on whatever Terminal it is
    // given. The string has one character for each cell of the screen, starting at the top left.
    static void paintFill(Terminal& t, char c) {
        t.setColour(2, 3);
        t.placeCursor(1, 1);
        t.printText(std::string(ScreenRows * ScreenCols, c));
    }
    void fill(char c) {
        paintFill(platform, c);
        // Shown on purpose before the box opens: the tests that find the cursor hidden afterwards
        // then prove that the box hid it.
        platform.showCursor();
    }
};

// A runner counting in kilometres, with six results, a future event with a
// time and a past one without; the form holds a half marathon, 21.1 km.
ResultsInput sampleInput() {
    // Of the eight events, 5 is in the future and 6 has a time of zero, so six are listed. They
    // are out of date order here, so the tests also prove the sorting. Events 2 and 8 share
    // 05-06-1990, and the later one in this list is shown first. Event 4 has a name too long for
    // its column, and only 2 and 3 carry a percent of goal.
    ResultsInput in;
    in.events = {
        pastResult(1, "Spring 5K", 4, 1, 1990, 5, 'K', {0, 25, 0}, 5.0f),
        pastResult(2, "Lakeside 10K", 5, 6, 1990, 10, 'K', {0, 50, 0}, 5.0f, 100.0f),
        pastResult(3, "Harbour 10K", 3, 11, 1990, 10, 'K', {0, 52, 30}, 5.25f, 95.238f),
        pastResult(4, "City Marathon of the Lakes and the Rivers Region", 10, 15, 1989, 42.2f, 'K', {4, 5, 10}, 5.81f),
        pastResult(5, "Independence Day Run", 7, 4, 1990, 10, 'K', {0, 45, 0}, 4.5f),
        pastResult(6, "Hill Walk", 6, 1, 1990, 8, 'K', {0, 0, 0}),
        pastResult(7, "Ten Mile Classic", 6, 15, 1990, 10, 'M', {1, 25, 0}, 5.28f),
        pastResult(8, "Lakeside 5K", 5, 6, 1990, 5, 'K', {0, 24, 10}, 4.83f),
    };
    in.todayKey = test::ResultsToday;
    in.counting = participantCountingOf('r', 'k');
    in.formDistance = 21.1f;
    in.formDistanceUnit = 'K';
    return in;
}

// Replaces every occurrence, working on its own copy of the text. from must not be empty, because
// an empty string is found at every position and the loop would not end when to has any text.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    // The search goes on behind the inserted text, so a to that contains from is not replaced
    // again.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// On display kind "3"; the other kinds have blanks for the shade.
Screen withShadeFor(char displayKind, Screen screen) {
    // The shade takes three bytes in UTF-8 and the blank one, so the row gets shorter in bytes but
    // keeps its 80 cells.
    if (displayKind != '3')
        for (std::string& row : screen) row = replaced(row, "▒", " ");
    return screen;
}

// The expected picture also fixes the finer rules. Best marks the fastest time at each distance:
// 0:24:10 over 5 km has it and 0:25:00 does not. Paces are rounded to one decimal, so 5.25 shows
// as 5.3, and a result without a percent of goal leaves that column blank. A name that does not
// fit ends in "~".
TEST(ResultsBox, ShowsTheResultsNewestFirstWithTheBestsAndThePrediction) {
    const Screen monochrome = {
        " F1-Help                                                                        ",
        "╔═════════════════════════════════ Results ══════════════════════════════════╗xx",
        "║   Date       Event                    Distance      Time    Per Kmtr %Goal ║▒▒",
        "╟────────────────────────────────────────────────────────────────────────────╢▒▒",
        "║ ► 06-15-1990 Ten Mile Classic          10.0 mi   1:25:00 Best    5.3       ║▒▒",
        "║   05-06-1990 Lakeside 5K                5.0 km   0:24:10 Best    4.8       ║▒▒",
        "║   05-06-1990 Lakeside 10K              10.0 km   0:50:00 Best    5.0 100.0 ║▒▒",
        "║   04-01-1990 Spring 5K                  5.0 km   0:25:00         5.0       ║▒▒",
        "║   03-11-1990 Harbour 10K               10.0 km   0:52:30         5.3  95.2 ║▒▒",
        "║   10-15-1989 City Marathon of the ~    42.2 km   4:05:10 Best    5.8       ║▒▒",
        "║                                                                            ║▒▒",
        "║                                                                            ║▒▒",
        "║                                                                            ║▒▒",
        "║                                                                            ║▒▒",
        "║                                                                            ║▒▒",
        "║                                                                            ║▒▒",
        "║                                                                            ║▒▒",
        "║                                                                            ║▒▒",
        "║                                                                            ║▒▒",
        "╟────────────────────────────────────────────────────────────────────────────╢▒▒",
        "║ Predicted time for 21.1 km: 1:53:16                                        ║▒▒",
        "║ from 10.0 mi in 1:25:00 on 06-15-1990, Ten Mile Classic                    ║▒▒",
        "╚════════════════════════════════════════════════════════════════════════════╝▒▒",
        "xx▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒",
        "  Esc                           (Up, Down)                   ◄─┘ Set Goal Time  ",
    };
    // All four kinds are held against the one picture, so the text may differ between them only in
    // the shade; the colours have their own test.
    for (char kind : {'1', '2', '3', '4'}) {
        SCOPED_TRACE(std::string("display kind ") + kind);
        Box box(sampleInput(), {Esc}, kind);
        EXPECT_TRUE(box.returned);
        // Compared after the box has returned: it leaves its picture standing, and clearing it is
        // up to the caller.
        EXPECT_EQ(screenOf(box.platform), withShadeFor(kind, monochrome));
        EXPECT_FALSE(box.platform.screen().cursorVisible());
    }
}

TEST(ResultsBox, WithoutResultsANoticeAndEnterDoesNothing) {
    // Only the list of events changes. The form still has its 21.1 km, so the two empty prediction
    // lines come from the lack of results and not from a missing distance.
    ResultsInput input = sampleInput();
    input.events = {pastResult(5, "Independence Day Run", 7, 4, 1990, 10, 'K', {0, 45, 0})};
    // Display kind '3' lets the picture be compared with its shade as written, without
    // withShadeFor.
    Box box(input, {Enter, Down, Up, Esc}, '3');
    const Screen expected = {
        " F1-Help                                                                        ",
        "╔═════════════════════════════════ Results ══════════════════════════════════╗xx",
        "║   Date       Event                    Distance      Time    Per Kmtr %Goal ║▒▒",
        "╟────────────────────────────────────────────────────────────────────────────╢▒▒",
        "║                                                                            ║▒▒",
        "║                                                                            ║▒▒",
        "║                                                                            ║▒▒",
        "║                                                                            ║▒▒",
        "║                                                                            ║▒▒",
        "║                                                                            ║▒▒",
        "║      No results yet: past events with an actual time are listed here.      ║▒▒",
        "║                                                                            ║▒▒",
        "║                                                                            ║▒▒",
        "║                                                                            ║▒▒",
        "║                                                                            ║▒▒",
        "║                                                                            ║▒▒",
        "║                                                                            ║▒▒",
        "║                                                                            ║▒▒",
        "║                                                                            ║▒▒",
        "╟────────────────────────────────────────────────────────────────────────────╢▒▒",
        "║                                                                            ║▒▒",
        "║                                                                            ║▒▒",
        "╚════════════════════════════════════════════════════════════════════════════╝▒▒",
        "xx▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒",
        "  Esc                           (Up, Down)                                      ",
    };
    EXPECT_TRUE(box.returned);
    EXPECT_EQ(box.goalTime, std::nullopt);
    // One picture for each of the four keys: Enter, Down and Up neither closed the box nor changed
    // a cell, and Esc was the key that closed it. Were Enter to close the box, there would be only
    // one.
    ASSERT_EQ(box.platform.screens.size(), 4u);
    for (const Screen& screen : box.platform.screens) EXPECT_EQ(screen, expected);
}

// The pace column is headed as the form heads its pace fields.
TEST(ResultsBox, TheHeadingNamesTheParticipantsPaceUnit) {
    struct Row {
        char type;
        char preferredUnit;
        std::string heading;
    };
    // A cycler's pace is a speed, so the heading is "Per Hour" with either unit; only runners and
    // walkers see their unit named.
    const Row rows[] = {
        {'r', 'm', "║   Date       Event                    Distance      Time    Per Mile %Goal ║"},
        {'w', 'k', "║   Date       Event                    Distance      Time    Per Kmtr %Goal ║"},
        {'c', 'm', "║   Date       Event                    Distance      Time    Per Hour %Goal ║"},
        {'c', 'k', "║   Date       Event                    Distance      Time    Per Hour %Goal ║"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string("type ") + row.type + ", unit " + row.preferredUnit);
        ResultsInput input = sampleInput();
        input.counting = participantCountingOf(row.type, row.preferredUnit);
        Box box(input, {Esc});
        EXPECT_EQ(cellsUtf8(box.platform, 3, 1, 78), row.heading);
    }
}

// --- The pointer and the window --------------------------------------------

// Result 01 to Result 20, one a day from 1 May 1990, so Result 20 is the
// newest; all 5 km except Result 01, a 42.2 km.
ResultsInput twentyResults() {
    // Keeps the day, the counting and the 21.1 km of the form from sampleInput; tests that need
    // another distance set it themselves.
    ResultsInput in = sampleInput();
    in.events.clear();
    for (int i = 1; i <= 20; ++i) {
        // The leading zero makes every name nine characters long, just what nameOn cuts out, so
        // that "Result 01" and "Result 10" cannot be confused.
        const std::string name = std::string("Result ") + (i < 10 ? "0" : "") + std::to_string(i);
        const float distance = i == 1 ? 42.2f : 5.0f;
        // Result i is run on day i of May in 20 + i minutes. No two times are equal, so among the
        // 5 km results a predicted time tells which one it came from.
        in.events.push_back(pastResult(static_cast<std::int16_t>(i), name, 5, i, 1990, distance, 'K', {0, 20 + i, 0}));
    }
    return in;
}

// Where the window and the pointer stand on a screen: the name on the
// window's first row, and the pointed name with its screen row.
struct Window {
    std::string topName;
    std::string pointedName;
    // Stays 0 when no row carries the pointer, a row that no expected Window has.
    int pointedRow = 0;
    // Lets EXPECT_EQ compare whole windows; the operator below makes a failure readable.
    bool operator==(const Window&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Window& w) {
    return out << "top " << w.topName << ", pointer on " << w.pointedName << " at row " << w.pointedRow;
}

// A screen row with one byte a cell: the frame's side and the pointer as
// ASCII.
std::string asciiRow(const Screen& screen, int row) {
    // The frame's side and the pointer take three bytes each in UTF-8. With one byte each, a
    // position in the string is the screen column less one, and substr can cut by cells.
    return replaced(replaced(screen[static_cast<std::size_t>(row - 1)], "║", "|"), "►", ">");
}

// The first nine cells of the name.
std::string nameOn(const Screen& screen, int row) { return asciiRow(screen, row).substr(15, 9); }

// Reads the box's fifteen result rows, 5 to 19. Names are cut to nine cells, so the two Lakeside
// results of sampleInput look alike here and only pointedRow tells them apart.
Window windowOf(const Screen& screen) {
    Window w;
    w.topName = nameOn(screen, 5);
    for (int row = 5; row <= 19; ++row) {
        // Frame, blank, pointer: the first three cells of the row pointed at.
        if (asciiRow(screen, row).substr(0, 3) == "| >") {
            w.pointedName = nameOn(screen, row);
            w.pointedRow = row;
        }
    }
    return w;
}

// The window holds 15 of the 20 results. Fourteen Downs take the pointer from Result 20 on row 5
// to Result 06 on row 19 without scrolling; the next one keeps it on row 19 and moves the top to
// Result 19. Going back up, the window stands still until the pointer reaches row 5. Downs past
// Result 01 and Ups past Result 20 do nothing.
TEST(ResultsBox, UpAndDownMoveThePointerAndScrollAtTheWindowsEnds) {
    struct Step {
        Key key;
        int times;
        Window after;
    };
    const Step steps[] = {
        {Up, 1, {"Result 20", "Result 20", 5}},
        {Down, 14, {"Result 20", "Result 06", 19}},
        {Down, 1, {"Result 19", "Result 05", 19}},
        {Down, 4, {"Result 15", "Result 01", 19}},
        {Down, 3, {"Result 15", "Result 01", 19}},
        {Up, 14, {"Result 15", "Result 15", 5}},
        {Up, 1, {"Result 16", "Result 16", 5}},
        {Up, 4, {"Result 20", "Result 20", 5}},
        {Up, 2, {"Result 20", "Result 20", 5}},
    };
    ResultsInput input = twentyResults();
    input.formDistance = 0;  // no target: the pointer starts on the newest
    std::vector<Key> script;
    // Each step is written out as that many single keys, so the box sees one key at a time and a
    // picture is kept after each.
    for (const Step& step : steps) script.insert(script.end(), static_cast<std::size_t>(step.times), step.key);
    script.push_back(Esc);
    Box box(input, script);
    const std::vector<Screen>& screens = box.platform.screens;
    // ASSERT, because the loop below indexes screens up to the 44 keys before Esc.
    ASSERT_EQ(screens.size(), script.size());
    EXPECT_EQ(windowOf(screens[0]), (Window{"Result 20", "Result 20", 5}));
    std::size_t pressed = 0;
    for (const Step& step : steps) {
        // A running total over the steps: screens[pressed] is the picture after that many keys.
        pressed += static_cast<std::size_t>(step.times);
        EXPECT_EQ(windowOf(screens[pressed]), step.after) << "after key " << pressed;
    }
    // While rows lie outside the window the bottom border says so.
    EXPECT_EQ(cellsUtf8(box.platform, 23, 30, 48), "═══[ ↑↓ Scroll ]═══");
    // The shadow on row 24 begins in column 3, so these two cells must still show the background
    // after all the scrolling.
    EXPECT_EQ(rowUtf8(box.platform, 24).substr(0, 2), "xx");
}

// Nearest is measured by ratio, not by difference. 10 miles is 16.1 km: 16.1 / 5 is 3.2 and 42.2 /
// 16.1 is 2.6, so the 42.2 km wins although 5 km is fewer kilometres away. For 8 km the ratios are
// 1.6 and 5.3, and 5 km wins. Among the nineteen results of 5 km the newest is taken. A start
// below the window scrolls it just far enough to put the pointer on row 19.
TEST(ResultsBox, ThePointerStartsOnTheResultNearestTheFormsDistance) {
    struct Row {
        const char* what;
        char type;
        float distance;
        char unit;
        Window start;
    };
    const Row rows[] = {
        {"5 km", 'r', 5, 'K', {"Result 20", "Result 20", 5}},
        {"8 km: nearer 5 km than 42.2 km", 'r', 8, 'K', {"Result 20", "Result 20", 5}},
        {"a marathon: the 42.2 km, the oldest, on the window's last row", 'r', 42.2f, 'K',
         {"Result 15", "Result 01", 19}},
        {"10 miles (16.1 km): nearer 42.2 km by ratio", 'w', 10, 'M', {"Result 15", "Result 01", 19}},
        {"no distance: the newest", 'r', 0, 'K', {"Result 20", "Result 20", 5}},
        {"a cycler: the newest", 'c', 42.2f, 'K', {"Result 20", "Result 20", 5}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ResultsInput input = twentyResults();
        // Only the kind is taken over; the rest of counting stays as sampleInput made it for
        // kilometres.
        input.counting.kind = participantCountingOf(row.type, 'm').kind;
        input.formDistance = row.distance;
        input.formDistanceUnit = row.unit;
        Box box(input, {Esc});
        ASSERT_EQ(box.platform.screens.size(), 1u);
        EXPECT_EQ(windowOf(box.platform.screens[0]), row.start);
    }
}

// --- The prediction lines and the keys ----------------------------------------

TEST(ResultsBox, ThePredictionFollowsThePointerAndSaysWhyWhenThereIsNone) {
    struct Row {
        const char* what;
        char type;
        float distance;
        char unit;
        std::vector<Key> keys;  // before Esc
        std::string line21;
        std::string line22;
        std::string bar25;
    };
    // Row 25 offers Enter only while Enter would do something; without a usable prediction those
    // cells are blank, as in plainBar.
    const std::string enterBar = "  Esc                           (Up, Down)                   ◄─┘ Set Goal Time  ";
    const std::string plainBar = "  Esc                           (Up, Down)                                      ";
    const Row rows[] = {
        {"from the second result", 'r', 21.1f, 'K', {Down},
         "║ Predicted time for 21.1 km: 1:51:11  (rough estimate)                      ║",
         "║ from 5.0 km in 0:24:10 on 05-06-1990, Lakeside 5K                          ║", enterBar},
        {"from the oldest", 'r', 21.1f, 'K', {Down, Down, Down, Down, Down},
         "║ Predicted time for 21.1 km: 1:57:35  (rough estimate)                      ║",
         "║ from 42.2 km in 4:05:10 on 10-15-1989, City Marathon of the Lakes and the~ ║", enterBar},
        {"a cycler", 'c', 21.1f, 'K', {Down},
         "║ No prediction: race times are predicted for runners and walkers.           ║",
         "║                                                                            ║", plainBar},
        {"no distance on the form", 'r', 0, 'K', {},
         "║ No prediction: the event on the form has no distance.                      ║",
         "║ Type its distance and unit on the form, then open the results again (F6).  ║", plainBar},
        {"no unit on the form", 'w', 21.1f, ' ', {},
         "║ No prediction: the event on the form has no distance unit (M or K).        ║",
         "║ Type its distance and unit on the form, then open the results again (F6).  ║", plainBar},
        {"too long for a goal time, and from a result longer than 230 minutes", 'r', 99999, 'K', {},
         "║ Predicted time for 99999 km: 15433:51:11  (rough estimate, over 999:59:59) ║",
         "║ from 42.2 km in 4:05:10 on 10-15-1989, City Marathon of the Lakes and the~ ║", plainBar},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ResultsInput input = sampleInput();
        input.counting.kind = participantCountingOf(row.type, 'm').kind;
        input.formDistance = row.distance;
        input.formDistanceUnit = row.unit;
        std::vector<Key> keys = row.keys;
        keys.push_back(Esc);
        // The script ends in Esc, and the rows read below are what the closed box left on the
        // screen.
        Box box(input, keys);
        EXPECT_EQ(cellsUtf8(box.platform, 21, 1, 78), row.line21);
        EXPECT_EQ(cellsUtf8(box.platform, 22, 1, 78), row.line22);
        EXPECT_EQ(rowUtf8(box.platform, 25), row.bar25);
    }
}

// The expected times fit the power law t2 = t1 * (d2 / d1) ^ 1.06. One down is 5.0 km in 0:24:10,
// or 1450 seconds: 21.1 / 5.0 is 4.22, which to the power 1.06 is 4.601, and 1450 times that is
// 6671 seconds, or 1:51:11. Seven Downs on six results stop at the last, whose 4:05:10 over twice
// the distance gives 1:57:35.
TEST(ResultsBox, EnterGivesThePredictedTimeOfThePointedResult) {
    struct Row {
        const char* what;
        std::vector<Key> keys;
        std::optional<GoalTime> time;
    };
    const Row rows[] = {
        {"where the pointer starts", {Enter}, GoalTime{1, 53, 16}},
        {"one down", {Down, Enter}, GoalTime{1, 51, 11}},
        {"down and back", {Down, Down, Up, Enter}, GoalTime{1, 51, 11}},
        {"Up on the first row", {Up, Enter}, GoalTime{1, 53, 16}},
        {"the last row", {Down, Down, Down, Down, Down, Down, Down, Enter}, GoalTime{1, 57, 35}},
        {"Esc", {Down, Esc}, std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Box box(sampleInput(), row.keys);
        EXPECT_TRUE(box.returned);
        EXPECT_EQ(box.goalTime, row.time);
        // Nothing left over means that the box closed on the script's last key and not on an
        // earlier one.
        EXPECT_EQ(box.platform.keysLeft(), 0u);
        EXPECT_FALSE(box.helpShown());
    }
}

TEST(ResultsBox, EnterWithoutAPredictionIsIgnored) {
    struct Row {
        const char* what;
        char type;
        float distance;
    };
    // The third row does have a prediction, but one over 999:59:59, and Enter must refuse that as
    // well.
    const Row rows[] = {{"a cycler", 'c', 21.1f}, {"no distance", 'r', 0}, {"too long", 'r', 99999}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ResultsInput input = sampleInput();
        input.counting.kind = participantCountingOf(row.type, 'm').kind;
        input.formDistance = row.distance;
        Box box(input, {Enter, Enter, Esc});
        EXPECT_TRUE(box.returned);
        EXPECT_EQ(box.goalTime, std::nullopt);
        // Three pictures for three keys: both Enters were swallowed and the box waited again after
        // each.
        EXPECT_EQ(box.platform.screens.size(), 3u);
    }
}

TEST(ResultsBox, F1ShowsTheHelpThenTheFormAndTheBoxAgainAsItWas) {
    ResultsInput input = twentyResults();
    input.formDistance = 5;  // the pointer starts on the newest
    // The keys are 16 Downs, F1, an Esc that closes only the help, and an Enter for the box. That
    // makes 19 waits: screens[16] is the box before F1, screens[17] the help and screens[18] the
    // box again.
    Box box(input, keys({repeated(Down, 16), {F1, Esc, Enter}}));
    EXPECT_TRUE(box.helpShown());
    const std::vector<Screen>& screens = box.platform.screens;
    ASSERT_EQ(screens.size(), 19u);
    // Before F1 and after the help: the same box, scrolled, over what it
    // stood over.
    EXPECT_EQ(windowOf(screens[16]), (Window{"Result 18", "Result 04", 19}));
    // Guards the next comparison: had F1 done nothing, all three pictures would be alike.
    EXPECT_NE(screens[17], screens[16]) << "the help is over the box";
    EXPECT_EQ(screens[18], screens[16]);
    EXPECT_FALSE(box.platform.screen().cursorVisible());
    // The pointer is where it was: Enter takes its result's time.
    ASSERT_TRUE(box.goalTime.has_value());
    // The time is checked against a box that lists Result 04 alone, events[3] as the list starts
    // with Result 01, so no figure has to be written here. The ASSERT above is needed because two
    // empty times would also compare equal.
    ResultsInput fromResult04 = input;
    fromResult04.events = {input.events[3]};
    Box single(fromResult04, {Enter});
    EXPECT_EQ(box.goalTime, single.goalTime);
}

// PgUp and PgDn move the pointer a window's rows, Home and End to the first
// and the last result, the wheel three rows: each as far as Up and Down one
// row at a time would move it, and the window with it.
TEST(ResultsBox, PageKeysAndTheWheelMoveThePointerAsUpAndDownDo) {
    using namespace test::mouse;
    // PgDn from the first result moves 15 rows: 14 reach the window's last row and one scrolls,
    // which gives Result 05 under a top of Result 19. The wheel moves the pointer and not just the
    // window: two notches down make six rows, from Result 20 on row 5 to Result 14 on row 11, with
    // the window still. After End, one notch up goes from row 19 to row 16.
    const struct {
        const char* what;
        std::vector<InputEvent> inputs;  // before Esc
        Window after;
    } rows[] = {
        {"PgDn: fifteen rows on", {PageDown}, {"Result 19", "Result 05", 19}},
        {"PgDn twice: to the last", {PageDown, PageDown}, {"Result 15", "Result 01", 19}},
        {"PgDn near the end: the last", {Down, Down, Down, Down, Down, Down, PageDown}, {"Result 15", "Result 01", 19}},
        {"PgUp from the last", {End, PageUp}, {"Result 16", "Result 16", 5}},
        {"PgUp near the start: the first", {Down, Down, PageUp}, {"Result 20", "Result 20", 5}},
        {"PgUp on the first", {PageUp}, {"Result 20", "Result 20", 5}},
        {"PgDn, then PgUp", {Down, Down, Down, PageDown, PageUp}, {"Result 17", "Result 17", 5}},
        {"End", {End}, {"Result 15", "Result 01", 19}},
        {"Home after End", {End, Home}, {"Result 20", "Result 20", 5}},
        {"the wheel down: three rows a notch", {wheelDown(10, 30), wheelDown(10, 30)}, {"Result 20", "Result 14", 11}},
        {"the wheel down to the end", {End, wheelDown(10, 30)}, {"Result 15", "Result 01", 19}},
        {"the wheel up", {End, wheelUp(10, 30)}, {"Result 15", "Result 04", 16}},
        {"the wheel up near the start", {Down, wheelUp(10, 30)}, {"Result 20", "Result 20", 5}},
    };
    ResultsInput input = twentyResults();
    input.formDistance = 0;  // no target: the pointer starts on the newest
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // A copy, as the rows are const and Esc has to be added to close the box.
        Box::Inputs script{row.inputs};
        script.inputs.push_back(Esc);
        Box box(input, script);
        EXPECT_TRUE(box.returned);
        // Esc does not redraw the box, so the final screen still shows where the last input left
        // the window and the pointer.
        EXPECT_EQ(windowOf(screenOf(box.platform)), row.after);
    }
}

TEST(ResultsBox, AClickPointsAtAResultAndADoubleClickTakesItsTime) {
    using namespace test::mouse;
    // The six results stand on rows 5 to 10, so row 11 is the first empty one. Columns 2 to 77
    // belong to a row and 78 is the frame: the click at row 6, column 78 leaves the pointer on row
    // 7. Row 7 is Lakeside 10K, whose 0:50:00 gives 1:50:20; row 9 is Harbour 10K, whose 0:52:30
    // gives 1:55:51. The double click closes the box itself, so that script has no Esc.
    const struct {
        const char* what;
        std::vector<InputEvent> inputs;
        std::optional<GoalTime> time;  // what the box returned
        Window after;
    } rows[] = {
        {"a click on the third result", {click(7, 20), release(7, 20), Esc}, std::nullopt,
         {"Ten Mile ", "Lakeside ", 7}},
        {"then Enter takes its time", {click(7, 20), release(7, 20), Enter}, GoalTime{1, 50, 20},
         {"Ten Mile ", "Lakeside ", 7}},
        {"anywhere in the row, the frame's cells left out", {click(7, 2), click(7, 77), click(6, 78), Esc},
         std::nullopt, {"Ten Mile ", "Lakeside ", 7}},
        {"a double click takes its time at once",
         {click(9, 40), release(9, 40), secondClick(9, 40)}, GoalTime{1, 55, 51},
         {"Ten Mile ", "Harbour 1", 9}},
        {"a click under the last result: nothing", {Down, click(11, 20), Esc}, std::nullopt,
         {"Ten Mile ", "Lakeside ", 6}},
        {"a click on the heading and on the prediction: nothing", {click(3, 20), click(21, 20), Esc}, std::nullopt,
         {"Ten Mile ", "Ten Mile ", 5}},
        {"the right button, and the left with Shift: nothing",
         {pressOf(MouseButton::Right, 8, 20), pressOf(MouseButton::Left, 8, 20, true), Esc}, std::nullopt,
         {"Ten Mile ", "Ten Mile ", 5}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        Box box(sampleInput(), Box::Inputs{row.inputs});
        EXPECT_TRUE(box.returned);
        EXPECT_EQ(box.goalTime, row.time);
        EXPECT_EQ(windowOf(screenOf(box.platform)), row.after);
        EXPECT_EQ(box.platform.keysLeft(), 0u);
    }
}

TEST(ResultsBox, AClickOnAHintOfTheBarsIsItsKey) {
    using namespace test::mouse;
    // On row 25 Esc covers columns 3 to 5 and the Enter hint columns 62 to 78; F1-Help covers
    // columns 2 to 8 of row 1. The last case clicks the cells just outside these. It has no Esc,
    // so the box is still waiting when the inputs run out and returned stays false; a hint that
    // reached one cell too far would close the box or show the help.
    const struct {
        const char* what;
        std::vector<InputEvent> inputs;
        bool returned;
        std::optional<GoalTime> time;
        bool help;
    } rows[] = {
        {"Esc on row 25", {click(25, 3)}, true, std::nullopt, false},
        {"Esc's last cell", {click(25, 5)}, true, std::nullopt, false},
        {"the Enter key's hint", {click(25, 62)}, true, GoalTime{1, 53, 16}, false},
        {"the hint's last cell", {click(25, 78)}, true, GoalTime{1, 53, 16}, false},
        {"F1-Help on row 1", {click(1, 2), Esc, Esc}, true, std::nullopt, true},
        {"beside the hints: nothing", {click(25, 2), click(25, 6), click(25, 61), click(25, 79), click(1, 9)}, false,
         std::nullopt, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        Box box(sampleInput(), Box::Inputs{row.inputs});
        EXPECT_EQ(box.returned, row.returned);
        EXPECT_EQ(box.goalTime, row.time);
        EXPECT_EQ(box.helpShown(), row.help);
    }
}

TEST(ResultsBox, OtherKeysChangeNothing) {
    // scanKey(KeyEsc) gives Esc's number as a scan code, which is not the Esc key and must not
    // close the box.
    const std::vector<Key> others = {Tab,     ShiftTab, charKey('a'), charKey(' '),    Backspace,
                                     CtrlS,   F2,       F3,           F4,              scanKey(64),
                                     F7,      F8,       F10,          CtrlF4,          Left,
                                     Right,   CtrlHome, CtrlEnd,      Delete,          scanKey(KeyEsc),
                                     UnusedKey};
    // Down comes first so that the pointer is off its starting row; a key that put it back there
    // would then be noticed.
    Box box(sampleInput(), keys({{Down}, others, {Esc}}));
    EXPECT_TRUE(box.returned);
    EXPECT_EQ(box.goalTime, std::nullopt);
    const std::vector<Screen>& screens = box.platform.screens;
    // The two extra pictures are those before Down and before Esc.
    ASSERT_EQ(screens.size(), others.size() + 2);
    // screens[1] is the box after Down, and every later picture has to equal it.
    for (std::size_t i = 2; i < screens.size(); ++i) EXPECT_EQ(screens[i], screens[1]) << "after key " << i;
    EXPECT_FALSE(box.helpShown());
    EXPECT_EQ(box.platform.beeps(), 0);
}

// Cell by cell, after the pointer has moved once: each cell by its part.
TEST(ResultsBox, ColoursByDisplayKind) {
    // Each pair is foreground, then background, in the same order as setColour. In kind '4' the
    // pointed row has the box's own colours, so there only the pointer character marks it.
    struct Kind {
        char kind;
        ColourPair helpKey, statusBar, shadow, box, pointed;
    };
    const Kind kinds[] = {
        {'1', {3, 0}, {0, 7}, {0, 0}, {0, 3}, {15, 1}},
        {'2', {3, 0}, {0, 7}, {0, 0}, {0, 6}, {15, 4}},
        {'3', {7, 0}, {0, 7}, {0, 7}, {0, 7}, {7, 0}},
        {'4', {7, 0}, {7, 0}, {0, 0}, {7, 0}, {7, 0}},
    };
    for (const Kind& k : kinds) {
        SCOPED_TRACE(std::string("display kind ") + k.kind);
        Box box(sampleInput(), {Down, Esc}, k.kind);
        const int pointedRow = 6;
        // The order of the tests matters. The pointed row lies inside the box and has to be asked
        // for first; its frame cells, columns 1 and 78, fall through to the box's colour. The
        // shadow is two columns wide at the right from row 3 and one row high at the bottom from
        // column 3. What is left is the background: columns 79 and 80 of row 2, and columns 1 and
        // 2 of row 24.
        auto expectedAt = [&](int row, int col) -> std::optional<ColourPair> {
            if (row == 1) return col <= 11 ? k.helpKey : ColourPair{0, 7};
            if (row == 25) return k.statusBar;
            if (row == pointedRow && col >= 2 && col <= 77) return k.pointed;
            if (row >= 2 && row <= 23 && col <= 78) return k.box;
            if ((row >= 3 && row <= 24 && col >= 79) || (row == 24 && col >= 3)) return k.shadow;
            return ColourPair{2, 3};  // not written
        };
        test::expectColours(box.platform, expectedAt);
        // Confirms that the one Down did put the pointer on the row whose colours were just
        // checked.
        EXPECT_EQ(cellsUtf8(box.platform, pointedRow, 1, 20), "║ ► 05-06-1990 Lakes");
    }
}

}  // namespace
}  // namespace se
