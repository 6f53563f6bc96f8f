// The built-in pictures of the Special Event screen and the boxes, the field
// table against the form's brackets, the unit captions, and the line painter.
#include <gtest/gtest.h>

#include "layouts/event_form.h"
#include "layouts/event_report_layout.h"
#include "layouts/field_table.h"
#include "layouts/popup_frame.h"
#include "layouts/print_options_box.h"
#include "layouts/schedule_heading_layout.h"
#include "screen/layout_painter.h"
#include "test_support.h"

namespace se {
namespace {

using test::cellsUtf8;

// Line i of the script belongs on screen row i + 2, as the trace text counts it, so the 23 lines
// cover rows 2 to 24. Row 1 is left to the key bar and row 25 to the status line.
TEST(EventFormLayout, TwentyThreeTaggedLinesOfEightyCells) {
    const LayoutScript& form = eventForm();
    // The count is asserted because the checks after the loop index front(), back() and form[3].
    // With too few lines they would read outside the script.
    ASSERT_EQ(form.size(), 23u);
    for (std::size_t i = 0; i < form.size(); ++i) {
        SCOPED_TRACE("row " + std::to_string(i + 2) + ": " + utf8OfCp437(form[i].text));
        // The text holds one code page 437 byte for each cell, so size() counts columns. The same
        // line in UTF-8 would be longer, since a box character takes three bytes there.
        EXPECT_EQ(form[i].text.size(), 80u);
        EXPECT_EQ(form[i].tag, 'b');
        // This works as long as the form has no question mark of its own. A caption with a real
        // one would fail here.
        EXPECT_EQ(form[i].text.find('?'), std::string::npos) << "a character outside code page 437";
    }
    // Box characters reach the screen as code page 437.
    EXPECT_EQ(static_cast<unsigned char>(form.front().text[0]), 201);  // ╔
    // The cast is needed where plain char is signed: byte 188 would read as -68 there and could
    // not equal 188.
    EXPECT_EQ(static_cast<unsigned char>(form.back().text[79]), 188);   // ╝
    EXPECT_EQ(static_cast<unsigned char>(form[3].text[79]), 186);       // ║: separators end without a T-piece
}

TEST(PrintLayouts, LinesOfTheirWidthWithTheirTags) {
    struct Row {
        const char* what;
        const LayoutScript& script;
        std::size_t lines;
        std::size_t width;
        char tag;
    };
    const Row rows[] = {
        {"print options box", printOptionsBox(), 9, 43, 'a'},
        {"event report", eventReportLayout(), 33, 79, NoTag},
        {"schedule heading", scheduleHeadingLayout(), 12, 79, NoTag},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // A wrong line count ends the whole test, so the later entries of the table go unchecked.
        // The checks on single lines below only record a failure and go on.
        ASSERT_EQ(row.script.size(), row.lines);
        for (const LayoutLine& line : row.script) {
            EXPECT_EQ(line.text.size(), row.width) << utf8OfCp437(line.text);
            EXPECT_EQ(line.tag, row.tag);
            EXPECT_EQ(line.text.find('?'), std::string::npos) << "a character outside code page 437";
        }
    }
}

TEST(EventFormLayout, BarTexts) {
    // The key bar text is two characters longer than the 80-column row. Index 80 is the first
    // character past the row, and both extra characters must be blanks.
    EXPECT_EQ(KeyBarText.size(), 82u);
    EXPECT_EQ(KeyBarText.substr(80), "  ");
    EXPECT_EQ(SingleLineStatusText.size(), 80u);
    EXPECT_EQ(MultiLineStatusText.size(), 80u);
}

// Every field's cells are blank on the form and sit between its brackets
// (the date's cells between the blanks around its dashes), and the fields are
// in field-number order.
TEST(FieldTable, FieldsSitInTheirBrackets) {
    const LayoutScript& form = eventForm();
    // Field numbers start at 1 and the table at index 0, so field n is entry n - 1.
    for (int n = 1; n <= FieldCount; ++n) {
        const FieldDef& f = fieldDef(fieldNumbered(n));
        SCOPED_TRACE("field " + std::to_string(n));
        EXPECT_EQ(numberOf(f.field), n);
        // Addresses are compared, not contents: fieldDef must hand out the table's own entry, and
        // an equal copy would fail.
        EXPECT_EQ(&f, &fieldTable()[static_cast<std::size_t>(n - 1)]);
        // A field's row and column count from 1 at the top left of the screen, while the script
        // starts at EventFormFirstRow. A field on row 6 is therefore found in form[4].
        const std::string& line = form[static_cast<std::size_t>(f.row - EventFormFirstRow)].text;
        std::size_t first = static_cast<std::size_t>(f.column - 1);
        std::size_t width = static_cast<std::size_t>(f.width);
        EXPECT_EQ(line.substr(first, width), blanks(width));
        // For a field at column 16 with a width of 50, first is 15, so the brackets are looked for
        // at line[14] and line[65].
        char before = line[first - 1];
        char after = line[first + width];
        // The parts of the date have dashes instead of brackets. Fields 5 and 6 must be followed
        // by one and field 7 preceded by one. The outer sides of the date are plain blanks and are
        // not tested.
        if (n == 5 || n == 6) {
            EXPECT_EQ(after, '-');
        } else if (n == 7) {
            EXPECT_EQ(before, '-');
        } else if (n == 9) {
            EXPECT_EQ(std::string({before, after}), "()");
        } else {
            EXPECT_EQ(std::string({before, after}), "[]");
        }
    }
}

TEST(PopupFrameLayout, TenTaggedLinesOfFortyThreeCells) {
    const LayoutScript& frame = popupFrame();
    ASSERT_EQ(frame.size(), 10u);
    for (const LayoutLine& line : frame) {
        SCOPED_TRACE(utf8OfCp437(line.text));
        EXPECT_EQ(line.text.size(), 43u);
        EXPECT_EQ(line.tag, 'a');
        EXPECT_EQ(line.text.find('?'), std::string::npos);
    }
    // The title starts in the 15th cell, after the border and 13 cells of one byte each. In UTF-8
    // that is byte offset 16 instead of 14, because the border alone takes three bytes.
    EXPECT_EQ(utf8OfCp437(frame[1].text).substr(3 + 13, 13), "W A R N I N G");  // ║ is 3 bytes
}

// Every message line starts in column 18 and must end inside the frame
// (column 56 at the latest), two lines for a warning, up to four otherwise.
TEST(PopupFrameLayout, MessageLinesFitTheBox) {
    struct Row {
        BoxInstance instance;
        bool warning;
        std::size_t lines;
    };
    const Row rows[] = {
        {BoxInstance::UnsavedChangesWarning, true, 2}, {BoxInstance::DeleteWarning, true, 2},
        {BoxInstance::DeleteRefusedMessage, false, 4}, {BoxInstance::PrintRefusedNewMessage, false, 4},
        {BoxInstance::PrintRefusedUnsavedMessage, false, 3}, {BoxInstance::NoNextEventMessage, false, 1},
        {BoxInstance::NoPreviousEventMessage, false, 1}, {BoxInstance::DatabaseFullMessage, false, 4},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.instance));
        EXPECT_EQ(isWarningBox(row.instance), row.warning);
        const std::vector<std::string>& lines = boxMessageLines(row.instance);
        EXPECT_EQ(lines.size(), row.lines);
        // A line of n characters that starts in column 18 ends in column 18 + n - 1, so 39
        // characters are the most that pass: 18 + 39 - 1 = 56. The size is cast to int first to
        // keep the sum signed.
        for (const std::string& line : lines) EXPECT_LE(18 + static_cast<int>(line.size()) - 1, 56) << line;
    }
}

