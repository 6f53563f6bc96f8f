/*
 * Binds each form field to its cells on the screen and to the event member behind it. An entry
 * carries two plain functions: one turns the member into the text shown, the other stores keyed
 * text back. Keyed numbers pass through readFieldNumber and are then narrowed to the member's
 * type, while texts are assigned directly. The table is constant and lives for the whole run, so
 * the references and pointers the lookups return stay valid.
 */
#include "layouts/field_table.h"

#include "text/number_text.h"

namespace se {

namespace {

// Nothing is padded or cut here: 1000 goal hours give four characters for a field three wide, so
// whoever paints the text must deal with its length.
std::string wholeNumberText(long value) { return std::to_string(value); }

std::int16_t whole16(std::string_view text) { return roundToInt16(readFieldNumber(text)); }
// Number fields accept a point, so a whole-number member can be keyed with a fraction: in the
// hours field "2.5" stores 2 and "3.5" stores 4.
std::int32_t whole32(std::string_view text) { return roundToInt32(readFieldNumber(text)); }
float single(std::string_view text) { return static_cast<float>(readFieldNumber(text)); }

constexpr auto Text = FieldKind::Text;
constexpr auto Number = FieldKind::Number;

// A text member, shown and stored as it is.
template <auto Member>
std::string textOf(const EventRecord& e) {
    return (e.*Member).str();
}
// The member is a template argument rather than a captured value, because FieldDef holds plain
// function pointers and a capturing lambda does not convert to one.
template <auto Member>
void storeTextIn(EventRecord& e, std::string_view text) {
    e.*Member = text;
}

}  // namespace

const std::array<FieldDef, FieldCount>& fieldTable() {
    // The order must follow the numbers of Field, since fieldDef finds an entry by position:
    // Distance is number 8 and so stands at index 7. Fields that are only shown get a store
    // function that does nothing, so storeText can be called on every entry. The distance unit
    // turns an empty text into a blank, because t[0] needs at least one character.
    static constexpr std::array<FieldDef, FieldCount> table = {{
        {6, 16, 50, Text, Field::EventName, true, textOf<&EventRecord::eventName>, storeTextIn<&EventRecord::eventName>},
        {8, 16, 60, Text, Field::Info1, true, textOf<&EventRecord::info1>, storeTextIn<&EventRecord::info1>},
        {9, 16, 60, Text, Field::Info2, true, textOf<&EventRecord::info2>, storeTextIn<&EventRecord::info2>},
        {10, 16, 60, Text, Field::Info3, true, textOf<&EventRecord::info3>, storeTextIn<&EventRecord::info3>},
        {12, 15, 2, Number, Field::Month, true, [](const EventRecord& e) { return twoDigitText(e.month); },
         [](EventRecord& e, std::string_view t) { e.month = whole16(t); }},
        {12, 18, 2, Number, Field::Day, true, [](const EventRecord& e) { return twoDigitText(e.day); },
         [](EventRecord& e, std::string_view t) { e.day = whole16(t); }},
        {12, 21, 4, Number, Field::Year, true, [](const EventRecord& e) { return wholeNumberText(e.year); },
         [](EventRecord& e, std::string_view t) { e.year = whole16(t); }},
        {12, 42, 5, Number, Field::Distance, true, [](const EventRecord& e) { return plainNumberText(e.distance); },
         [](EventRecord& e, std::string_view t) { e.distance = single(t); }},
        {12, 50, 1, Text, Field::DistanceUnit, true, [](const EventRecord& e) { return std::string(1, e.distanceUnit); },
         [](EventRecord& e, std::string_view t) { e.distanceUnit = t.empty() ? ' ' : t[0]; }},
        {15, 6, 3, Number, Field::GoalHours, true, [](const EventRecord& e) { return wholeNumberText(e.goalHours); },
         [](EventRecord& e, std::string_view t) { e.goalHours = whole32(t); }},
        {15, 12, 2, Number, Field::GoalMinutes, true, [](const EventRecord& e) { return wholeNumberText(e.goalMinutes); },
         [](EventRecord& e, std::string_view t) { e.goalMinutes = whole32(t); }},
        {15, 17, 2, Number, Field::GoalSeconds, true, [](const EventRecord& e) { return wholeNumberText(e.goalSeconds); },
         [](EventRecord& e, std::string_view t) { e.goalSeconds = whole32(t); }},
        {15, 27, 5, Number, Field::GoalPace, true, [](const EventRecord& e) { return oneDecimalField(e.goalPace); },
         [](EventRecord& e, std::string_view t) { e.goalPace = single(t); }},
        {15, 46, 3, Number, Field::ActualHours, true, [](const EventRecord& e) { return wholeNumberText(e.actualHours); },
         [](EventRecord& e, std::string_view t) { e.actualHours = whole32(t); }},
        {15, 52, 2, Number, Field::ActualMinutes, true, [](const EventRecord& e) { return wholeNumberText(e.actualMinutes); },
         [](EventRecord& e, std::string_view t) { e.actualMinutes = whole32(t); }},
        {15, 57, 2, Number, Field::ActualSeconds, true, [](const EventRecord& e) { return wholeNumberText(e.actualSeconds); },
         [](EventRecord& e, std::string_view t) { e.actualSeconds = whole32(t); }},
        {15, 67, 5, Number, Field::ActualPace, false, [](const EventRecord& e) { return oneDecimalField(e.actualPace); },
         [](EventRecord&, std::string_view) {}},
        {18, 72, 5, Number, Field::PercentOfGoal, false, [](const EventRecord& e) { return oneDecimalField(e.percentOfGoal); },
         [](EventRecord&, std::string_view) {}},
        {20, 16, 60, Text, Field::Comment1, true, textOf<&EventRecord::comment1>, storeTextIn<&EventRecord::comment1>},
        {21, 16, 60, Text, Field::Comment2, true, textOf<&EventRecord::comment2>, storeTextIn<&EventRecord::comment2>},
        {22, 16, 60, Text, Field::Comment3, true, textOf<&EventRecord::comment3>, storeTextIn<&EventRecord::comment3>},
        {23, 16, 60, Text, Field::Comment4, true, textOf<&EventRecord::comment4>, storeTextIn<&EventRecord::comment4>},
    }};
    return table;
}

// A value outside 1 to 22 makes at() throw; 0 wraps round to a huge index and is caught too.
const FieldDef& fieldDef(Field field) { return fieldTable().at(indexOf(field)); }

// The right edge is exclusive: Month at column 15, width 2, holds columns 15 and 16, and column 17
// before Day gives nullptr. No two entries share a cell, so the first match is the only one.
const FieldDef* fieldAt(int row, int col) {
    for (const FieldDef& field : fieldTable())
        if (field.row == row && col >= field.column && col < field.column + field.width) return &field;
    return nullptr;
}

}  // namespace se
