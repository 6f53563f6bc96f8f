#include "form/event_form.h"

namespace se {

void EventForm::runForm() {
    showCurrentEvent();
    Field wantedField = Field::EventName;
    FieldMove move = FieldMove::None;
    std::optional<int> clickedColumn;  // where a click in another field went
    for (;;) {
        const FieldDef& field = fieldDef(wantedField);
        form_.currentField = wantedField;
        terminal_.placeCursor(field.row,
                              clickedColumn ? *clickedColumn : cursorColumnFor(move, field, terminal_.cursorCol()));
        terminal_.showCursor();

        const EditorResult ended = editField(field);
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
        if (ended.refusedField) {
            // A refused save leaves the event as keyed in the field being
            // edited, so that what the checks normalised there (the unit in
            // upper case, the distance rounded) is as the field shows it.
            // A field no key changed holds its member as stored, which its
            // text may only round (a pace of 8.015267 shows as 8.0): it is
            // not stored back.
            const std::size_t at = indexOf(field.field);
            if (form_.typedFields.test(at)) field.storeText(form_.event, form_.fields[at]);
            if (fieldDef(*ended.refusedField).editable) wantedField = *ended.refusedField;
        }
    }
}

}  // namespace se
