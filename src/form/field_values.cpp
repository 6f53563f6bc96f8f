#include "form/field_values.h"

#include <string>

#include "layouts/field_table.h"
#include "store/events_file.h"
#include "text/fixed_text.h"
#include "text/number_text.h"

namespace se {

namespace {

std::string wholeNumberText(long value) { return std::to_string(value); }

// The member of field fieldNo as it is shown in its field.
std::string fieldValueText(const EventRecord& e, int fieldNo) {
    switch (fieldNo) {
    case 1: return e.eventName.str();
    case 2: return e.info1.str();
    case 3: return e.info2.str();
    case 4: return e.info3.str();
    case 5: return twoDigitText(e.month);
    case 6: return twoDigitText(e.day);
    case 7: return wholeNumberText(e.year);
    case 8: return plainNumberText(e.distance);
    case 9: return std::string(1, e.distanceUnit);
    case 10: return wholeNumberText(e.goalHours);
    case 11: return wholeNumberText(e.goalMinutes);
    case 12: return wholeNumberText(e.goalSeconds);
    case 13: return oneDecimalField(e.goalPace);
    case 14: return wholeNumberText(e.actualHours);
    case 15: return wholeNumberText(e.actualMinutes);
    case 16: return wholeNumberText(e.actualSeconds);
    case 17: return oneDecimalField(e.actualPace);
    case 18: return oneDecimalField(e.percentOfGoal);
    case 19: return e.comment1.str();
    case 20: return e.comment2.str();
    case 21: return e.comment3.str();
    case 22: return e.comment4.str();
    default: return {};
    }
}

}  // namespace

void paintEventValues(ProgramState& state) {
    if (state.form.keepBuffer != Yes) {
        readEventRecord(state, state.index.row(state.form.currentRow).recordNo);
    }
    state.form.unsavedChanges = No;
    state.form.goalEdited = No;

    Platform& p = state.platform;
    ColourPair values = fieldValueColours(state.colours);
    p.setColour(values);
    for (const FieldDef& field : fieldTable()) {
        // A value wider than its field (a "%" figure, a damaged record's huge
        // number) runs on over the row, but stops at its last column: it
        // never wraps onto the row below.
        const std::string value = fieldValueText(state.currentEvent, field.fieldNo);
        p.printAt(field.row, field.column, cutText(value, static_cast<std::size_t>(ScreenCols - field.column + 1)));
    }
}

void storeFieldText(ProgramState& state, int fieldNo, std::string_view text) {
    EventRecord& e = state.currentEvent;
    // Whole-number members round half to even; the two keyed floats take the
    // number in single precision.
    auto whole16 = [&] { return roundToInt16(readFieldNumber(text)); };
    auto whole32 = [&] { return roundToInt32(readFieldNumber(text)); };
    auto single = [&] { return static_cast<float>(readFieldNumber(text)); };
    switch (fieldNo) {
    case 1: e.eventName = text; break;
    case 2: e.info1 = text; break;
    case 3: e.info2 = text; break;
    case 4: e.info3 = text; break;
    case 5: e.month = whole16(); break;
    case 6: e.day = whole16(); break;
    case 7: e.year = whole16(); break;
    case 8: e.distance = single(); break;
    case 9: e.distanceUnit = text.empty() ? ' ' : text[0]; break;
    case 10: e.goalHours = whole32(); break;
    case 11: e.goalMinutes = whole32(); break;
    case 12: e.goalSeconds = whole32(); break;
    case 13: e.goalPace = single(); break;
    case 14: e.actualHours = whole32(); break;
    case 15: e.actualMinutes = whole32(); break;
    case 16: e.actualSeconds = whole32(); break;
    case 19: e.comment1 = text; break;
    case 20: e.comment2 = text; break;
    case 21: e.comment3 = text; break;
    case 22: e.comment4 = text; break;
    default: break;  // 17 and 18 are computed, never keyed
    }
}

void commitFieldText(ProgramState& state) { storeFieldText(state, state.form.currentField, state.fieldText); }

}  // namespace se
