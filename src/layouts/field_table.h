#pragma once
// The 22 fields of the EventForm: place, width, kind and number. The field
// numbers name the members of an event everywhere.
#include <array>

namespace se {

constexpr int FieldKindNumber = 1;  // edited by editNumberField
constexpr int FieldKindText = 2;    // edited by editTextField
constexpr int FieldCount = 22;

struct FieldDef {
    int row;
    int column;
    int width;
    int kind;
    int fieldNo;
};

// In field-number order; fieldDef(n) is field n (1 to 22).
const std::array<FieldDef, FieldCount>& fieldTable();
const FieldDef& fieldDef(int fieldNo);

}  // namespace se
