#include "form/form_loop.h"

#include "form/field_editor.h"
#include "form/field_moves.h"
#include "form/field_values.h"
#include "layouts/field_table.h"
#include "screen/main_screen.h"

namespace se {

namespace {

bool isEditableField(int fieldNo) { return fieldNo >= 1 && fieldNo <= FieldCount && fieldNo != 17 && fieldNo != 18; }

}  // namespace

void runForm(ProgramState& state) {
    Platform& platform = state.platform;
    FormState& form = state.form;

    paintMainScreen(state);
    int wantedField = 1;
    form.currentField = 0;
    form.keyWord = KeyWordBlank;
    FieldDef field{};

    for (;;) {
        if (form.validationFailed == Yes) {
            form.validationFailed = No;
            if (isEditableField(form.errorField)) wantedField = form.errorField;
        }
        if (form.currentField != wantedField) {
            field = fieldDef(wantedField);
            form.currentField = static_cast<std::int16_t>(wantedField);
        }

        platform.placeCursor(field.row, cursorColumnFor(form.keyWord.view(), field, platform.cursorCol()));
        platform.showCursor();

        form.keyWord = KeyWordBlank;
        const auto width = static_cast<std::int16_t>(field.width);
        const auto column = static_cast<std::int16_t>(field.column);
        const std::string text = field.kind == FieldKindNumber ? editNumberField(state, width, column)
                                                               : editTextField(state, width, column);

        platform.hideCursor();
        const std::string_view keyWord = form.keyWord.view();
        if (keyWord == KeyWordEsc) return;
        // After a pick in the schedule list the text belongs to the event that
        // is gone. After an accepted Ctrl+S the event in memory is the one
        // read back from the file: storing the text again would undo a goal
        // member the save worked out in this field. A refused save leaves the
        // event as keyed, and the text is stored again, so that what the
        // checks normalised (the unit in upper case) is as the field shows it.
        // Otherwise a text no key changed is the member as shown and is not
        // stored back, so a value wider than its field is never cut.
        const bool savedAndShown = keyWord == KeyWordSave && form.validationFailed != Yes;
        const bool refusedSave = keyWord == KeyWordSave && form.validationFailed == Yes;
        if (keyWord != KeyWordPicked && !savedAndShown && (state.fieldTextKeyed || refusedSave))
            storeFieldText(state, form.currentField, text);
        wantedField = nextFieldFor(keyWord, form.currentField);
    }
}

}  // namespace se
