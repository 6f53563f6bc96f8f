// The print options dialog: its picture and colours in both variants, every
// key of its fields, the range checks, and help with what is behind it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "print/print_options.h"
#include "store_test_support.h"

namespace se {
namespace {

using namespace test::keys;
using test::cellsUtf8;
using test::Place;
using test::RecordingPlatform;
using test::rowUtf8;

const std::string MarginError = "║      Top Margin must be 0 to 18,        ║";
const std::string LengthError = "║      Page Length must be 66 to 112      ║";
const std::string EmptyBoxLine = "║                                         ║";

// Notes row 3 each time the program waits for a key, besides the cursor.
class WatchingPlatform : public RecordingPlatform {
public:
    using RecordingPlatform::RecordingPlatform;
    Key waitKey() override {
        rows3.push_back(rowUtf8(*this, 3));
        return RecordingPlatform::waitKey();
    }
    std::vector<std::string> rows3;
};

// The dialog run on its own over a screen of "x".
struct Dialog : test::FormBenchOn<WatchingPlatform> {
    std::optional<PrintOptions> result;

    // What the dialog stands over, as its owner paints it again: every cell
    // the dialog leaves alone shows as "x" in green on cyan.
    Backdrop backdrop = [](Terminal& t) {
        t.setColour(2, 3);
        t.placeCursor(1, 1);
        t.printText(std::string(ScreenRows * ScreenCols, 'x'));
    };

    explicit Dialog(char displayKind = '1') : FormBenchOn(displayKind) { backdrop(platform); }

    void run(const std::vector<Key>& keys, PrintVariant variant = PrintVariant::Event) {
        for (const Key& key : keys) platform.pushKey(key);
        result = askPrintOptions(platform, colours, variant, backdrop).accepted;
    }

