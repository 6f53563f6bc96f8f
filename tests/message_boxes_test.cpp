// The warning and message boxes: their pictures, colours in every display
// kind, and the keys that close them.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "screen/message_boxes.h"
#include "store_test_support.h"

namespace se {
namespace {

using namespace test::keys;

using test::cellsUtf8;
using test::rowUtf8;

struct Screen : test::FormBench {
    explicit Screen(char displayKind = '1') : FormBenchOn(displayKind) {
        // Every cell the box leaves alone shows as "x" in green on cyan.
        platform.setColour(2, 3);
        // Printing starts at the cursor, so it has to stand in the top left corner for the text to
        // cover rows 1 to 25 completely.
        platform.placeCursor(1, 1);
        platform.printText(std::string(ScreenRows * ScreenCols, 'x'));
        // Shown on purpose: the boxes have to hide the cursor, and a test could not tell that if
        // it were hidden from the start.
        platform.showCursor();
    }
};


// Rows 9 to 19, columns 13 to 61 (the box and two cells around it).
std::vector<std::string> boxArea(const Terminal& terminal) {
    // Gives 13 strings of 49 cells. The first is row 8, above the box; the second is the top
    // border on row 9, the eleventh the bottom border on row 18, and the twelfth the shadow on row
    // 19.
    std::vector<std::string> rows;
    for (int row = 8; row <= 20; ++row) rows.push_back(cellsUtf8(terminal, row, 13, 61));
    return rows;
}

TEST(WarningBox, DeleteWarningOnMonochrome) {
    Screen s('3');
    // The key has to be queued before the box is shown, because the call does not return until a
    // key answers it, and an empty queue ends in KeysExhausted.
    s.platform.pushKey(Esc);
    showWarningBox(s.platform, s.colours, BoxInstance::DeleteWarning);
    const std::vector<std::string> expected = {
        "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx",
        "xx╔═════════════════════════════════════════╗xxxx",
        "xx║             W A R N I N G               ║▒▒xx",
        "xx║                                         ║▒▒xx",
        "xx╠═════════════════════════════════════════╣▒▒xx",
        "xx║                                         ║▒▒xx",
        "xx║  You are about to delete the displayed  ║▒▒xx",
        "xx║  Special Event from your database.      ║▒▒xx",
        "xx║                                         ║▒▒xx",
        "xx║                                         ║▒▒xx",
        "xx╚══[Esc-Cancel]           [◄─┘ Continue]══╝▒▒xx",
        "xxxx▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒xx",
        "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx",
    };
    // The screen is read after the box has returned, so this also holds that closing a box leaves
    // it on the screen. Painting over it is up to the caller.
    EXPECT_EQ(boxArea(s.platform), expected);
}

// On a colour display the shadow is made of blanks, so the two cells right of the frame read as
// spaces where the monochrome picture has shade characters.
TEST(WarningBox, UnsavedChangesWarningOnColour) {
    Screen s('1');
    s.platform.pushKey(Esc);
    showWarningBox(s.platform, s.colours, BoxInstance::UnsavedChangesWarning);
    EXPECT_EQ(cellsUtf8(s.platform, 14, 13, 61), "xx║  Changes made to the displayed Special  ║  xx");
    EXPECT_EQ(cellsUtf8(s.platform, 15, 13, 61), "xx║  Event have not been saved.             ║  xx");
    // The shadow is set in by two cells: columns 13 to 16 keep the filler, columns 17 to 59 are
    // blank, and the filler goes on at column 60.
    EXPECT_EQ(cellsUtf8(s.platform, 19, 13, 61), "xxxx                                           xx");
}

TEST(MessageBox, EachInstancesLines) {
    struct Row {
        BoxInstance instance;
        std::vector<std::string> inner;  // rows 13 to 17, columns 16 to 56
    };
    // 41 cells is the inside width of the box, from column 16 to 56 between the side borders on
    // columns 15 and 57.
    const std::string empty(41, ' ');
    const Row rows[] = {
        {BoxInstance::DeleteRefusedMessage,
         {"  The displayed Special Event is being   ", "  created. It has not been saved to your ",
          "  database. The Delete function cannot   ", "  be used.                               ", empty}},
        {BoxInstance::PrintRefusedNewMessage,
         {"  The displayed Special Event is being   ", "  created. It has not been saved to your ",
          "  database. The Print function cannot    ", "  be used.                               ", empty}},
        {BoxInstance::PrintRefusedUnsavedMessage,
         {"  Changes made to the displayed Special  ", "  Event have not been saved. The Print   ",
          "  function cannot be used.               ", empty, empty}},
        {BoxInstance::NoNextEventMessage, {"  No next event - at bottom of database  ", empty, empty, empty, empty}},
        {BoxInstance::NoPreviousEventMessage, {"  No previous event - at top of database ", empty, empty, empty, empty}},
        {BoxInstance::DatabaseFullMessage,
         {"  The Special Event database is full.    ", "  It will hold a max of 50 events.       ",
          "  You must delete an old event before    ", "  you can add a new event.               ", empty}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.instance));
        Screen s('1');
        s.platform.pushKey(Esc);
        showMessageBox(s.platform, s.colours, row.instance);
        // The two cells right of the top border still show the filler, while on the next row they
        // are shadow.
        EXPECT_EQ(cellsUtf8(s.platform, 9, 15, 59), "╔═════════════════════════════════════════╗xx");
        EXPECT_EQ(cellsUtf8(s.platform, 10, 15, 59), "║             M E S S A G E               ║  ");
        EXPECT_EQ(cellsUtf8(s.platform, 12, 15, 57), "╠═════════════════════════════════════════╣");
        // Row 13 is the first row under the divider and belongs to index 0 of the expected lines,
        // row 17 to index 4. Rows without text are compared too, so a leftover filler cell would
        // show.
        for (int r = 13; r <= 17; ++r) EXPECT_EQ(cellsUtf8(s.platform, r, 16, 56), row.inner[r - 13]) << "row " << r;
        // "[Esc]" takes columns 33 to 37 of the bottom border, the same cells the click test below
        // expects to close the box.
        EXPECT_EQ(cellsUtf8(s.platform, 18, 15, 59), "╚═════════════════[Esc]═══════════════════╝  ");
    }
}

// A message made at the time (why a print failed) in the same box as the
// built-in ones.
TEST(MessageBox, LinesGivenAtTheTime) {
    Screen s('3');
    s.platform.pushKey(Esc);
    // The reason is broken between words. "Printing failed: lp: Error - no" is 31 characters long,
    // and "default" with its space would make 39, one more than the 38 cells a line has for text;
    // so it moves to the second line.
    showMessageBox(s.platform, s.colours, printFailedMessageLines("lp: Error - no default destination available."));
    const std::vector<std::string> expected = {
        "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx",
        "xx╔═════════════════════════════════════════╗xxxx",
        "xx║             M E S S A G E               ║▒▒xx",
        "xx║                                         ║▒▒xx",
        "xx╠═════════════════════════════════════════╣▒▒xx",
        "xx║  Printing failed: lp: Error - no        ║▒▒xx",
        "xx║  default destination available.         ║▒▒xx",
        "xx║                                         ║▒▒xx",
        "xx║                                         ║▒▒xx",
        "xx║                                         ║▒▒xx",
        "xx╚═════════════════[Esc]═══════════════════╝▒▒xx",
        "xxxx▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒xx",
        "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx",
    };
    EXPECT_EQ(boxArea(s.platform), expected);
}

// However many and however long the lines handed over, they stay on the
// four message rows and off the frame's right side.
TEST(MessageBox, GivenLinesNeverReachTheFrame) {
    Screen s('1');
    s.platform.pushKey(Esc);
    // Seven characters more than a line can show. The text occupies columns 18 to 55, which leaves
    // column 56 blank before the border on column 57.
    const std::string tooLong(45, 'w');
    showMessageBox(s.platform, s.colours, {tooLong, "two", "three", "four", "five"});
    EXPECT_EQ(cellsUtf8(s.platform, 13, 15, 57), "║  " + std::string(38, 'w') + " ║");
    // The fourth line lands on row 16, the last message row. The fifth is dropped, so the row
    // below it stays blank.
    EXPECT_EQ(cellsUtf8(s.platform, 16, 15, 57), "║  four                                   ║");
    EXPECT_EQ(cellsUtf8(s.platform, 17, 15, 57), "║                                         ║");
}

// Shows what a box may change: its own area, its shadow, and the bars on rows 1 and 25, which are
// blanked while it is up. Both kinds of box go through the same checks.
TEST(Boxes, BarsBlankAndTheRestOfTheScreenUntouched) {
    for (bool warning : {true, false}) {
        SCOPED_TRACE(warning ? "warning" : "message");
        Screen s('1');
        s.platform.pushKey(Esc);
        if (warning) showWarningBox(s.platform, s.colours, BoxInstance::UnsavedChangesWarning);
        else showMessageBox(s.platform, s.colours, BoxInstance::NoNextEventMessage);
        EXPECT_EQ(rowUtf8(s.platform, 1), std::string(80, ' '));
        EXPECT_EQ(rowUtf8(s.platform, 25), std::string(80, ' '));
        for (int row = 2; row <= 24; ++row) {
            for (int col = 1; col <= 80; ++col) {
                // Columns 58 and 59 are counted with the box because the shadow on its right side
                // lies there from row 10 down.
                bool box = row >= 9 && row <= 18 && col >= 15 && col <= 59;
                bool shadow = row == 19 && col >= 17 && col <= 59;
                if (box || shadow || (row == 9 && col >= 58)) continue;
                // Compares the character and both colours with the filler, so a cell repainted
                // with the same letter in another colour fails as well.
                EXPECT_EQ(s.platform.screen().at(row, col), (Cell{'x', 2, 3})) << row << "," << col;
            }
        }
        EXPECT_EQ(s.platform.screen().at(9, 58), (Cell{'x', 2, 3}));  // the shadow starts a row down
        // The cursor was visible before the box, so the box itself has hidden it, and it is still
        // hidden after the box has closed.
        EXPECT_FALSE(s.platform.screen().cursorVisible());
        EXPECT_EQ(s.platform.beeps(), 0);
    }
}

// Cell by cell: each cell of rows 1, 9 to 19 and 25 by its part of the box.
TEST(Boxes, ColoursByDisplayKind) {
    // The colours one display kind has to give each part of a box, each pair being foreground and
    // background, with the character its shadow is drawn in.
    struct Kind {
        char kind;
        ColourPair bar, shadow, frame, key, action;
        char shade;
    };
    // Kinds 1 and 2 set key names and action words off from the frame. On kinds 3 and 4 the three
    // pairs are equal, so there the choice bar looks like the rest of the frame. Only kind 3 draws
    // its shadow with 0xB1, the shade character of code page 437.
    const Kind kinds[] = {
        {'1', {0, 7}, {0, 0}, {7, 4}, {15, 4}, {14, 4}, ' '},
        {'2', {0, 7}, {0, 0}, {7, 1}, {15, 1}, {14, 1}, ' '},
        {'3', {0, 7}, {0, 7}, {0, 7}, {0, 7}, {0, 7}, '\xB1'},
        {'4', {7, 0}, {7, 0}, {7, 0}, {7, 0}, {7, 0}, ' '},
    };
    for (const Kind& k : kinds) {
        for (bool warning : {true, false}) {
            SCOPED_TRACE(std::string("display kind ") + k.kind + (warning ? " warning" : " message"));
            Screen s(k.kind);
            s.platform.pushKey(Esc);
            if (warning) showWarningBox(s.platform, s.colours, BoxInstance::DeleteWarning);
            else showMessageBox(s.platform, s.colours, BoxInstance::DatabaseFullMessage);

            // The choice bar on row 18: "k" key name, "a" action word, "b" bracket or gap.
            const std::string bar = warning ? "bkkkkaaaaaabbbbbbbbbbbbbkkkkaaaaaaaab" : "bkkkb";
            // The column of the first letter of the bar string. For the warning that is the
            // bracket on column 18; the 37 letters then run to the closing bracket on column 54.
            // The message's five letters cover columns 33 to 37.
            int barColumn = warning ? 18 : 33;
            // Gives the colours expected at a cell. The order of the tests counts: the choice bar
            // lies on the bottom border, inside the area of the frame, so it has to be asked for
            // before the frame. Cells that belong to no part get no expectation.
            auto expectedAt = [&](int row, int col) -> std::optional<ColourPair> {
                if (row == 1 || row == 25) return k.bar;
                // The right side of the shadow, with the corner on row 19. The next line adds the
                // rest of row 19, from column 17 to 57.
                if ((col == 58 || col == 59) && row >= 10 && row <= 19) return k.shadow;
                if (row == 19 && col >= 17 && col <= 57) return k.shadow;
                if (row == 18 && col >= barColumn && col < barColumn + static_cast<int>(bar.size())) {
                    // The offset from the bar's first column picks the letter. In a warning,
                    // column 19 gives index 1, a "k" for the key name, and column 23 gives index
                    // 5, an "a" for the action word.
                    char part = bar[static_cast<std::size_t>(col - barColumn)];
                    return part == 'k' ? k.key : part == 'a' ? k.action : k.frame;
                }
                if (row >= 9 && row <= 18 && col >= 15 && col <= 57) return k.frame;
                return std::nullopt;
            };
            test::expectColours(s.platform, expectedAt);
            // Colours alone would not tell a shaded shadow from a blank one, so one cell of the
            // lower and one of the right side are checked for their character. The cast matters
            // for 0xB1, which is negative where char is signed.
            EXPECT_EQ(s.platform.screen().at(19, 17).ch, static_cast<std::uint8_t>(k.shade));
            EXPECT_EQ(s.platform.screen().at(10, 59).ch, static_cast<std::uint8_t>(k.shade));
        }
    }
}

// The ignored keys include scanKey(KeyEnter) and scanKey(KeyEsc), extended keys whose scan code
// merely has the number of the Enter or Esc character. A box that compared the number alone would
// take them for an answer.
TEST(WarningBox, EnterContinuesEscCancelsAndOtherKeysAreIgnored) {
    const std::vector<Key> ignored = {charKey('a'),   charKey(' '),    charKey(KeyTab), charKey(KeyCtrlS),
                                      scanKey(ScanF1), scanKey(ScanF10), scanKey(ScanLeft), scanKey(KeyEnter),
                                      scanKey(KeyEsc),  UnusedKey,       charKey(1)};
    struct Row {
        BoxInstance instance;
        Key answer;
        Choice choice;
    };
    const Row rows[] = {
        {BoxInstance::UnsavedChangesWarning, Enter, Choice::Continue},
        {BoxInstance::DeleteWarning, Enter, Choice::Continue},
        {BoxInstance::UnsavedChangesWarning, Esc, Choice::Cancel},
        {BoxInstance::DeleteWarning, Esc, Choice::Cancel},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.instance));
        SCOPED_TRACE(row.answer == Enter ? "Enter" : "Esc");
        Screen s;
        // All ignored keys come before the answer, so the box has to read past each of them, and
        // without a beep.
        for (Key key : ignored) s.platform.pushKey(key);
        // The 'z' behind the answer shows that the box stops reading as soon as it is answered.
        s.platform.pushKeys({row.answer, charKey('z')});
        EXPECT_EQ(showWarningBox(s.platform, s.colours, row.instance), row.choice);
        EXPECT_EQ(s.platform.keysLeft(), 1u);  // the key after the answer stays for the caller
        EXPECT_EQ(s.platform.beeps(), 0);
    }
}

