#pragma once
// The FieldTable: the 22 fields of the EventForm. Each field's place, width
// and kind, whether it can be edited, and how its member of the event is
// shown in it and read back from what was keyed.
#include <array>
#include <string>
#include <string_view>

#include "layouts/field.h"
#include "store/event_record.h"

namespace se {

enum class FieldKind {
    Number,  // takes digits, the blank and the point
    Text,    // takes every printable character
};

struct FieldDef {
    int row;
    int column;
    int width;
    FieldKind kind;
    Field field;
    // The actual pace and the percent of goal are worked out on save and
    // only shown: the cursor never enters them.
    bool editable;
    // The member as the field shows it. A value wider than the field (a "%"
    // figure, a damaged record's huge number) is longer than width.
    std::string (*shownText)(const EventRecord& event);
    // Stores a keyed text into the member: texts as they are, numbers read
    // from the text (whole-number members rounded half to even, the keyed
    // floats in single precision). Nothing for a field that is not editable.
    void (*storeText)(EventRecord& event, std::string_view text);
};

// In the form's order, the one entry of each field.
const std::array<FieldDef, FieldCount>& fieldTable();
const FieldDef& fieldDef(Field field);
// The field whose cells hold the screen cell, editable or not; nothing
// between the fields.
const FieldDef* fieldAt(int row, int col);

}  // namespace se
