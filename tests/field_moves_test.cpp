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
        Field from;
        Field next;
    };
    using enum FieldMove;
    using enum Field;
    const Row rows[] = {
        // Tab, Enter, Right on the last cell, typing the last cell.
        {TabRight, EventName, Info1},
        {Right, EventName, Info1},
        {TabRight, Info3, Month},
        {TabRight, ActualSeconds, Comment1},
        {Right, ActualSeconds, Comment1},
        {TabRight, Comment3, Comment4},
        {TabRight, Comment4, EventName},
        {Right, Comment4, EventName},
        // Shift+Tab, Left on the first cell.
        {TabLeft, Info1, EventName},
        {Left, Info1, EventName},
        {TabLeft, Comment1, ActualSeconds},
        {Left, Comment1, ActualSeconds},
        {TabLeft, EventName, Comment4},
        {Left, EventName, Comment4},
        {TabLeft, Month, Info3},
        // Up and Down inside the line groups, wrapping; elsewhere they stay.
        {Up, Info1, Info3},
        {Up, Info2, Info1},
        {Up, Info3, Info2},
        {Up, Comment1, Comment4},
        {Up, Comment4, Comment3},
        {Down, Info1, Info2},
        {Down, Info3, Info1},
        {Down, Comment1, Comment2},
        {Down, Comment4, Comment1},
        {Up, EventName, EventName},
        {Down, EventName, EventName},
        {Up, DistanceUnit, DistanceUnit},
        {Down, GoalPace, GoalPace},
        // Ctrl+Home, Ctrl+End: the group's first and last line; elsewhere the field.
        {GroupHome, Info2, Info1},
        {GroupHome, Info1, Info1},
        {GroupHome, Comment4, Comment1},
        {GroupEnd, Info1, Info3},
        {GroupEnd, Comment2, Comment4},
        {GroupEnd, Comment4, Comment4},
        {GroupHome, EventName, EventName},
        {GroupEnd, DistanceUnit, DistanceUnit},
        // Commands that replaced the event, or a pick in the schedule list.
        {Top, GoalPace, EventName},
        {Picked, Comment3, EventName},
        {Top, EventName, EventName},
        {Picked, DistanceUnit, EventName},
        // Moves that keep the field.
        {Home, Info2, Info2},
        {End, Comment2, Comment2},
        {Save, Comment3, Comment3},
        {None, Year, Year},
    };
    for (const Row& row : rows)
        EXPECT_EQ(nextFieldFor(row.move, row.from), row.next)
            << "move " << static_cast<int>(row.move) << " from field " << numberOf(row.from);
}

TEST(NextField, TabVisitsEveryEditableFieldOnceAndShiftTabRetracesIt) {
    using enum Field;
    // The actual pace and the percent of goal are only shown: Tab passes
    // over them.
    const std::vector<Field> forward = {EventName, Info1,       Info2,         Info3,         Month,       Day,
                                        Year,      Distance,    DistanceUnit,  GoalHours,     GoalMinutes, GoalSeconds,
                                        GoalPace,  ActualHours, ActualMinutes, ActualSeconds, Comment1,    Comment2,
                                        Comment3,  Comment4,    EventName};
    std::vector<Field> visited = {EventName};
    while (visited.size() < forward.size()) visited.push_back(nextFieldFor(FieldMove::TabRight, visited.back()));
    EXPECT_EQ(visited, forward);

    std::vector<Field> back = {EventName};
    while (back.size() < forward.size()) back.push_back(nextFieldFor(FieldMove::TabLeft, back.back()));
    EXPECT_EQ(back, std::vector<Field>(forward.rbegin(), forward.rend()));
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
        {Up, &commentLine, 41, 41},
        {Down, &commentLine, 16, 16},
        {Down, &commentLine, 75, 75},
        {Left, &commentLine, 16, 75},
        {End, &commentLine, 30, 75},
        {GroupEnd, &commentLine, 30, 75},
        {Home, &commentLine, 30, 16},
        {GroupHome, &commentLine, 30, 16},
        {TabRight, &commentLine, 30, 16},
        {Right, &commentLine, 76, 16},
        {TabLeft, &commentLine, 30, 16},
        {Save, &commentLine, 44, 16},
        {Top, &commentLine, 44, 16},
        {Picked, &commentLine, 44, 16},
        {None, &commentLine, 44, 16},
        {Home, &unit, 50, 50},
        {End, &unit, 50, 50},
        {Left, &unit, 57, 50},
    };
    for (const Row& row : rows)
        EXPECT_EQ(cursorColumnFor(row.move, *row.next, row.previousColumn), row.column)
            << "move " << static_cast<int>(row.move) << " into field " << numberOf(row.next->field) << " from column "
            << row.previousColumn;
}

}  // namespace
}  // namespace se
