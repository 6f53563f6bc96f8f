#include "form/event_form.h"

namespace se {

void EventForm::runForm() {
    // The form opens on the earliest event.
    const IndexRow& first = store_.index().row(1);
    position_ = first.isEvent() ? Origin(first.recordNo) : std::nullopt;
    showPositionEvent();
    Field wantedField = Field::EventName;
    FieldMove move = FieldMove::None;
    std::optional<int> clickedColumn;  // where a click in another field went
    for (;;) {
        const FieldDef& field = fieldDef(wantedField);
        terminal_.placeCursor(field.row,
                              clickedColumn ? *clickedColumn : cursorColumnFor(move, field, terminal_.cursorCol()));
        terminal_.showCursor();

        const EditEnd ended = editField(field);
        terminal_.hideCursor();
        move = ended.move;
        if (move == FieldMove::Esc) return;
        wantedField = nextFieldFor(move, wantedField);
        clickedColumn.reset();
        if (ended.clicked) {
            // The field clicked, its text as the last field's edit left it
            // (as after Tab), the cursor on the cell clicked.
            wantedField = ended.clicked->field;
            clickedColumn = ended.clicked->column;
        }
        if (ended.refusedField && fieldDef(*ended.refusedField).editable) wantedField = *ended.refusedField;
    }
}

}  // namespace se