    // Rows 4 to 15, columns 11 to 57: the box and a cell or more around it.
    std::vector<std::string> boxArea() const {
        std::vector<std::string> rows;
        for (int row = 4; row <= 15; ++row) rows.push_back(cellsUtf8(platform, row, 11, 57));
        return rows;
    }
    std::string margin() const { return cellsUtf8(platform, 8, 35, 36); }
    std::string length() const { return cellsUtf8(platform, 10, 35, 37); }
    bool errorLinesShown() const {
        return boxArea()[7] == "x" + MarginError + "  x" && boxArea()[8] == "x" + LengthError + "  x";
    }
    Place lastWait() const { return platform.places.back(); }
};

TEST(PrintOptionsDialog, OpensWithTheDefaultsAndTheCursorInTheTopMargin) {
    Dialog d('1');
    d.run({Esc});
    const std::vector<std::string> expected = {
        "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx",
        "x╔═════════════════════════════════════════╗xxx",
        "x║                                         ║  x",
        "x║                                         ║  x",
        "x║     TOP PAGE MARGIN  6    LINES         ║  x",
        "x║                                         ║  x",
        "x║     PAGE LENGTH      66   LINES         ║  x",
        "x║                                         ║  x",
        "x║                                         ║  x",
        "x╚═[Esc-Cancel]══════(Tab)═════[◄─┘ Print]═╝  x",
        "xxx                                           x",
        "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx",
    };
    EXPECT_EQ(d.boxArea(), expected);
    EXPECT_EQ(rowUtf8(d.platform, 1), " F1-Help" + std::string(72, ' '));
    EXPECT_EQ(rowUtf8(d.platform, 25), std::string(80, ' '));
    EXPECT_EQ(d.platform.places, (std::vector<Place>{{8, 35}}));
    EXPECT_EQ(d.result, std::nullopt);
    EXPECT_FALSE(d.platform.screen().cursorVisible());
    EXPECT_EQ(d.platform.beeps(), 0);
}

TEST(PrintOptionsDialog, MonochromeOverTheFormHasAShadeShadowOverTheListNone) {
    Dialog event('3');
    event.run({Esc}, PrintVariant::Event);
    EXPECT_EQ(event.boxArea()[2], "x║                                         ║▒▒x");
    EXPECT_EQ(event.boxArea()[10], "xxx▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒x");

    Dialog schedule('3');
    schedule.run({Esc}, PrintVariant::Schedule);
    EXPECT_EQ(schedule.boxArea()[2], "x║                                         ║xxx");
    EXPECT_EQ(schedule.boxArea()[10], std::string(47, 'x'));
}

// Cell by cell, after a refused check: the bars, the box, the legend, the
// fields, the shadow and the error lines.
TEST(PrintOptionsDialog, ColoursByDisplayKindAndVariant) {
    struct Kind {
        char kind;
        PrintVariant variant;
        ColourPair box, shadow, field, error;
        bool shadowDrawn;
    };
    const Kind kinds[] = {
        {'1', PrintVariant::Event, {0, 7}, {0, 0}, {7, 0}, {7, 4}, true},
        {'1', PrintVariant::Schedule, {0, 7}, {0, 0}, {7, 0}, {7, 4}, true},
        {'2', PrintVariant::Event, {0, 7}, {0, 0}, {7, 0}, {7, 1}, true},
        {'3', PrintVariant::Event, {0, 7}, {0, 7}, {0, 7}, {7, 0}, true},
        {'3', PrintVariant::Schedule, {7, 0}, {2, 3}, {7, 0}, {0, 7}, false},
        {'4', PrintVariant::Event, {7, 0}, {7, 0}, {7, 0}, {7, 0}, true},
    };
    for (const Kind& k : kinds) {
        SCOPED_TRACE(std::string("display kind ") + k.kind +
                     (k.variant == PrintVariant::Event ? " over the form" : " over the list"));
        Dialog d(k.kind);
        d.run({Tab, charKey('5'), Enter, Esc}, k.variant);  // page length 56: refused
        auto expectedAt = [&](int row, int col) -> std::optional<ColourPair> {
            if (row == 1 || row == 25) return k.box;
            if (row == 8 && col >= 34 && col <= 37) return k.field;
            if (row == 10 && col >= 34 && col <= 38) return k.field;
            if ((row == 11 || row == 12) && col >= 18 && col <= 48) return k.error;
            if (row >= 5 && row <= 13 && col >= 12 && col <= 54) return k.box;
            if ((col == 55 || col == 56) && row >= 6 && row <= 13) return k.shadow;
            if (row == 14 && col >= 14 && col <= 56) return k.shadow;
            return std::nullopt;
        };
        test::expectColours(d.platform, expectedAt);
        EXPECT_EQ(d.platform.screen().at(14, 14).ch, k.shadowDrawn ? (k.kind == '3' ? 177 : ' ') : 'x');
    }
}

// optionFieldKey on its own, key after key: a field on row 8 from column
// 35, its text shown there, the cursor on its first cell. The keys end with
// Esc unless the key under test leaves the field; the cursor is read where
// the last key came.
TEST(OptionFieldKey, EveryKey) {
    struct Row {
        const char* what;
        const char* start;  // the field's text, as wide as the field
        std::vector<Key> keys;
        const char* shown;
        int value;
        OptionFieldStep left;
        int cursorOffset;  // of the last key waited for
        int beeps;
    };
    const Key F5 = UnusedKey;
    // How the field was left.
    constexpr OptionFieldStep Next = OptionFieldStep::Next, Print = OptionFieldStep::Enter,
                              Cancel = OptionFieldStep::Esc;
    const Row rows[] = {
        {"a digit replaces the first character", "6 ", {charKey('1'), Esc}, "1 ", 1, Cancel, 1, 0},
        {"a blank is typed like a digit", "6 ", {charKey(' '), Esc}, "  ", 0, Cancel, 1, 0},
        {"filling the field leaves it", "6 ", {charKey('2'), charKey('0')}, "20", 20, Next, 1, 0},
        {"filling a page length", "66 ", typed("112"), "112", 112, Next, 2, 0},
        {"Backspace at the first cell blanks it", "6 ", {Backspace, Esc}, "  ", 0, Cancel, 0, 0},
        {"Backspace blanks the cell to the left", "12 ", {Right, Backspace, Esc}, " 2 ", 2, Cancel, 0, 0},
        {"Left at the first cell beeps", "6 ", {Left, Esc}, "6 ", 6, Cancel, 0, 1},
        {"Left after Right", "66 ", {Right, Left, Esc}, "66 ", 66, Cancel, 0, 0},
        {"Right moves on", "66 ", {Right, Right, Esc}, "66 ", 66, Cancel, 2, 0},
        {"Right on the last cell leaves", "6 ", {Right, Right}, "6 ", 6, Next, 1, 0},
        {"Del pulls the rest left", "123", {Delete, Esc}, "23 ", 23, Cancel, 0, 0},
        {"Del in the middle", "123", {Right, Delete, Esc}, "13 ", 13, Cancel, 1, 0},
        {"End at the first cell blanks the field", "66 ", {End, Esc}, "   ", 0, Cancel, 0, 0},
        {"End blanks from the cursor on", "123", {Right, End, Esc}, "1  ", 1, Cancel, 1, 0},
        {"Tab leaves", "66 ", {Tab}, "66 ", 66, Next, 0, 0},
        {"Enter leaves to print", "66 ", {Right, Enter}, "66 ", 66, Print, 1, 0},
        {"Esc leaves to cancel", "6 ", {Esc}, "6 ", 6, Cancel, 0, 0},
        {"blanks inside are skipped", "1 2", {Enter}, "1 2", 12, Print, 0, 0},
        {"a blank before the digit", " 6", {Enter}, " 6", 6, Print, 0, 0},
        {"F1 asks for the help and the edit goes on", "6 ", {Right, F1, charKey('5')}, "65", 65, Next, 1, 0},
        {"other keys are ignored without a beep", "6 ",
         {charKey('a'), charKey('.'), charKey('-'), F5, Up, Down, Home, CtrlS, F2, Esc}, "6 ", 6, Cancel, 0, 0},
        {"letters outside ASCII and outside the code page are ignored without a beep", "6 ",
         {charKey(0x81), charKey(0xfd), OutsideCodePageKey, Esc}, "6 ", 6, Cancel, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Dialog d('1');
        const int width = static_cast<int>(std::string_view(row.start).size());
        d.platform.setColour(7, 0);
        d.platform.printAt(8, 35, row.start);
        LineEditor field(8, 35, width, row.start);
        field.placeCursor(d.platform);
        d.platform.showCursor();
        int helps = 0;
        std::size_t used = 0;
        Place lastCame{0, 0};
        OptionFieldStep step = OptionFieldStep::GoOn;
        for (const Key& key : row.keys) {
            lastCame = Place{d.platform.cursorRow(), d.platform.cursorCol()};
            ++used;
            step = optionFieldKey(d.platform, {7, 0}, field, key);
            if (step == OptionFieldStep::Help) ++helps;
            if (step != OptionFieldStep::GoOn && step != OptionFieldStep::Help) break;
        }

        EXPECT_EQ(used, row.keys.size()) << "the field was left too early";
        EXPECT_EQ(cellsUtf8(d.platform, 8, 35, 34 + width), row.shown);
        EXPECT_EQ(field.text(), row.shown);
        EXPECT_EQ(optionValueOf(field.text()), row.value);
        EXPECT_EQ(step, row.left);
        EXPECT_EQ(helps, static_cast<int>(std::count(row.keys.begin(), row.keys.end(), F1)));
        EXPECT_EQ(lastCame, (Place{8, 35 + row.cursorOffset}));
        EXPECT_EQ(d.platform.beeps(), row.beeps);
        EXPECT_FALSE(d.platform.screen().cursorVisible());
        EXPECT_EQ(d.platform.screen().at(8, 34 + width + 1).ch, 'x') << "a change beyond the field";
    }
}

TEST(PrintOptionsDialog, RangeChecks) {
    struct Row {
        const char* what;
        std::vector<Key> keys;
        bool confirmed;
        std::int16_t topMargin, pageLength;
        int beeps;
    };
    const Row rows[] = {
        {"Enter at once", {Enter}, true, 6, 66, 0},
        {"page length 112", keys({{Tab}, typed("112"), {Enter}}), true, 6, 112, 0},
        {"page length 113", keys({{Tab}, typed("113"), {Enter, Esc}}), false, 6, 113, 1},
        {"page length 65", keys({{Tab}, typed("65"), {Enter, Esc}}), false, 6, 65, 1},
        {"top margin 19", keys({typed("19"), {Enter, Esc}}), false, 19, 66, 1},
        {"top margin 18", keys({typed("18"), {Enter}}), true, 18, 66, 0},
        {"top margin 0 by End", {End, Enter}, true, 0, 66, 0},
        {"18 and 112", keys({typed("18112"), {Enter}}), true, 18, 112, 0},
        {"refused, then put right", keys({typed("20"), {Enter}, typed("18"), {Enter}}), true, 18, 66, 1},
        // Enter in the top margin field keeps the page length last entered.
        {"Enter in the top margin after a refusal",
         keys({{Tab}, typed("113"), {Enter, Tab}, typed("100"), {Enter}}), true, 6, 100, 1},
        {"Esc in the page length after a refusal", keys({typed("20"), {Enter, Tab, Esc}}), false, 20, 66, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Dialog d('1');
        d.run(row.keys);
        EXPECT_EQ(d.platform.keysLeft(), 0u);
        const PrintOptions typedIn{row.topMargin, row.pageLength};
        EXPECT_EQ(d.result, row.confirmed ? std::optional(typedIn) : std::nullopt);
        // What the fields show when the dialog was left.
        EXPECT_EQ(optionValueOf(d.margin()), row.topMargin);
        EXPECT_EQ(optionValueOf(d.length()), row.pageLength);
        EXPECT_EQ(d.platform.beeps(), row.beeps);
        // A refusal's error lines stay until a check passes.
        EXPECT_EQ(d.errorLinesShown(), row.beeps > 0 && !row.confirmed);
    }
}

TEST(PrintOptionsDialog, ARefusedCheckShowsBothLinesAndStartsAgainInTheTopMargin) {
    // 20 fills the top margin and moves on; Enter in the page length checks.
    Dialog d('1');
    d.run(keys({typed("20"), {Enter, Esc}}));
    EXPECT_TRUE(d.errorLinesShown());
    EXPECT_EQ(d.margin(), "20");
    EXPECT_EQ(d.length(), "66 ");
    EXPECT_EQ(d.platform.places, (std::vector<Place>{{8, 35}, {8, 36}, {10, 35}, {8, 35}}));

    // The next check that passes blanks them again.
    Dialog fixed('1');
    fixed.run(keys({typed("20"), {Enter}, typed("1 "), {Enter}}));
    EXPECT_EQ(fixed.result, (PrintOptions{1, 66}));
    EXPECT_EQ(fixed.boxArea()[7], "x" + EmptyBoxLine + "  x");
    EXPECT_EQ(fixed.boxArea()[8], "x" + EmptyBoxLine + "  x");
}

TEST(PrintOptionsDialog, EveryOpeningStartsFromTheDefaults) {
    Dialog d('1');
    d.run(keys({typed("18112"), {Enter}}));
    EXPECT_EQ(d.result, (PrintOptions{18, 112}));
    d.run({Esc});
    EXPECT_EQ(d.margin(), "6 ");
    EXPECT_EQ(d.length(), "66 ");
    d.run({Enter});
    EXPECT_EQ(d.result, (PrintOptions{6, 66}));
}

TEST(PrintOptionsDialog, TabAndRightMoveBetweenTheFields) {
    Dialog d('1');
    d.run({Right, Right, Right, Right, Right, Tab, Esc});
    // Top margin: first cell, second cell, leave; page length: three cells,
    // leave; back in the top margin; Tab to the page length.
    EXPECT_EQ(d.platform.places,
              (std::vector<Place>{{8, 35}, {8, 36}, {10, 35}, {10, 36}, {10, 37}, {8, 35}, {10, 35}}));
}

// F1 in a field: the print help, then what the dialog stands over (the
// form, or the list), painted again by the screen that owns it, then the
// dialog over it again with the typed texts and the cursor where it was.
TEST(PrintOptionsDialog, HelpGivesBackWhatIsBehindAndTheDialogWithTheTypedTexts) {
    for (PrintVariant variant : {PrintVariant::Event, PrintVariant::Schedule}) {
        const bool overForm = variant == PrintVariant::Event;
        SCOPED_TRACE(overForm ? "over the form" : "over the list");
        test::FormBenchOn<WatchingPlatform> d('1');
        EventRecord stored = product::sampleEvent(1, "Peachtree Road Race", 7, 4, 1990, 6.2f, 'M');
        stored.comment1 = "Hot and humid";
        d.start({stored});
        // F2 on the form, or in the list of all events; the help viewer
        // closes on Esc, and the keys end with the dialog waiting.
        const std::vector<Key> opening = overForm ? std::vector<Key>{F2} : std::vector<Key>{CtrlF4, F2};
        d.runKeys(keys({opening, typed("1"), {F1, Esc}}));

        // At the wait for the help's Esc, the help stood on the screen.
        ASSERT_GE(d.platform.rows3.size(), 2u);
        EXPECT_EQ(d.platform.rows3[d.platform.rows3.size() - 2].rfind("║ Print option: ", 0), 0u);
        if (overForm) {
            // The form behind, as it was.
            EXPECT_EQ(cellsUtf8(d.platform, 2, 1, 3), "╔══");
            EXPECT_EQ(cellsUtf8(d.platform, 24, 1, 13), "╚═══════════╧");
            EXPECT_EQ(cellsUtf8(d.platform, 4, 3, 21), "Runner: Smith, John");
            EXPECT_EQ(cellsUtf8(d.platform, 20, 6, 28), "Comment: [Hot and humid");
        } else {
            // The list behind, and the form around it.
            EXPECT_EQ(cellsUtf8(d.platform, 4, 4, 77), "║                                  List Of                               ║");
            EXPECT_EQ(cellsUtf8(d.platform, 14, 1, 4), "║  ║");
            EXPECT_EQ(cellsUtf8(d.platform, 24, 1, 13), "╚═══════════╧");
        }
        // The dialog again, with 1 in the top margin and the cursor after it.
        EXPECT_EQ(cellsUtf8(d.platform, 8, 12, 54), "║     TOP PAGE MARGIN  1    LINES         ║");
        EXPECT_EQ(cellsUtf8(d.platform, 10, 12, 54), "║     PAGE LENGTH      66   LINES         ║");
        EXPECT_EQ(rowUtf8(d.platform, 1).substr(0, 11), " F1-Help   ");
        EXPECT_EQ(d.platform.places.back(), (Place{8, 36}));
        EXPECT_EQ(d.platform.screen().at(8, 35).fg, 7);
        EXPECT_EQ(d.platform.screen().at(8, 35).bg, 0);
    }
}

TEST(PrintOptionsDialog, HelpKeepsTheEditGoingWhereItWas) {
    // Help in the second cell of the page length field: typing goes on there.
    Dialog d('1');
    d.run(keys({{Tab, Right, F1, Esc}, typed("9"), {Enter}}));
    EXPECT_EQ(d.result, (PrintOptions{6, 69}));
    // The last two keys, "9" and Enter, were waited for in the second and
    // third cells.
    const std::vector<Place>& places = d.platform.places;
    ASSERT_GE(places.size(), 2u);
    EXPECT_EQ(std::vector<Place>(places.end() - 2, places.end()), (std::vector<Place>{{10, 36}, {10, 37}}));
}

}  // namespace
}  // namespace se
