#pragma once
// The texts the form's fields show when they show their members: each
// member through its field's own format, or the frame's cells of a new
// event. The draft answers with these for every field nothing was keyed
// into (Draft::textOf); the field being edited starts from that text, never
// from the screen.
#include <array>
#include <string>

#include "layouts/field_table.h"
#include "store/event_record.h"

namespace se {

// Field n's text is texts[n - 1], exactly as wide as the field.
using FieldTexts = std::array<std::string, FieldCount>;

// What every field shows once the event's values are painted over the form:
// each member in its field's format, in field order, a value wider than its
// field running on over the cells after it (up to the row's end).
FieldTexts shownFieldTexts(const EventRecord& event);

// What every field shows when the form is painted without values: the
// frame's blank cells.
FieldTexts frameFieldTexts();

}  // namespace se
