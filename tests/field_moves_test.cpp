// Where the form goes after an edit: the next field for each way an edit
// ends and the cell the cursor takes in it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "form/field_moves.h"

namespace se {
namespace {

TEST(NextField, EveryMoveFromTheFieldsWhereItsRuleShows) {
    struct Row {
        FieldMove move;
        int from;
        int next;
    };
    using enum FieldMove;
    const Row rows[] = {
        // Tab, Enter, Right on the last cell, typing the last cell.
        {TabRight, 1, 2},   {Right, 1, 2},      {TabRight, 4, 5},    {TabRight, 16, 19}, {Right, 16, 19},
        {TabRight, 21, 22}, {TabRight, 22, 1},  {Right, 22, 1},
        // Shift+Tab, Left on the first cell.
        {TabLeft, 2, 1},    {Left, 2, 1},       {TabLeft, 19, 16},   {Left, 19, 16},     {TabLeft, 1, 22},
        {Left, 1, 22},      {TabLeft, 5, 4},
        // Up and Down inside the line groups, wrapping; elsewhere they stay.
        {Up, 2, 4},         {Up, 3, 2},         {Up, 4, 3},          {Up, 19, 22},       {Up, 22, 21},
        {Down, 2, 3},       {Down, 4, 2},       {Down, 19, 20},      {Down, 22, 19},
        {Up, 1, 1},         {Down, 1, 1},       {Up, 9, 9},          {Down, 13, 13},
        // Ctrl+Home, Ctrl+End: the group's first and last line; elsewhere the field.
        {GroupHome, 3, 2},  {GroupHome, 2, 2},  {GroupHome, 22, 19}, {GroupEnd, 2, 4},   {GroupEnd, 20, 22},
        {GroupEnd, 22, 22}, {GroupHome, 1, 1},  {GroupEnd, 9, 9},
        // Commands that replaced the event, or a pick in the schedule list.
        {Top, 13, 1},       {Picked, 21, 1},    {Top, 1, 1},         {Picked, 9, 1},
        // Moves that keep the field.
        {Home, 3, 3},       {End, 20, 20},      {Save, 21, 21},      {None, 7, 7},
    };
    for (const Row& row : rows)
        EXPECT_EQ(nextFieldFor(row.move, fieldNumbered(row.from)), fieldNumbered(row.next))
            << "move " << static_cast<int>(row.move) << " from field " << row.from;
}

TEST(NextField, TabVisitsEveryEditableFieldOnceAndShiftTabRetracesIt) {
    const std::vector<int> forward = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 19, 20, 21, 22, 1};
    std::vector<int> visited = {1};
    while (visited.size() < forward.size())
        visited.push_back(numberOf(nextFieldFor(FieldMove::TabRight, fieldNumbered(visited.back()))));
    EXPECT_EQ(visited, forward);

    std::vector<int> back = {1};
    while (back.size() < forward.size())
        back.push_back(numberOf(nextFieldFor(FieldMove::TabLeft, fieldNumbered(back.back()))));
    EXPECT_EQ(back, std::vector<int>(forward.rbegin(), forward.rend()));
}

TEST(CursorColumn, EachMovePutsTheCursorOnItsCell) {
    // Comment line 1 (row 20, columns 16-75) and the one-cell distance unit.
    const FieldDef& commentLine = fieldDef(Field::Comment1);
    const FieldDef& unit = fieldDef(Field::DistanceUnit);
    struct Row {
        FieldMove move;
        const FieldDef* next;
        int previousColumn;
        int column;
    };
    using enum FieldMove;
    const Row rows[] = {
        {Up, &commentLine, 41, 41},       {Down, &commentLine, 16, 16},    {Down, &commentLine, 75, 75},
        {Left, &commentLine, 16, 75},     {End, &commentLine, 30, 75},     {GroupEnd, &commentLine, 30, 75},
        {Home, &commentLine, 30, 16},     {GroupHome, &commentLine, 30, 16}, {TabRight, &commentLine, 30, 16},
        {Right, &commentLine, 76, 16},    {TabLeft, &commentLine, 30, 16}, {Save, &commentLine, 44, 16},
        {Top, &commentLine, 44, 16},      {Picked, &commentLine, 44, 16},  {None, &commentLine, 44, 16},
        {Home, &unit, 50, 50},            {End, &unit, 50, 50},            {Left, &unit, 57, 50},
    };
    for (const Row& row : rows)
        EXPECT_EQ(cursorColumnFor(row.move, *row.next, row.previousColumn), row.column)
            << "move " << static_cast<int>(row.move) << " into field " << numberOf(row.next->field) << " from column "
            << row.previousColumn;
}

}  // namespace
}  // namespace se
