#pragma once
// Where a framed pop-up stands on the 80 x 25 screen and the cells of the
// shadow it casts.
#include <vector>

namespace se {

// A run of cells on one row: from column on, length cells.
struct RowCells {
    int row = 1;
    int column = 1;
    int length = 0;
    bool operator==(const RowCells&) const = default;
};

// A box's place and size: its top border's row, its left border's column,
// and how many rows and columns it spans, borders included.
struct BoxGeometry {
    int topRow = 1;
    int leftColumn = 1;
    int rows = 1;
    int columns = 1;

    constexpr int bottomRow() const { return topRow + rows - 1; }
    constexpr int rightColumn() const { return leftColumn + columns - 1; }

    // The same box with another number of rows, from the same top row.
    constexpr BoxGeometry withRows(int rowCount) const { return {topRow, leftColumn, rowCount, columns}; }

    // The shadow lies one row down and two columns right of the box: the
    // two columns right of it on every row but its top row, then the row
    // under it, shifted right by two, as long as the box is wide; that row
    // takes the corner under the two columns. Top to bottom.
    std::vector<RowCells> shadowCells() const {
        std::vector<RowCells> cells;
        for (int row = topRow + ShadowDown; row <= bottomRow(); ++row)
            cells.push_back({row, rightColumn() + 1, ShadowRight});
        cells.push_back({bottomRow() + ShadowDown, leftColumn + ShadowRight, columns});
        return cells;
    }

    static constexpr int ShadowDown = 1;
    static constexpr int ShadowRight = 2;

    bool operator==(const BoxGeometry&) const = default;
};

}  // namespace se
