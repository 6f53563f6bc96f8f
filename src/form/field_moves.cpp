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

int followingField(int fieldNo) {
    int next = fieldNo + 1;
    if (next == 17) next = 19;  // actual pace and percent of goal are shown only
    if (next > FieldCount) next = 1;
    return next;
}

int precedingField(int fieldNo) {
    int previous = fieldNo - 1;
    if (previous == 18) previous = 16;
    if (previous < 1) previous = FieldCount;
    return previous;
}

}  // namespace

int nextFieldFor(std::string_view keyWord, int fieldNo) {
    if (keyWord == KeyWordTabRight || keyWord == KeyWordRight) return followingField(fieldNo);
    if (keyWord == KeyWordTabLeft || keyWord == KeyWordLeft) return precedingField(fieldNo);
    if (keyWord == KeyWordTop || keyWord == KeyWordPicked) return 1;

    const LineGroup* group = groupOf(fieldNo);
    if (group == nullptr) return fieldNo;
    if (keyWord == KeyWordUp) return fieldNo == group->first ? group->last : fieldNo - 1;
    if (keyWord == KeyWordDown) return fieldNo == group->last ? group->first : fieldNo + 1;
    if (keyWord == KeyWordGroupHome) return group->first;
    if (keyWord == KeyWordGroupEnd) return group->last;
    return fieldNo;
}

int cursorColumnFor(std::string_view keyWord, const FieldDef& next, int previousColumn) {
    const int lastCell = next.column + next.width - 1;
    if (keyWord == KeyWordUp || keyWord == KeyWordDown) return previousColumn;
    if (keyWord == KeyWordLeft || keyWord == KeyWordEnd || keyWord == KeyWordGroupEnd) return lastCell;
    return next.column;
}

}  // namespace se
