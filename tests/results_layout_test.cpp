// The picture of the results box as data: its frame, and every fixed text
// within the box's inner columns or the 80 columns of a bar.
#include "layouts/results_box_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "text/cp437.h"

namespace se {
namespace {

TEST(ResultsBoxLayout, TwentyTwoFrameLinesOfTheBoxWidthWithRulesAboveAndBelowTheRows) {
    const LayoutScript& frame = resultsBoxFrame();
    const BoxGeometry& box = ResultsBoxPlace;
    // Stops the test on a wrong row count, because rowText below indexes the frame by screen row
    // without checking the range.
    ASSERT_EQ(frame.size(), static_cast<std::size_t>(box.rows));
    for (std::size_t i = 0; i < frame.size(); ++i) {
        SCOPED_TRACE("row " + std::to_string(box.topRow + static_cast<int>(i)) + ": " + utf8OfCp437(frame[i].text));
        // Frame texts hold one byte for each cell of code page 437, so size() counts columns here.
        EXPECT_EQ(frame[i].text.size(), static_cast<std::size_t>(box.columns));
        EXPECT_EQ(frame[i].tag, 'a');
        EXPECT_EQ(frame[i].text.find('?'), std::string::npos) << "a character outside code page 437";
    }
    // The shadow, two columns right of the box, is the screen's last.
    EXPECT_EQ(box.rightColumn() + 2, 80);
    // The row under the box is 24, so the box itself ends on row 23.
    EXPECT_EQ(box.bottomRow() + 1, 24);
    // Takes a screen row, as the layout constants do, and subtracts topRow to get the frame's
    // index from 0.
    auto rowText = [&](int row) { return utf8OfCp437(frame[static_cast<std::size_t>(row - box.topRow)].text); };
    // Nine bytes are three cells: each of these line characters takes three bytes once converted
    // to UTF-8.
    EXPECT_EQ(rowText(ResultsFirstRow - 1).substr(0, 9), "╟──");
    EXPECT_EQ(rowText(ResultsFirstRow + ResultsVisibleRows).substr(0, 9), "╟──");
    // The rule fills the one row between the results and the prediction. The last prediction line
    // is then directly above the bottom frame line.
    EXPECT_EQ(PredictionFirstRow, ResultsFirstRow + ResultsVisibleRows + 1);
    EXPECT_EQ(PredictionFirstRow + PredictionLineCount, box.bottomRow());
}

TEST(ResultsBoxLayout, FixedTextsFitWhereTheyAreWritten) {
    struct Row {
        const char* what;
        std::size_t width;  // cells of code page 437
        int column;
        int lastColumn;  // the last column it may reach
    };
    // Less one because the first column counts too: 74 cells from column 3 end in column 76.
    const int innerLast = ResultsInnerColumn + ResultsInnerWidth - 1;
    const int predictionLast = PredictionColumn + PredictionWidth - 1;
    // Texts in the bars may run to screen column 80, those in the box only to its inner or
    // prediction width. The last two entries check the cells set aside for a field, not a text.
    const Row rows[] = {
        {"status bar", ResultsStatusText.size(), 1, 80},
        {"help key", ResultsHelpKeyText.size(), 1, 80},
        {"Enter hint", resultsEnterText().size(), ResultsEnterColumn, 80},
        {"scroll mark", resultsScrollMarkText().size(), ResultsScrollMarkColumn, innerLast},
        {"no results notice", NoResultsText.size(), NoResultsColumn, innerLast},
        {"cycler", CyclerNoPredictionText.size(), PredictionColumn, predictionLast},
        {"no distance", NoDistanceText.size(), PredictionColumn, predictionLast},
        {"no unit", NoUnitText.size(), PredictionColumn, predictionLast},
        {"type the distance", TypeTheDistanceText.size(), PredictionColumn, predictionLast},
        {"percent, the row's last cell", static_cast<std::size_t>(PercentWidth), PercentColumn, innerLast},
        {"prediction lines", static_cast<std::size_t>(PredictionWidth), PredictionColumn, innerLast},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_LE(row.column + static_cast<int>(row.width) - 1, row.lastColumn);
    }
    // The loop would accept a shorter status bar; this one has to fill its whole row.
    EXPECT_EQ(ResultsStatusText.size(), 80u);
}

}  // namespace
}  // namespace se
