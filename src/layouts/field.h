#pragma once
// The 22 fields of the EventForm by name, in the form's order: the number of
// each is its place in the field table and on the form, and the members of
// an event are named by them everywhere (the checks send the cursor to one,
// the form edits one after another).
#include <cstddef>
#include <cstdint>

namespace se {

enum class Field : std::uint8_t {
    EventName = 1,
    Info1,
    Info2,
    Info3,
    Month,
    Day,
    Year,
    Distance,
    DistanceUnit,
    GoalHours,
    GoalMinutes,
    GoalSeconds,
    GoalPace,
    ActualHours,
    ActualMinutes,
    ActualSeconds,
    ActualPace,     // worked out on save, only shown
    PercentOfGoal,  // worked out on save, only shown
    Comment1,
    Comment2,
    Comment3,
    Comment4,
};

constexpr int FieldCount = 22;

// The field's number, 1 to 22.
constexpr int numberOf(Field field) { return static_cast<int>(field); }
// The field's place in a table of one entry per field, 0 to 21.
constexpr std::size_t indexOf(Field field) { return static_cast<std::size_t>(field) - 1; }
// The field of a number from 1 to 22.
constexpr Field fieldNumbered(int number) { return static_cast<Field>(number); }

// A run of fields, first to last in the form's order.
struct FieldRange {
    Field first;
    Field last;
    constexpr bool holds(Field field) const { return field >= first && field <= last; }
};

// The groups of lines the cursor moves up and down in.
constexpr FieldRange InfoLines{Field::Info1, Field::Info3};
constexpr FieldRange CommentLines{Field::Comment1, Field::Comment4};
// The goal time, and the goal stated as a time or as a pace.
constexpr FieldRange GoalTimeFields{Field::GoalHours, Field::GoalSeconds};
constexpr FieldRange GoalFields{Field::GoalHours, Field::GoalPace};
// The fields whose change makes a save work the goal out again: the
// distance, its unit and the goal.
constexpr FieldRange GoalBasisFields{Field::Distance, Field::GoalPace};

// What an edit of a field does to the goal, whichever key made it (typing,
// Backspace, Delete, a goal time taken from the results). The goal is
// stated in one way only: a goal time zeroes the pace, a pace the time.
enum class GoalEdit {
    None,        // the goal stays as it is
    Basis,       // the distance or its unit: saving works the goal out again
    ZeroesPace,  // a goal time field: as Basis, and the goal pace becomes 0
    ZeroesTime,  // the goal pace: as Basis, and the goal time becomes 0
};

constexpr GoalEdit goalEditOf(Field field) {
    if (GoalTimeFields.holds(field)) return GoalEdit::ZeroesPace;
    if (field == Field::GoalPace) return GoalEdit::ZeroesTime;
    if (GoalBasisFields.holds(field)) return GoalEdit::Basis;
    return GoalEdit::None;
}

}  // namespace se