// "Printing failed:" and the printer's reason over the four message rows of
// 38 characters, in the screen's code page.
TEST(PopupFrameLayout, PrintFailedMessageWrapsTheReason) {
    struct Row {
        const char* what;
        std::string reason;
        std::vector<std::string> lines;  // as the screen shows them, in UTF-8
    };
    // The first line of the short reason has 34 characters. " within" would make it 41, over the
    // limit of 38, so the word moves down. A single word longer than a row is split at 38
    // characters, as the last entry shows. That entry also ends in "..." because " floor" and the
    // dots would need 39 characters. The typographic apostrophe is expected back as a plain one.
    const Row rows[] = {
        {"a short reason", "lp did not finish within 30 s",
         {"Printing failed: lp did not finish", "within 30 s"}},
        {"lp's own line", "lp: Error - no default destination available.",
         {"Printing failed: lp: Error - no", "default destination available."}},
        {"in German, in UTF-8", "lp: Fehler - kein voreingestelltes Druckziel verf\u00fcgbar.",
         {"Printing failed: lp: Fehler - kein", "voreingestelltes Druckziel verfügbar."}},
        {"in French, with its apostrophe", "lp : erreur - l\u2019imprimante n\u2019existe pas.",
         {"Printing failed: lp : erreur -", "l'imprimante n'existe pas."}},
        {"a reason longer than the rows, cut after a word",
         "lp: Error - the printer at ipp://printhost.example.org:631/printers/Office_Laser_2 on the third "
         "floor has been stopped by its administrator and takes no jobs",
         {"Printing failed: lp: Error - the", "printer at",
          "ipp://printhost.example.org:631/printe", "rs/Office_Laser_2 on the third..."}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        std::vector<std::string> shown;
        for (const std::string& line : printFailedMessageLines(row.reason)) {
            // The width is measured before the conversion to UTF-8, while each character is still
            // one byte. Measured afterwards, a line with an umlaut would count too long.
            EXPECT_LE(line.size(), MessageLineWidth) << line;
            shown.push_back(utf8OfCp437(line));
        }
        EXPECT_EQ(shown, row.lines);
    }
}

TEST(UnitCaptions, ByTypeAndUnit) {
    struct Row {
        char type, unit;
        const char* upper;
        int upperGoal, upperActual;
        const char* lower;
    };
    // Types 'r' and 'w' count minutes per distance, and the other types in the table count
    // distance per hour. Only a small 'm' means miles: 'M', 'K' and a blank give kilometres, and a
    // capital 'R' is not taken for a runner. The five-letter captions start one column later than
    // "Minutes", so both are centred on column 29, and the actual side lies 40 columns to the
    // right.
    const Row rows[] = {
        {'r', 'm', "Minutes", 26, 66, "Per Mile"}, {'w', 'm', "Minutes", 26, 66, "Per Mile"},
        {'r', 'k', "Minutes", 26, 66, "Per Kmtr"}, {'w', ' ', "Minutes", 26, 66, "Per Kmtr"},
        {'c', 'm', "Miles", 27, 67, "Per Hour"},   {'c', 'K', "Kmtrs", 27, 67, "Per Hour"},
        {'x', 'm', "Miles", 27, 67, "Per Hour"},   {'R', 'm', "Miles", 27, 67, "Per Hour"},
        {'r', 'M', "Minutes", 26, 66, "Per Kmtr"},
    };
    for (const Row& row : rows) {
        // The outer parentheses keep the commas inside the braces from being taken as separate
        // macro arguments.
        SCOPED_TRACE((std::string{row.type, '/', row.unit}));
        UnitCaptions c = unitCaptions(participantCountingOf(row.type, row.unit));
        EXPECT_EQ(c.upper, row.upper);
        EXPECT_EQ(c.upperGoalColumn, row.upperGoal);
        EXPECT_EQ(c.upperActualColumn, row.upperActual);
        EXPECT_EQ(c.lower, row.lower);
        EXPECT_EQ(c.lowerGoalColumn, 25);
        EXPECT_EQ(c.lowerActualColumn, 65);
    }
}

TEST(LayoutPainter, TagColourOrLeaveThePairAsItWas) {
    test::TempDir dir;
    VirtualPlatform p(dir.path());
    // Only 'a' and 'b' have a colour here. The script below also uses 'c' and an untagged line,
    // which must not change the pair in use.
    const TagColours colours = {{'a', {7, 4}}, {'b', {0, 1}}};
    const LayoutScript script = layoutScriptOfUtf8({{'b', "╔═╗"}, {'c', "║x║"}, {NoTag, "abc"}, {'a', "end"}});

    p.setColour(2, 3);
    paintLayoutLines(p, script, 0, script.size(), 5, 10, colours);
    EXPECT_EQ(cellsUtf8(p, 5, 10, 12), "╔═╗");
    EXPECT_EQ(cellsUtf8(p, 6, 10, 12), "║x║");
    EXPECT_EQ(cellsUtf8(p, 7, 10, 12), "abc");
    EXPECT_EQ(cellsUtf8(p, 8, 10, 12), "end");
    EXPECT_EQ(cellsUtf8(p, 5, 9, 9), " ");
    // "b" sets its pair; "c" and the untagged line keep it; "a" sets its own.
    for (int row = 5; row <= 8; ++row) {
        // Only the colours of this cell are compared, so its 'x' has no meaning.
        Cell expected = row == 8 ? Cell{'x', 7, 4} : Cell{'x', 0, 1};
        for (int col = 10; col <= 12; ++col) {
            const Cell& c = p.screen().at(row, col);
            EXPECT_EQ(int{c.fg}, int{expected.fg}) << row << "," << col;
            EXPECT_EQ(int{c.bg}, int{expected.bg}) << row << "," << col;
        }
    }
    // A painter without an entry for the first tag prints in the pair that was set.
    p.setColour(2, 3);
    // The first line is tagged 'b', but the empty table has no entry for it, so the pair 2, 3 set
    // just before must remain.
    paintLayoutLine(p, script[0], 1, 1, TagColours{});
    EXPECT_EQ(int{p.screen().at(1, 1).fg}, 2);
    EXPECT_EQ(int{p.screen().at(1, 1).bg}, 3);
    // Three characters printed from column 1 leave the cursor in column 4 of the same row.
    EXPECT_EQ(p.cursorCol(), 4);  // no line break
}

}  // namespace
}  // namespace se