TEST(WarningBox, WaitsWhileOnlyOtherKeysArrive) {
    Screen s;
    s.platform.pushKeys({charKey('y'), scanKey(ScanDown)});
    // The exception stands for a box that is still waiting: the test's terminal throws it when
    // asked for input with none left, where a real terminal would go on waiting.
    EXPECT_THROW(showWarningBox(s.platform, s.colours, BoxInstance::UnsavedChangesWarning), KeysExhausted);
    EXPECT_EQ(cellsUtf8(s.platform, 10, 15, 57), "║             W A R N I N G               ║");
}

// Enter, which continues from a warning, has no effect on a message, and neither has an extended
// key with the number of Esc.
TEST(MessageBox, OnlyEscClosesIt) {
    Screen s;
    s.platform.pushKeys({Enter, charKey('q'), scanKey(ScanF8), scanKey(KeyEsc), UnusedKey});
    EXPECT_THROW(showMessageBox(s.platform, s.colours, BoxInstance::NoNextEventMessage), KeysExhausted);
    EXPECT_EQ(cellsUtf8(s.platform, 10, 15, 57), "║             M E S S A G E               ║");

    // The first call used up its keys, so the same screen can serve again. Enter is passed over,
    // Esc closes the box, and 'z' is the one key left.
    s.platform.pushKeys({Enter, Esc, charKey('z')});
    showMessageBox(s.platform, s.colours, BoxInstance::NoNextEventMessage);
    EXPECT_EQ(s.platform.keysLeft(), 1u);
    EXPECT_EQ(s.platform.beeps(), 0);
}

