#include "form/field_moves.h"

namespace se {

namespace {

struct LineGroup {
    int first;
    int last;
};

constexpr LineGroup InfoLines{2, 4};
constexpr LineGroup CommentLines{19, 22};

// The line group a field belongs to; nothing for a field that stands alone.
const LineGroup* groupOf(int fieldNo) {
    for (const LineGroup* group : {&InfoLines, &CommentLines})
        if (fieldNo >= group->first && fieldNo <= group->last) return group;
    return nullptr;
}

// One field on (step +1) or back (step -1), wrapping round the form and
// passing over the fields that are only shown.
int neighbourField(int fieldNo, int step) {
    int next = fieldNo;
    do {
        next += step;
        if (next > FieldCount) next = 1;
        if (next < 1) next = FieldCount;
    } while (!fieldDef(next).editable);
    return next;
}

}  // namespace

int nextFieldFor(FieldMove move, int fieldNo) {
    switch (move) {
        case FieldMove::TabRight:
        case FieldMove::Right: return neighbourField(fieldNo, +1);
        case FieldMove::TabLeft:
        case FieldMove::Left: return neighbourField(fieldNo, -1);
        case FieldMove::Top:
        case FieldMove::Picked: return 1;
        default: break;
    }
    const LineGroup* group = groupOf(fieldNo);
    if (group == nullptr) return fieldNo;
    switch (move) {
        case FieldMove::Up: return fieldNo == group->first ? group->last : fieldNo - 1;
        case FieldMove::Down: return fieldNo == group->last ? group->first : fieldNo + 1;
        case FieldMove::GroupHome: return group->first;
        case FieldMove::GroupEnd: return group->last;
        default: return fieldNo;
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
