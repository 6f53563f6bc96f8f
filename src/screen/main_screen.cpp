/*
 * Paints the form in layers, each over the one before: the key bar, the frame lines, the
 * participant line and unit captions as soon as their own row is drawn, and the event's values
 * last. Later layers overwrite cells of the frame, so the order must hold. Text takes the colour
 * pair set most recently.
 */
#include "screen/main_screen.h"

#include "layouts/event_form.h"
#include "layouts/field_table.h"
#include "screen/layout_painter.h"

namespace se {

void paintEventValues(Terminal& terminal, const ColourScheme& colours, const EventRecord& event) {
    terminal.setColour(colours.of(ScreenElement::FieldValue));
    for (const FieldDef& field : fieldTable()) {
        // A value wider than its field (a "%" figure, a damaged record's huge
        // number) runs on over the row, but stops at its last column: it
        // never wraps onto the row below.
        const std::string value = field.shownText(event);
        // The + 1 counts the field's own column: on 80 columns, a field at column 60 keeps 21
        // characters, columns 60 to 80.
        terminal.printAt(field.row, field.column,
                         cutText(value, static_cast<std::size_t>(ScreenCols - field.column + 1)));
    }
}

void paintMainScreen(Terminal& terminal, const ColourScheme& colours, const ParticipantLine& participant,
                     const EventRecord* values) {
    terminal.setColour(colours.of(ScreenElement::KeyBar));
    terminal.printAt(1, 1, KeyBarText);

    const TagColours formColours = {{'a', colours.of(ScreenElement::FormFrameTagA)},
                                    {'b', colours.of(ScreenElement::FormFrame)}};
    const LayoutScript& form = eventForm();
    const UnitCaptions captions = unitCaptions(participant.counting);
    for (std::size_t i = 0; i < form.size(); ++i) {
        const LayoutLine& line = form[i];
        const int row = EventFormFirstRow + static_cast<int>(i);
        paintLayoutLine(terminal, line, row, 1, formColours);
        if (row == ParticipantLineRow) {
            // This pair stays set until a later form line whose tag is in formColours replaces it.
            terminal.setColour(colours.of(ScreenElement::ParticipantLine));
            terminal.placeCursor(ParticipantLineRow, ParticipantLineColumn);
            terminal.printText(participant.shownTypeLabel);
            terminal.printText(participant.participantName.view());
        } else if (row == UpperCaptionRow) {
            // No colour is set here, so the captions take the pair in force after this row's frame
            // line was painted.
            terminal.printAt(row, captions.upperGoalColumn, captions.upper);
            terminal.printAt(row, captions.upperActualColumn, captions.upper);
        } else if (row == LowerCaptionRow) {
            terminal.printAt(row, captions.lowerGoalColumn, captions.lower);
            terminal.printAt(row, captions.lowerActualColumn, captions.lower);
        }
    }

    if (values != nullptr) paintEventValues(terminal, colours, *values);
}

}  // namespace se