// A click on a choice of the bottom border is its key: "[Esc-Cancel]" on
// columns 18 to 29, "[◄─┘ Continue]" on columns 41 to 54; a click on any
// other cell of the box, and any other button, leaves the box waiting.
TEST(WarningBox, AClickOnAChoiceIsItsKey) {
    using namespace test::mouse;
    // Runs along the whole bottom border, columns 15 to 57, and one cell beyond it on either side.
    for (int col = 14; col <= 58; ++col) {
        SCOPED_TRACE("column " + std::to_string(col));
        Screen s;
        // The press of the right button and the release come first, so the box has to pass over
        // both before it gets to the click that may count.
        s.platform.pushInputs({pressOf(MouseButton::Right, 18, col), release(18, col), click(18, col), charKey('z')});
        // Stays empty when the box never returns, which is the expected outcome for the columns
        // that belong to no choice.
        std::optional<Choice> choice;
        try {
            choice = showWarningBox(s.platform, s.colours, BoxInstance::DeleteWarning);
        } catch (const KeysExhausted&) {
        }
        // The brackets belong to the choices. That makes 12 columns for Cancel and 14 for
        // Continue; the other 19 of the 45, among them the gap on columns 30 to 40, must leave the
        // box open.
        const std::optional<Choice> expected = col >= 18 && col <= 29   ? std::optional<Choice>(Choice::Cancel)
                                               : col >= 41 && col <= 54 ? std::optional<Choice>(Choice::Continue)
                                                                        : std::nullopt;
        EXPECT_EQ(choice, expected);
        if (choice) {
            EXPECT_EQ(s.platform.keysLeft(), 1u);  // the key after the click stays for the caller
        }
    }
    // The rest of the box and the screen around it.
    Screen s;
    // Rows 17 and 19 at column 20 are directly above and below "[Esc-Cancel]", so a box that
    // looked at the column alone would close here. The other clicks fall on the title, the text
    // and the two blanked bars.
    s.platform.pushInputs({click(10, 20), click(14, 30), click(17, 20), click(19, 20), click(1, 3), click(25, 3)});
    EXPECT_THROW(showWarningBox(s.platform, s.colours, BoxInstance::DeleteWarning), KeysExhausted);
}

TEST(MessageBox, AClickOnItsEscClosesIt) {
    using namespace test::mouse;
    for (int col = 14; col <= 58; ++col) {
        SCOPED_TRACE("column " + std::to_string(col));
        Screen s;
        s.platform.pushInputs({click(18, col), charKey('z')});
        // Becomes false only when the inputs run out, that is, when the click did not close the
        // box and the 'z' after it was ignored too.
        bool closed = true;
        try {
            showMessageBox(s.platform, s.colours, BoxInstance::NoNextEventMessage);
        } catch (const KeysExhausted&) {
            closed = false;
        }
        // An equality, so it holds both ways: each of the five cells of "[Esc]" closes the box,
        // brackets included, and no other column tried does.
        EXPECT_EQ(closed, col >= 33 && col <= 37);
    }
}

}  // namespace
}  // namespace se
