// The places of the framed pop-ups and the shadow each casts: the cells, the
// frames that fill the places, and the one painter's colours and shade.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "layouts/box_geometry.h"
#include "layouts/help_box.h"
#include "layouts/popup_frame.h"
#include "layouts/print_options_box.h"
#include "layouts/results_box_layout.h"
#include "screen/box_shadow.h"
#include "test_support.h"
#include "virtual_platform.h"

namespace se {
namespace {

using Cells = std::set<std::pair<int, int>>;  // row, column

Cells cellsOf(const std::vector<RowCells>& runs) {
    Cells cells;
    for (const RowCells& run : runs)
        for (int col = run.column; col < run.column + run.length; ++col) cells.emplace(run.row, col);
    return cells;
}

// Two columns on a range of rows, and one row from a column to a column.
Cells shadowOf(int sideFirstRow, int sideLastRow, int sideColumn, int bottomRow, int bottomFrom, int bottomTo) {
    Cells cells;
    for (int row = sideFirstRow; row <= sideLastRow; ++row) cells.insert({{row, sideColumn}, {row, sideColumn + 1}});
    for (int col = bottomFrom; col <= bottomTo; ++col) cells.emplace(bottomRow, col);
    return cells;
}

// Each box's shadow as its screen has it: the message and print boxes list
// their side down to the box's bottom row, the help and results boxes down to
// the shadow's own row; both ways name the same cells, as the row under the
// box reaches the side's two columns.
TEST(BoxShadow, EachBoxCastsItsShadowOneRowDownAndTwoColumnsRight) {
    struct Row {
        const char* what;
        BoxGeometry box;
        int bottomRow, rightColumn;
        Cells shadow;
    };
    const Row rows[] = {
        {"warning and message boxes", PopupBoxPlace, 18, 57, shadowOf(10, 18, 58, 19, 17, 59)},
        {"print options", PrintOptionsBoxPlace, 13, 54, shadowOf(6, 13, 55, 14, 14, 56)},
        {"help", HelpBoxPlace, 15, 44, shadowOf(3, 16, 45, 16, 3, 46)},
        {"results", ResultsBoxPlace, 23, 78, shadowOf(3, 24, 79, 24, 3, 80)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(row.box.bottomRow(), row.bottomRow);
        EXPECT_EQ(row.box.rightColumn(), row.rightColumn);
        EXPECT_EQ(cellsOf(row.box.shadowCells()), row.shadow);
        // None inside the box.
        for (const auto& [r, c] : row.shadow) {
            const bool inBox =
                r >= row.box.topRow && r <= row.bottomRow && c >= row.box.leftColumn && c <= row.rightColumn;
            EXPECT_FALSE(inBox) << "row " << r << " column " << c;
        }
    }
}

// A help text shorter than the box would be: the box, and its shadow, as
// high as the text is long.
TEST(BoxShadow, AShorterHelpBoxCastsAShorterShadow) {
    const BoxGeometry box = HelpBoxPlace.withRows(5);
    EXPECT_EQ(box.bottomRow(), 6);
    EXPECT_EQ(cellsOf(box.shadowCells()), shadowOf(3, 7, 45, 7, 3, 46));
}

TEST(BoxShadow, FramesFillTheirPlaces) {
    struct Row {
        const char* what;
        const LayoutScript& frame;
        BoxGeometry box;
    };
    const Row rows[] = {
        {"warning and message boxes", popupFrame(), PopupBoxPlace},
        {"print options", printOptionsBox(), PrintOptionsBoxPlace},
        {"results", resultsBoxFrame(), ResultsBoxPlace},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_EQ(row.frame.size(), static_cast<std::size_t>(row.box.rows));
        for (const LayoutLine& line : row.frame) EXPECT_EQ(line.text.size(), static_cast<std::size_t>(row.box.columns));
    }
}

// The painter writes the shadow's cells and no other, in the element's pair,
// with blanks or, on the Monochrome kind "3", the medium shade. The help
// shadow stays black on black where the boxes' follows the slots.
TEST(BoxShadow, PaintedInTheElementsPairWithTheSchemesShade) {
    struct Row {
        char kind;
        ScreenElement shadow;
        ColourPair pair;
        std::uint8_t shade;
    };
    const Row rows[] = {
        {'1', ScreenElement::BoxShadow, {0, 0}, ' '},  {'3', ScreenElement::BoxShadow, {0, 7}, 177},
        {'4', ScreenElement::BoxShadow, {7, 0}, ' '},  {'1', ScreenElement::HelpShadow, {0, 0}, ' '},
        {'3', ScreenElement::HelpShadow, {0, 7}, 177}, {'4', ScreenElement::HelpShadow, {0, 0}, ' '},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string("display kind ") + row.kind);
        test::TempDir dir;
        VirtualPlatform p(dir.path());
        p.setColour(2, 3);
        p.placeCursor(1, 1);
        p.printText(std::string(ScreenRows * ScreenCols, 'x'));
        paintShadow(p, buildColourScheme(displayKindOf(row.kind)), PopupBoxPlace, row.shadow);

        const Cells shadow = cellsOf(PopupBoxPlace.shadowCells());
        int wrong = 0;
        for (int r = 1; r <= ScreenRows && wrong < 5; ++r) {
            for (int c = 1; c <= ScreenCols && wrong < 5; ++c) {
                const Cell want = shadow.contains({r, c}) ? Cell{row.shade, static_cast<std::uint8_t>(row.pair.fg),
                                                                 static_cast<std::uint8_t>(row.pair.bg)}
                                                          : Cell{'x', 2, 3};
                if (p.screen().at(r, c) == want) continue;
                ++wrong;
                ADD_FAILURE() << "row " << r << " column " << c;
            }
        }
    }
}

}  // namespace
}  // namespace se
