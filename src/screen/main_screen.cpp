/*
 * Paints the form line by line from its layout script and lays the changing parts over it. The
 * participant's line and the unit captions are written as soon as the form line of their row is
 * down, and the event's values come last, over the finished form.
 */
#include "screen/main_screen.h"

#include "layouts/event_form.h"
#include "layouts/field_table.h"
#include "screen/layout_painter.h"

namespace se {

void paintEventValues(Terminal& platform, const ColourScheme& colours, const EventRecord& event) {
    platform.setColour(colours.of(ScreenElement::FieldValue));
    for (const FieldDef& field : fieldTable()) {
        // A value wider than its field (a "%" figure, a damaged record's huge
        // number) runs on over the row, but stops at its last column: it
        // never wraps onto the row below.
        const std::string value = field.shownText(event);
        // With 80 columns, a field at column 70 may show 80 - 70 + 1 = 11 characters, in columns
        // 70 to 80.
        platform.printAt(field.row, field.column,
                         cutText(value, static_cast<std::size_t>(ScreenCols - field.column + 1)));
    }
}

void paintMainScreen(Terminal& platform, const ColourScheme& colours, const ParticipantLine& participant,
                     const EventRecord* values) {
    Terminal& p = platform;

    p.setColour(colours.of(ScreenElement::KeyBar));
    p.printAt(1, 1, KeyBarText);

    const TagColours formColours = {{'a', colours.of(ScreenElement::FormFrameTagA)},
                                    {'b', colours.of(ScreenElement::FormFrame)}};
    const LayoutScript& form = eventForm();
    const UnitCaptions captions = unitCaptions(participant.counting);
    for (std::size_t i = 0; i < form.size(); ++i) {
        const LayoutLine& line = form[i];
        const int row = EventFormFirstRow + static_cast<int>(i);
        // This has to come before the row's additions below, as the form line would otherwise be
        // printed over them.
        paintLayoutLine(p, line, row, 1, formColours);
        if (row == ParticipantLineRow) {
            p.setColour(colours.of(ScreenElement::ParticipantLine));
            p.placeCursor(ParticipantLineRow, ParticipantLineColumn);
            // Both texts follow the cursor, so the name starts right after the label, whatever the
            // label's length, even when it is empty.
            p.printText(participant.shownTypeLabel);
            p.printText(participant.participantName.view());
        } else if (row == UpperCaptionRow) {
            // No colour is set here: the captions take the pair the form line of this row was just
            // painted in.
            p.printAt(row, captions.upperGoalColumn, captions.upper);
            p.printAt(row, captions.upperActualColumn, captions.upper);
        } else if (row == LowerCaptionRow) {
            p.printAt(row, captions.lowerGoalColumn, captions.lower);
            p.printAt(row, captions.lowerActualColumn, captions.lower);
        }
    }

    if (values != nullptr) paintEventValues(p, colours, *values);
}

}  // namespace se
