// The help viewer: its picture and colours in every display kind, scrolling
// and its limits, keys that only write the window again, the box left on the
// screen after Esc; and F1 on the form of the whole program.
#include <gtest/gtest.h>

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "help/help_viewer.h"
#include "layouts/help_texts.h"
#include "store_test_support.h"

namespace se {
namespace {

using namespace test::keys;

using test::cellsUtf8;
using test::rowUtf8;

// A cell of each part of the picture: when marking, it is marked with "#"
// after each wait for a key, and the next wait tells whether the viewer wrote
// it again.
struct Part {
    // Appears in the lists of a Wait and in failure messages, so a failed comparison says which
    // part of the picture was or was not written again.
    const char* name;
    int row;
    int col;
};
// One cell from each piece outside the text window: both bars, the four sides of the frame, the
// scroll hint and both runs of the shadow. A key may change none of them, so a mark put here has
// to survive until the viewer returns.
const Part FrameParts[] = {
    {"row 1 blanks", 1, 40},   {"F1-Help", 1, 3},         {"Esc bar", 25, 41},      {"top border", 2, 10},
    {"left side", 8, 1},       {"right side", 8, 44},     {"bottom border", 15, 5}, {"scroll mark", 15, 20},
    {"right shadow", 8, 46},   {"bottom shadow", 16, 30},
};
// Two opposite corners and a middle cell of the 12 by 40 window. A rewrite that missed the first
// or last row, or stopped short of column 42, would leave a mark in one of them.
const Part WindowParts[] = {{"window top left", 3, 3}, {"window middle", 8, 20}, {"window bottom right", 14, 42}};
// The character must differ from what the viewer writes at the marked cells. A "#" belonging to
// the picture itself would pass for a mark that was left alone.
constexpr std::uint8_t Mark = '#';

// What the screen showed at one wait for a key.
struct Wait {
    std::vector<std::string> window;  // rows 3 to 14, columns 3 to 42
    // Names of the frame cells whose mark is gone, which means they were written again since the
    // last wait. The test wants this empty.
    std::vector<std::string> frameRewritten;
    // Names of the window cells that still hold their mark, which means the last key did not
    // rewrite them. The test wants this empty too.
    std::vector<std::string> windowKept;
};

// Hooks into the one place the viewer must pass between two keys. Each wait first records the
// screen as the last key left it and then prepares the marks for the next key.
class MarkingPlatform : public VirtualPlatform {
public:
    using VirtualPlatform::VirtualPlatform;

    // The order matters: the window is copied and the old marks are read before new marks are set,
    // and the key is handed over last. Marking earlier would put "#" into the recorded text and
    // make each window cell look untouched.
    Key waitKey() override {
        Wait wait;
        for (int row = 3; row <= 14; ++row) wait.window.push_back(cellsUtf8(*this, row, 3, 42));
        // At the first wait nothing has been marked yet, so the comparison would report each frame
        // part as rewritten. Both lists stay empty there.
        if (marking && !waits.empty()) {
            for (const Part& part : FrameParts)
                if (screen().at(part.row, part.col).ch != Mark) wait.frameRewritten.push_back(part.name);
            for (const Part& part : WindowParts)
                if (screen().at(part.row, part.col).ch == Mark) wait.windowKept.push_back(part.name);
        }
        waits.push_back(wait);
        if (marking) markParts();
        return VirtualPlatform::waitKey();
    }

    // Writes straight into the cells and changes the character alone, so colours, cursor and print
    // position stay as the viewer left them.
    void markParts() {
        for (const Part& part : FrameParts) screen().at(part.row, part.col).ch = Mark;
        for (const Part& part : WindowParts) screen().at(part.row, part.col).ch = Mark;
    }

