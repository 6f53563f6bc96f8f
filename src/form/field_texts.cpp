/*
 * Writes the event's values over an in-memory copy of the form's rows, then cuts each field's
 * cells back out, so a text can include what a neighbour's overlong value spilled.
 */
#include "form/field_texts.h"

#include <map>

#include "layouts/event_form.h"
#include "platform/terminal/cell_buffer.h"
#include "text/fixed_text.h"

namespace se {

namespace {

// The form's rows as the frame draws them, by screen row.
std::map<int, std::string> frameRows() {
    std::map<int, std::string> rows;
    const LayoutScript& form = eventForm();
    for (std::size_t i = 0; i < form.size(); ++i)
        rows[EventFormFirstRow + static_cast<int>(i)] = fitText(form[i].text, ScreenCols);
    return rows;
}

FieldTexts textsOfRows(const std::map<int, std::string>& rows) {
    FieldTexts texts;
    for (const FieldDef& field : fieldTable()) {
        // Columns count from 1 and substr from 0: column 5, width 2 takes offsets 4 and 5.
        texts[indexOf(field.field)] =
            rows.at(field.row).substr(static_cast<std::size_t>(field.column - 1), static_cast<std::size_t>(field.width));
    }
    return texts;
}

}  // namespace

FieldTexts shownFieldTexts(const EventRecord& event) {
    std::map<int, std::string> rows = frameRows();
    // Order matters: a later field on the row overwrites an earlier value's spill, but only as far
    // as its own text reaches.
    for (const FieldDef& field : fieldTable()) {
        const std::string value = field.shownText(event);
        writeOver(rows.at(field.row), static_cast<std::size_t>(field.column), value);
    }
    return textsOfRows(rows);
}

FieldTexts frameFieldTexts() { return textsOfRows(frameRows()); }

}  // namespace se
