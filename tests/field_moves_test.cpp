// Where the form goes after an edit: the next field for each KeyWord and the
// cell the cursor takes in it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "form/field_moves.h"

namespace se {
namespace {

TEST(NextField, EveryKeyWordFromTheFieldsWhereItsRuleShows) {
    struct Row {
        const char* keyWord;
        int from;
        int next;
    };
    const Row rows[] = {
        // Tab, Enter, Right on the last cell, typing the last cell.
        {"tabr", 1, 2},   {"rite", 1, 2},   {"tabr", 4, 5},   {"tabr", 16, 19}, {"rite", 16, 19},
        {"tabr", 21, 22}, {"tabr", 22, 1},  {"rite", 22, 1},
        // Shift+Tab, Left on the first cell.
        {"tabl", 2, 1},   {"left", 2, 1},   {"tabl", 19, 16}, {"left", 19, 16}, {"tabl", 1, 22},
        {"left", 1, 22},  {"tabl", 5, 4},
        // Up and Down inside the line groups, wrapping; elsewhere they stay.
        {"up  ", 2, 4},   {"up  ", 3, 2},   {"up  ", 4, 3},   {"up  ", 19, 22}, {"up  ", 22, 21},
        {"down", 2, 3},   {"down", 4, 2},   {"down", 19, 20}, {"down", 22, 19},
        {"up  ", 1, 1},   {"down", 1, 1},   {"up  ", 9, 9},   {"down", 13, 13},
        // Ctrl+Home, Ctrl+End: the group's first and last line; elsewhere the field.
        {"chom", 3, 2},   {"chom", 2, 2},   {"chom", 22, 19}, {"cend", 2, 4},   {"cend", 20, 22},
        {"cend", 22, 22}, {"chom", 1, 1},   {"cend", 9, 9},
        // Commands that replaced the event, or a pick in the schedule list.
        {"top ", 13, 1},  {"snew", 21, 1},  {"top ", 0, 1},   {"snew", 0, 1},
        // Words that keep the field.
        {"home", 3, 3},   {"endd", 20, 20}, {"save", 21, 21}, {"    ", 7, 7},
    };
    for (const Row& row : rows)
        EXPECT_EQ(nextFieldFor(row.keyWord, row.from), row.next)
            << "\"" << row.keyWord << "\" from field " << row.from;
}

TEST(NextField, TabVisitsEveryEditableFieldOnceAndShiftTabRetracesIt) {
    const std::vector<int> forward = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 19, 20, 21, 22, 1};
    std::vector<int> visited = {1};
    while (visited.size() < forward.size()) visited.push_back(nextFieldFor("tabr", visited.back()));
    EXPECT_EQ(visited, forward);

    std::vector<int> back = {1};
    while (back.size() < forward.size()) back.push_back(nextFieldFor("tabl", back.back()));
    EXPECT_EQ(back, std::vector<int>(forward.rbegin(), forward.rend()));
}

TEST(CursorColumn, EachKeyWordPutsTheCursorOnItsCell) {
    // Comment line 1 (row 20, columns 16-75) and the one-cell distance unit.
    const FieldDef commentLine{20, 16, 60, FieldKindText, 19};
    const FieldDef unit{12, 50, 1, FieldKindText, 9};
    struct Row {
        const char* keyWord;
        const FieldDef* next;
        int previousColumn;
        int column;
    };
    const Row rows[] = {
        {"up  ", &commentLine, 41, 41}, {"down", &commentLine, 16, 16}, {"down", &commentLine, 75, 75},
        {"left", &commentLine, 16, 75}, {"endd", &commentLine, 30, 75}, {"cend", &commentLine, 30, 75},
        {"home", &commentLine, 30, 16}, {"chom", &commentLine, 30, 16}, {"tabr", &commentLine, 30, 16},
        {"rite", &commentLine, 76, 16}, {"tabl", &commentLine, 30, 16}, {"save", &commentLine, 44, 16},
        {"top ", &commentLine, 44, 16}, {"snew", &commentLine, 44, 16}, {"    ", &commentLine, 44, 16},
        {"home", &unit, 50, 50},        {"endd", &unit, 50, 50},        {"left", &unit, 57, 50},
    };
    for (const Row& row : rows)
        EXPECT_EQ(cursorColumnFor(row.keyWord, *row.next, row.previousColumn), row.column)
            << "\"" << row.keyWord << "\" into field " << row.next->fieldNo << " from column "
            << row.previousColumn;
}

}  // namespace
}  // namespace se