    // Off unless a test asks for it, because the marks would otherwise stand in the picture that
    // boxArea compares after the run.
    bool marking = false;
    // Entry 0 is the screen before any key, and entry i the screen after i keys. The last entry
    // belongs to the wait that returned the closing key.
    std::vector<Wait> waits;
};

// The viewer over a screen of "x" in green on cyan, with the keys given.
struct Viewer : test::FormBenchOn<MarkingPlatform> {
    // The whole run happens in here: the test body sees the screen only after showHelp has
    // returned. The key lists therefore end with Esc, and marking has to be chosen before the
    // call.
    Viewer(HelpText text, const std::vector<Key>& keys, char displayKind = '1', bool marking = false)
        : FormBenchOn(displayKind) {
        platform.marking = marking;
        // The same pair is the fallback in ColoursByDisplayKind, where it proves that a cell
        // outside the box kept its colour.
        platform.setColour(2, 3);
        platform.placeCursor(1, 1);
        platform.printText(std::string(ScreenRows * ScreenCols, 'x'));
        // Shown on purpose, so that a hidden cursor after the run can only be the viewer's doing.
        platform.showCursor();
        for (const Key& key : keys) platform.pushKey(key);
        showHelp(platform, colours, text);
    }
};

// Replaces each occurrence and goes on searching behind the inserted text, so a replacement that
// contains the searched text is not replaced again. The searched text must not be empty, or the
// loop would not end. A "▒" is three bytes and the blank one, so the row gets shorter in bytes but
// keeps its 48 cells.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Rows 1 to 17, columns 1 to 48: the box and the cells around it.
std::vector<std::string> boxArea(const Terminal& terminal) {
    // The shadow ends on row 16 and column 46, so the area takes in one more row and two more
    // columns. A shadow drawn too wide would overwrite the "x" there.
    std::vector<std::string> rows;
    for (int row = 1; row <= 17; ++row) rows.push_back(cellsUtf8(terminal, row, 1, 48));
    return rows;
}

// Eight characters and 72 blanks fill the 80 columns, so the comparison also shows that the bar
// leaves no "x" on row 1.
const std::string HelpBar = " F1-Help" + std::string(72, ' ');
// "Esc" stands on columns 40 to 42, the same cells that take the click in
// AClickOnTheEscOfRow25ClosesIt.
const std::string EscBar = "                                       Esc                                      ";

TEST(HelpViewer, ScreenHelpOpensOnItsFirstTwelveLinesInEveryDisplayKind) {
    // As on display kind "3"; the other kinds have blanks for the shade.
    const std::vector<std::string> monochrome = {
        " F1-Help                                        ",
        "╔══════════════════════════════════════════╗xxxx",
        "║ A Special Event is normally an organised ║▒▒xx",
        "║ run, walk or ride that is sponsored by a ║▒▒xx",
        "║ city, an organisation or a group: a road ║▒▒xx",
        "║ race, a charity walk, a club's century   ║▒▒xx",
        "║ ride. It can also be any other event     ║▒▒xx",
        "║ that meets your own criteria, such as a  ║▒▒xx",
        "║ time trial or a long training day that   ║▒▒xx",
        "║ you want to keep a record of.            ║▒▒xx",
        "║                                          ║▒▒xx",
        "║ On entry the Special Event with the      ║▒▒xx",
        "║ earliest date is displayed. When your    ║▒▒xx",
        "║ database holds no events yet, a blank    ║▒▒xx",
        "╚═══════════════[ ↑↓ Scroll ]══════════════╝▒▒xx",
        "xx▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒xx",
        "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx",
    };
    // One expected picture serves all four kinds, since they differ in characters only at the
    // shadow.
    for (char kind : {'1', '2', '3', '4'}) {
        SCOPED_TRACE(std::string("display kind ") + kind);
        // With Esc as the only key nothing has scrolled, so the screen left behind is still the
        // opening picture.
        Viewer v(HelpText::Screen, {Esc}, kind);
        std::vector<std::string> expected = monochrome;
        if (kind != '3')
            for (std::string& row : expected) row = replaced(row, "▒", " ");
        EXPECT_EQ(boxArea(v.platform), expected);
        EXPECT_EQ(rowUtf8(v.platform, 1), HelpBar);
        EXPECT_EQ(rowUtf8(v.platform, 25), EscBar);
        // Rows 1 and 25 are left out because the two bars run across the full width. Together with
        // the next line this covers what boxArea does not.
        for (int row = 2; row <= 24; ++row) EXPECT_EQ(cellsUtf8(v.platform, row, 49, 80), std::string(32, 'x'));
        for (int row = 18; row <= 24; ++row) EXPECT_EQ(cellsUtf8(v.platform, row, 1, 48), std::string(48, 'x'));
        // The box stays after Esc, and the cursor is hidden.
        EXPECT_FALSE(v.platform.screen().cursorVisible());
    }
}

// Runs in display kind '1', so the shadow is made of blanks and the expected rows need no
// replacing.
TEST(HelpViewer, PrintHelpOpensOnItsFirstTwelveLines) {
    Viewer v(HelpText::Print, {Esc});
    const std::vector<std::string> expected = {
        " F1-Help                                        ",
        "╔══════════════════════════════════════════╗xxxx",
        "║ Print option:                            ║  xx",
        "║                                          ║  xx",
        "║ The print option gives you a printed     ║  xx",
        "║ copy of the displayed data.              ║  xx",
        "║                                          ║  xx",
        "║ Printing is controlled by choosing       ║  xx",
        "║ (1) the top margin of each page and      ║  xx",
        "║ (2) the length of the printer page       ║  xx",
        "║ forms.                                   ║  xx",
        "║                                          ║  xx",
        "║ The defaults are a top margin of six     ║  xx",
        "║ lines and a page length of sixty-six     ║  xx",
        "╚═══════════════[ ↑↓ Scroll ]══════════════╝  xx",
        "xx                                            xx",
        "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx",
    };
    EXPECT_EQ(boxArea(v.platform), expected);
    EXPECT_EQ(rowUtf8(v.platform, 25), EscBar);
}

// Cell by cell: each cell of the picture by its part.
TEST(HelpViewer, ColoursByDisplayKind) {
    // Each pair is foreground, then background: {2, 3} is the green on cyan laid down before the
    // viewer opens.
    struct Kind {
        char kind;
        ColourPair barBlanks, keyHint, escBar, shadow, box;
    };
    // Where the shadow is blanks its pair is {0, 0}. Kind '3' draws it with the shade character,
    // which needs a foreground that differs from the background, hence {0, 7}.
    const Kind kinds[] = {
        {'1', {0, 7}, {3, 0}, {0, 7}, {0, 0}, {0, 3}},
        {'2', {0, 7}, {3, 0}, {0, 7}, {0, 0}, {0, 6}},
        {'3', {0, 7}, {7, 0}, {0, 7}, {0, 7}, {0, 7}},
        {'4', {0, 7}, {7, 0}, {7, 0}, {0, 0}, {7, 0}},
    };
    for (const Kind& k : kinds) {
        SCOPED_TRACE(std::string("display kind ") + k.kind);
        // The Down makes the viewer write the window a second time, so the colours of a rewrite
        // are checked as well as those of the opening picture.
        Viewer v(HelpText::Screen, {Down, Esc}, k.kind);
        auto expectedAt = [&](int row, int col) -> std::optional<ColourPair> {
            // The hint's colour runs on to column 11, although the text " F1-Help" ends on column
            // 8.
            if (row == 1) return col <= 11 ? k.keyHint : k.barBlanks;
            if (row == 25) return k.escBar;
            // The box is tested before the shadow and covers columns 1 to 44 of rows 2 to 15. What
            // the next condition sees lies to the right of the box or below it.
            if (row >= 2 && row <= 15 && col <= 44) return k.box;
            // The shadow is set off by one row and two columns. Its right part starts on row 3 and
            // its lower part on column 3, so cell (2, 45) and cell (16, 2) keep the colours of the
            // "x" screen, while (16, 46) belongs to both parts.
            if ((row >= 3 && row <= 16 && (col == 45 || col == 46)) || (row == 16 && col >= 3 && col <= 46))
                return k.shadow;
            return ColourPair{2, 3};  // not written
        };
        test::expectColours(v.platform, expectedAt);
    }
}

// The window of 12 lines from line `top` (from 1).
std::vector<std::string> windowFrom(std::span<const std::string_view> text, int top) {
    std::vector<std::string> rows;
    // Line `top` has index top - 1, so top 13 gives the indexes 12 to 23. Nothing checks the
    // range: the text must have at least top + 11 lines.
    for (int i = 0; i < 12; ++i) rows.emplace_back(text[static_cast<std::size_t>(top - 1 + i)]);
    return rows;
}

// The screen help's last window starts 13 lines before its end: its last
// two lines, both blank, are never shown.
constexpr int ScreenLastTop = static_cast<int>(ScreenHelpLineCount) - 13;

// Each row's steps are flattened into one list of keys, and the recorded waits are then looked up
// by the number of keys pressed so far. One run of the viewer thus checks each step on the way.
TEST(HelpViewer, UpAndDownScrollWithinTheirLimits) {
    struct Step {
        Key key;
        int times;
        int topAfter;  // the text's line shown on row 3 afterwards
    };
    struct Row {
        const char* what;
        HelpText text;
        std::vector<Step> steps;
    };
    // After the keys that reach a limit come more of the same, then one the other way. In the
    // print help 12 Downs give 13, three more keep 13, and a single Up must show 12. A position
    // that ran on unseen behind the picture would still show 13.
    const Row rows[] = {
        {"Up on the first line", HelpText::Screen, {{Up, 1, 1}, {Down, 1, 2}, {Down, 1, 3}, {Up, 1, 2}, {Up, 2, 1}}},
        {"screen help to its end", HelpText::Screen,
         {{Down, ScreenLastTop - 1, ScreenLastTop}, {Down, 5, ScreenLastTop}, {Up, 1, ScreenLastTop - 1},
          {Down, 1, ScreenLastTop}}},
        {"print help to its end", HelpText::Print, {{Down, 12, 13}, {Down, 3, 13}, {Up, 1, 12}, {Down, 9, 13}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        std::vector<Key> script;
        for (const Step& step : row.steps) script.insert(script.end(), step.times, step.key);
        script.push_back(Esc);
        Viewer v(row.text, script);
        const std::span<const std::string_view> text =
            row.text == HelpText::Screen ? std::span<const std::string_view>(ScreenHelpText) : PrintHelpText;
        // There is one wait for each key, the final Esc included. This stops the test on a
        // mismatch, since the lookups below would otherwise reach past the end of the waits.
        ASSERT_EQ(v.platform.waits.size(), script.size());
        EXPECT_EQ(v.platform.waits[0].window, windowFrom(text, 1));
        std::size_t keysPressed = 0;
        for (const Step& step : row.steps) {
            // For the first row the sum goes 1, 2, 3, 4, 6. Wait 6 is the one that reads the Esc,
            // and it shows the window after the last two Ups.
            keysPressed += static_cast<std::size_t>(step.times);
            EXPECT_EQ(v.platform.waits[keysPressed].window, windowFrom(text, step.topAfter)) << "after key " << keysPressed;
        }
    }
}

// The viewer over the same screen of "x", with keys and mouse events.
struct InputViewer : test::FormBenchOn<MarkingPlatform> {
    // Takes keys and mouse events in one ordered list, which the key list of Viewer cannot
    // express. Here too the viewer has already returned when the constructor ends.
    InputViewer(HelpText text, std::initializer_list<InputEvent> inputs) : FormBenchOn('1') {
        platform.setColour(2, 3);
        platform.placeCursor(1, 1);
        platform.printText(std::string(ScreenRows * ScreenCols, 'x'));
        platform.pushInputs(inputs);
        showHelp(platform, colours, text);
    }
    // The window as it stands, rows 3 to 14.
    std::vector<std::string> window() const {
        std::vector<std::string> rows;
        for (int row = 3; row <= 14; ++row) rows.push_back(cellsUtf8(platform, row, 3, 42));
        return rows;
    }
};

// The paging keys and the wheel go no further than Down and Up: the window's
// first line at most n - 13 of the n lines.
TEST(HelpViewer, PageKeysAndTheWheelScrollWithinTheLimitsOfDownAndUp) {
    using namespace test::mouse;
    // Worked out from the line counts, so the rows below stay right when lines are added to a help
    // text or taken out.
    const int screenLast = static_cast<int>(ScreenHelpLineCount) - 13;
    const int printLast = static_cast<int>(PrintHelpLineCount) - 13;
    const struct {
        const char* what;
        HelpText text;
        std::initializer_list<InputEvent> inputs;
        int top;  // the text's line on row 3 afterwards
    } rows[] = {
        {"PgDn: the next twelve lines", HelpText::Screen, {PageDown, Esc}, 13},
        {"PgDn twice", HelpText::Screen, {PageDown, PageDown, Esc}, 25},
        {"PgDn to the end stops where Down stops",
         HelpText::Screen,
         {PageDown, PageDown, PageDown, PageDown, PageDown, PageDown, PageDown, PageDown, PageDown, PageDown,
          PageDown, PageDown, PageDown, PageDown, PageDown, PageDown, Esc},
         screenLast},
        {"End: where Down stops", HelpText::Screen, {End, Esc}, screenLast},
        {"End, then Down: nothing further", HelpText::Screen, {End, Down, Esc}, screenLast},
        {"PgUp from the end", HelpText::Screen, {End, PageUp, Esc}, screenLast - 12},
        {"PgUp near the start: the first line", HelpText::Screen, {Down, Down, Down, PageUp, Esc}, 1},
        {"PgUp on the first line", HelpText::Screen, {PageUp, Esc}, 1},
        {"Home after End", HelpText::Screen, {End, Home, Esc}, 1},
        {"print help: PgDn stops where Down stops", HelpText::Print, {PageDown, PageDown, Esc}, printLast},
        {"print help: End", HelpText::Print, {End, Esc}, printLast},
        {"the wheel down: three lines a notch", HelpText::Screen, {wheelDown(8, 20), wheelDown(8, 20), Esc}, 7},
        {"the wheel up", HelpText::Screen, {PageDown, wheelUp(8, 20), Esc}, 10},
        {"the wheel up near the start: the first line", HelpText::Screen, {Down, wheelUp(8, 20), Esc}, 1},
        {"the wheel down at the end", HelpText::Screen, {End, wheelDown(8, 20), Esc}, screenLast},
        {"the wheel over any cell", HelpText::Screen, {wheelDown(25, 80), Esc}, 4},
        {"the wheel with Ctrl held: nothing", HelpText::Screen,
         {[] {
              MouseEvent e = wheelDown(8, 20);
              e.modified = true;
              return e;
          }(),
          Esc},
         1},
        {"clicks, a release, the right button: nothing", HelpText::Screen,
         {Down, click(8, 20), release(8, 20), pressOf(MouseButton::Right, 8, 20), click(1, 3), click(25, 39), Esc},
         2},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        InputViewer v(row.text, row.inputs);
        const std::span<const std::string_view> text =
            row.text == HelpText::Screen ? std::span<const std::string_view>(ScreenHelpText) : PrintHelpText;
        EXPECT_EQ(v.window(), windowFrom(text, row.top));
        // Each input up to the Esc was read. A click that closed the viewer by mistake, such as
        // the one on column 39 just left of "Esc", would leave inputs behind even if the window
        // looked right.
        EXPECT_EQ(v.platform.keysLeft(), 0u);
    }
}

TEST(HelpViewer, AClickOnTheEscOfRow25ClosesIt) {
    using namespace test::mouse;
    // The first, middle and last letter of "Esc", so a target that is one column off fails at one
    // end.
    for (const int col : {40, 41, 42}) {
        SCOPED_TRACE("column " + std::to_string(col));
        InputViewer v(HelpText::Screen, {Down, click(25, col), release(25, col), Down});
        // Closed on the click: what followed is left unread, the box stays.
        EXPECT_EQ(v.platform.keysLeft(), 2u);
        EXPECT_EQ(v.window(), windowFrom(ScreenHelpText, 2));
        EXPECT_EQ(rowUtf8(v.platform, 25), EscBar);
    }
}

TEST(HelpViewer, TheLastLinesShownAreTheTextsLastLinesButTwo) {
    // Far more Downs than the text needs; the surplus ones leave the window at its limit, so the
    // count need not follow the length of the text.
    Viewer screen(HelpText::Screen, keys({repeated(Down, 200), {Esc}}));
    const std::vector<std::string> screenEnd = {
        "     confirm with Enter. A new event    ",
        "     not yet saved cannot be deleted.   ",
        "                                        ",
        "In this help, the schedule list and the ",
        "results, PgUp and PgDn move a page, Home",
        "and End to the first and the last line. ",
        "Where the terminal has a mouse, a click ",
        "on a key's name is that key, a click in ",
        "a field moves the cursor there, and a   ",
        "double click on a row of a list picks   ",
        "it. The wheel scrolls help and lists.   ",
        "                                        ",
    };
    // The last wait is the one that reads the Esc, after all the scrolling is done.
    EXPECT_EQ(screen.platform.waits.back().window, screenEnd);

    Viewer print(HelpText::Print, keys({repeated(Down, 30), {Esc}}));
    const std::vector<std::string> printEnd = {
        "lines (6 and 66). They suit a printer   ",
        "set to six lines per inch, with page    ",
        "forms eleven inches long. They are set  ",
        "again each time you print.              ",
        "                                        ",
        "The top margin may be 0 to 18 lines and ",
        "the page length 66 to 112 lines.        ",
        "                                        ",
        "The printed lines start six columns in: ",
        "this left margin stays free on every    ",
        "page for binding.                       ",
        "                                        ",
    };
    EXPECT_EQ(print.platform.waits.back().window, printEnd);
}

// The list includes a scan key with Esc's number, which is not the Esc character and must not
// close the viewer, and F1, which must not open the help afresh.
TEST(HelpViewer, EveryKeyRewritesOnlyTheWindowAndOtherKeysDoNothingElse) {
    // Two lines down first, so that a key that wrongly scrolled or reset the
    // window would show.
    const std::vector<Key> others = {Enter,   Tab,    ShiftTab, charKey('a'), charKey(' '),    charKey('Q'),
                                     Backspace, CtrlS, F1,       F2,           F4,              CtrlF4,
                                     F10,     Left,   Right,    CtrlHome,     CtrlEnd,         Delete,
                                     scanKey(KeyEsc), UnusedKey};
    Viewer v(HelpText::Screen, keys({{Down, Down}, others, {Esc}}), '1', true);
    const std::vector<Wait>& waits = v.platform.waits;
    // Two Downs, the other keys and the Esc each take one wait. If one of the others closed the
    // viewer, the count would fall short.
    ASSERT_EQ(waits.size(), 2 + others.size() + 1);
    for (std::size_t i = 1; i < waits.size(); ++i) {
        SCOPED_TRACE("wait after key " + std::to_string(i));
        EXPECT_EQ(waits[i].frameRewritten, std::vector<std::string>{});
        EXPECT_EQ(waits[i].windowKept, std::vector<std::string>{});
        if (i >= 2) {
            EXPECT_EQ(waits[i].window, windowFrom(ScreenHelpText, 3));
        }
    }
    // Esc returns at once: nothing more is written, the marks of its wait
    // are all still there.
    for (const Part& part : FrameParts) EXPECT_EQ(v.platform.screen().at(part.row, part.col).ch, Mark) << part.name;
    for (const Part& part : WindowParts) EXPECT_EQ(v.platform.screen().at(part.row, part.col).ch, Mark) << part.name;
    // Keys without a use are passed over silently as well.
    EXPECT_EQ(v.platform.beeps(), 0);
}

// --- F1 on the form of the whole program -------------------------------------

// A runner's product with one stored event, run with the keys given until
// they run out or the program ends.
struct FormRun {
    test::TestProduct product;
    // Held as optional because it is built from the product directory, which has to be written
    // first.
    std::optional<test::RecordingPlatform> platform;
    // Empty when the keys ran out while the program was still running; filled when it ended by
    // itself.
    std::optional<ProgramOutcome> outcome;

    explicit FormRun(const std::vector<Key>& keyList) {
        product.contents.events.push_back(product::sampleEvent(1, "Alpha Run", 1, 10, 1990, 10, 'M'));
        // The directory is written from the contents, so the event has to be added before this,
        // and the platform can only be made after it.
        product::makeProductDirectory(product.dir.path(), product.contents);
        platform.emplace(product.dir.path());
        for (const Key& key : keyList) platform->pushKey(key);
        outcome = test::runScripted(*platform);
    }
    std::string cells(int r, int from, int to) const { return cellsUtf8(*platform, r, from, to); }
    // Looks for the first 37 columns of the warning where it stands on the screen, which is enough
    // to tell it from the form.
    bool warningShown() const { return cells(14, 18, 54) == "Changes made to the displayed Special"; }
};

const std::string MultiLineStatus = "  Esc-Prev Menu        (Enter, Left, Right, Up, Down, Tab)      (Ctrl+S = Save) ";

TEST(HelpCommand, F1ShowsTheScreenHelpOverTheForm) {
    FormRun run(keys({{Tab}, typed("Hilly"), {F1, Down}}));
    EXPECT_FALSE(run.outcome.has_value());
    EXPECT_EQ(rowUtf8(*run.platform, 1), HelpBar);
    EXPECT_EQ(rowUtf8(*run.platform, 25), EscBar);
    EXPECT_EQ(run.cells(3, 1, 44), "║ run, walk or ride that is sponsored by a ║");
    // The form shows on beside the box.
    EXPECT_EQ(run.cells(8, 47, 80), std::string(29, ' ') + "]   ║");
    EXPECT_FALSE(run.platform->screen().cursorVisible());
}

TEST(HelpCommand, AfterEscTheFormShowsTheTypingWithTheCursorWhereItWas) {
    // Here the Esc closes the help and the keys run out on the form, so what is compared is the
    // screen the form restored.
    FormRun run(keys({{Tab}, typed("Hilly"), {F1, Down, Down, Esc}}));
    EXPECT_FALSE(run.outcome.has_value());
    EXPECT_EQ(run.cells(8, 16, 75), fitText("Hilly", 60));
    EXPECT_EQ(run.cells(6, 16, 65), fitText("Alpha Run", 50));
    EXPECT_EQ(run.cells(2, 1, 3), "╔══");
    EXPECT_EQ(rowUtf8(*run.platform, 1).substr(0, 20), " F1-Help   F2-Print ");
    EXPECT_EQ(rowUtf8(*run.platform, 25), MultiLineStatus);
    // The field starts on column 16 and "Hilly" fills columns 16 to 20, so the cursor waits on 21.
    EXPECT_EQ(run.platform->places.back(), (test::Place{8, 21}));
    EXPECT_TRUE(run.platform->screen().cursorVisible());

    // Typing goes on in the same cell, and the change is still unsaved.
    FormRun more(keys({{Tab}, typed("Hilly"), {F1, Esc}, typed("!")}));
    EXPECT_EQ(more.cells(8, 16, 75), fitText("Hilly!", 60));
    // The first Esc closes the help and the second reaches the form, which asks about the unsaved
    // change. The program is therefore still running when the keys end.
    FormRun leave(keys({{Tab}, typed("Hilly"), {F1, Esc, Esc}}));
    EXPECT_FALSE(leave.outcome.has_value());
    EXPECT_TRUE(leave.warningShown());
}

TEST(HelpCommand, F1OnAnUnchangedEventLeavesItUnchanged) {
    // The same two Escs as above, but with nothing typed: no warning holds the second one up, and
    // the program ends.
    FormRun run({F1, Esc, Esc});
    ASSERT_TRUE(run.outcome.has_value());
    EXPECT_EQ(run.outcome->status, 0);
}

}  // namespace
}  // namespace se
