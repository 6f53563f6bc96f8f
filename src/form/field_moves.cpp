#include "form/field_moves.h"

namespace se {

namespace {

// The line group a field belongs to; nothing for a field that stands alone.
const FieldRange* groupOf(Field field) {
    for (const FieldRange* group : {&InfoLines, &CommentLines})
        if (group->holds(field)) return group;
    return nullptr;
}

// One field on (step +1) or back (step -1), wrapping round the form and
// passing over the fields that are only shown.
Field neighbourField(Field field, int step) {
    int next = numberOf(field);
    do {
        next += step;
        if (next > FieldCount) next = 1;
        if (next < 1) next = FieldCount;
    } while (!fieldDef(fieldNumbered(next)).editable);
    return fieldNumbered(next);
}

// The line above or below in a group.
Field lineAfter(Field field, int step) { return fieldNumbered(numberOf(field) + step); }

}  // namespace

Field nextFieldFor(FieldMove move, Field field) {
    switch (move) {
        case FieldMove::TabRight:
        case FieldMove::Right: return neighbourField(field, +1);
        case FieldMove::TabLeft:
        case FieldMove::Left: return neighbourField(field, -1);
        case FieldMove::Top:
        case FieldMove::Picked: return Field::EventName;
        default: break;
    }
    const FieldRange* group = groupOf(field);
    if (group == nullptr) return field;
    switch (move) {
        case FieldMove::Up: return field == group->first ? group->last : lineAfter(field, -1);
        case FieldMove::Down: return field == group->last ? group->first : lineAfter(field, +1);
        case FieldMove::GroupHome: return group->first;
        case FieldMove::GroupEnd: return group->last;
        default: return field;
    }
}

int cursorColumnFor(FieldMove move, const FieldDef& next, int previousColumn) {
    const int lastCell = next.column + next.width - 1;
    switch (move) {
        case FieldMove::Up:
        case FieldMove::Down: return previousColumn;
        case FieldMove::Left:
        case FieldMove::End:
        case FieldMove::GroupEnd: return lastCell;
        default: return next.column;
    }
}

}  // namespace se
