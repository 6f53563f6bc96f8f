#include "layouts/field_table.h"

namespace se {

const std::array<FieldDef, FieldCount>& fieldTable() {
    static constexpr std::array<FieldDef, FieldCount> table = {{
        {6, 16, 50, FieldKindText, 1},     // eventName
        {8, 16, 60, FieldKindText, 2},     // info1
        {9, 16, 60, FieldKindText, 3},     // info2
        {10, 16, 60, FieldKindText, 4},    // info3
        {12, 15, 2, FieldKindNumber, 5},   // month
        {12, 18, 2, FieldKindNumber, 6},   // day
        {12, 21, 4, FieldKindNumber, 7},   // year
        {12, 42, 5, FieldKindNumber, 8},   // distance
        {12, 50, 1, FieldKindText, 9},     // distanceUnit
        {15, 6, 3, FieldKindNumber, 10},   // goalHours
        {15, 12, 2, FieldKindNumber, 11},  // goalMinutes
        {15, 17, 2, FieldKindNumber, 12},  // goalSeconds
        {15, 27, 5, FieldKindNumber, 13},  // goalPace
        {15, 46, 3, FieldKindNumber, 14},  // actualHours
        {15, 52, 2, FieldKindNumber, 15},  // actualMinutes
        {15, 57, 2, FieldKindNumber, 16},  // actualSeconds
        {15, 67, 5, FieldKindNumber, 17},  // actualPace, shown only
        {18, 72, 5, FieldKindNumber, 18},  // percentOfGoal, shown only
        {20, 16, 60, FieldKindText, 19},   // comment1
        {21, 16, 60, FieldKindText, 20},   // comment2
        {22, 16, 60, FieldKindText, 21},   // comment3
        {23, 16, 60, FieldKindText, 22},   // comment4
    }};
    return table;
}

const FieldDef& fieldDef(int fieldNo) { return fieldTable().at(static_cast<std::size_t>(fieldNo - 1)); }

}  // namespace se
