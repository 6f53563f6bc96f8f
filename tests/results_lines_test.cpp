// The rows of the results box as texts: a name too long for its cells says
// that it was cut, and a distance shows the hundredths it has.
#include "results/results_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "layouts/results_box_layout.h"
#include "results_test_support.h"

namespace se {
namespace {

using test::pastResult;

// The cells of a row text from one screen column to another.
std::string cells(const std::string& row, int fromColumn, int toColumn) {
    return row.substr(static_cast<std::size_t>(fromColumn - ResultsInnerColumn),
                      static_cast<std::size_t>(toColumn - fromColumn + 1));
}

ResultRow onlyRow(std::string_view name, float distance, char unit) {
    const std::vector<ResultRow> rows =
        buildResultsTable({pastResult(1, name, 6, 1, 1990, distance, unit, {0, 50, 0})}, test::ResultsToday);
    return rows.at(0);
}

TEST(ResultsLines, ANameTooLongForItsCellsEndsWithTheCutMark) {
    struct Row {
        const char* name;
        std::string shown;  // the 22 cells from the name's column, then the blank after them
    };
    const Row rows[] = {
        {"Lakeside 10K", "Lakeside 10K           "},
        {"Exactly Twenty-Two Ch.", "Exactly Twenty-Two Ch. "},
        {"Twenty-Three Character", "Twenty-Three Character "},
        {"Twenty-Three Characters", "Twenty-Three Characte~ "},
        {"City Marathon of the Lakes and the Rivers Region", "City Marathon of the ~ "},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string text = resultRowText(onlyRow(row.name, 10, 'K'), false);
        ASSERT_EQ(text.size(), static_cast<std::size_t>(ResultsInnerWidth));
        EXPECT_EQ(cells(text, NameColumn, NameColumn + NameWidth), row.shown);
    }
}

TEST(ResultsLines, ADistanceShowsTheHundredthsItHas) {
    struct Row {
        float distance;
        char unit;
        std::string shown;  // the distance cells, right-aligned
    };
    const Row rows[] = {
        {10.04f, 'K', "  10.04 km"}, {10.0f, 'K', "   10.0 km"}, {26.2f, 'M', "   26.2 mi"},
        {13.1f, 'M', "   13.1 mi"}, {6.21f, 'M', "   6.21 mi"}, {0.05f, 'K', "   0.05 km"},
        {999.99f, 'K', " 999.99 km"}, {9999.9f, 'K', " 9999.9 km"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.distance);
        const std::string text = resultRowText(onlyRow("Run", row.distance, row.unit), false);
        EXPECT_EQ(cells(text, DistanceColumn, DistanceColumn + DistanceWidth - 1), row.shown);
    }
}

}  // namespace
}  // namespace se
