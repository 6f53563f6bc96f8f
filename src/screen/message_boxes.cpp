/*
 * Paints the two kinds of popup box and waits for their answer. Both start from paintFrame, then
 * add the message lines and the choices written over the bottom border. WarningBox and MessageBox
 * wrap this painting as modals: runModal paints once, then passes each input to answer until a
 * result comes back. The click areas are worked out from the same row and column constants as the
 * painted choices, so the two must change together. The cells under a box are not saved or
 * restored here.
 */
#include "screen/message_boxes.h"

#include <optional>
#include <string>
#include <string_view>

#include "layouts/popup_frame.h"
#include "screen/box_shadow.h"
#include "screen/click_areas.h"
#include "screen/layout_painter.h"
#include "screen/modal.h"
#include "text/cp437.h"
#include "text/fixed_text.h"

namespace se {

namespace {

constexpr int MessageColumn = 18;
constexpr int MessageChoiceColumn = 33;
// With four lines, a warning fills rows 14 to 17 and a message rows 13 to 16.
constexpr int WarningFirstLineRow = 14;
constexpr int MessageFirstLineRow = 13;
constexpr int BottomBorderRow = PopupBoxPlace.bottomRow();

// Steps 1 to 3 of every box: bars blanked, shadow, frame. On display kind "3"
// every cell a box writes is black on white.
void paintFrame(Terminal& terminal, const ColourScheme& colours) {
    // Nothing here shows the cursor again, so it stays hidden after the box is answered unless the
    // caller shows it.
    terminal.hideCursor();

    terminal.setColour(colours.of(ScreenElement::BoxBars));
    // Rows 1 and 25 lose their key hints here, so the caller's repaint has to cover them and not
    // just the box's own area.
    terminal.printAt(1, 1, blanks(ScreenCols));
    terminal.printAt(ScreenRows, 1, blanks(ScreenCols));

    // The frame is painted after the shadow, so a cell that both write ends up as frame.
    paintShadow(terminal, colours, PopupBoxPlace, ScreenElement::BoxShadow);

    const ColourPair other = colours.of(ScreenElement::BoxFrameOther);
    const TagColours frameColours = {
        {'a', colours.of(ScreenElement::BoxFrame)}, {'b', other}, {'c', other}, {'d', other}};
    const LayoutScript& frame = popupFrame();
    paintLayoutLines(terminal, frame, 0, frame.size(), PopupBoxPlace.topRow, PopupBoxPlace.leftColumn, frameColours);
}

// The lines from firstRow down, no more than the message rows hold, each cut
// to their width, so that no message writes over the frame.
void paintMessageLines(Terminal& terminal, const ColourScheme& colours, const std::vector<std::string>& lines,
                       int firstRow) {
    // paintFrame leaves the pair of the last tagged frame line in force, so the text's pair is set
    // anew.
    terminal.setColour(colours.of(ScreenElement::BoxFrame));
    for (std::size_t i = 0; i < lines.size() && i < MessageLineCount; ++i)
        terminal.printAt(firstRow + static_cast<int>(i), MessageColumn, cutText(lines[i], MessageLineWidth));
}

void paintWarning(Terminal& terminal, const ColourScheme& colours, BoxInstance instance) {
    paintFrame(terminal, colours);
    paintMessageLines(terminal, colours, boxMessageLines(instance), WarningFirstLineRow);

    // [Esc-Cancel]           [<Enter> Continue] over the bottom border.
    const ColourPair bracket = colours.of(ScreenElement::BoxBracket);
    const ColourPair keyName = colours.of(ScreenElement::BoxKeyName);
    const ColourPair action = colours.of(ScreenElement::BoxAction);
    terminal.placeCursor(BottomBorderRow, MessageColumn);
    terminal.setColour(bracket);
    terminal.printText("[");
    terminal.setColour(keyName);
    terminal.printText("Esc-");
    terminal.setColour(action);
    terminal.printText("Cancel");
    terminal.setColour(bracket);
    terminal.printText("]           [");
    terminal.setColour(keyName);
    // Code page 437 has one byte per character, so this fills four cells; the conversion runs
    // once, on the first call.
    static const std::string enterKey = cp437OfUtf8("◄─┘ ");
    terminal.printText(enterKey);
    terminal.setColour(action);
    terminal.printText("Continue");
    terminal.setColour(bracket);
    terminal.printText("]");
}

void paintMessage(Terminal& terminal, const ColourScheme& colours, const std::vector<std::string>& lines) {
    paintFrame(terminal, colours);
    terminal.setColour(colours.of(ScreenElement::BoxFrame));
    terminal.printAt(10, 29, "M E S S A G E");
    paintMessageLines(terminal, colours, lines, MessageFirstLineRow);

    const ColourPair bracket = colours.of(ScreenElement::BoxBracket);
    terminal.placeCursor(BottomBorderRow, MessageChoiceColumn);
    terminal.setColour(bracket);
    terminal.printText("[");
    terminal.setColour(colours.of(ScreenElement::BoxKeyName));
    terminal.printText("Esc");
    terminal.setColour(bracket);
    terminal.printText("]");
}

// The warning box: Enter or Esc, or a click on either's choice.
class WarningBox : public Modal<Choice> {
public:
    WarningBox(const ColourScheme& colours, BoxInstance instance) : colours_(colours), instance_(instance) {}
    void paint(Terminal& terminal) override { paintWarning(terminal, colours_, instance_); }
    std::optional<Choice> answer(Terminal&, const InputEvent& input) override {
        // The choice bar as paintWarning writes it, in one piece.
        static const std::string choiceBar = cp437OfUtf8("[Esc-Cancel]           [◄─┘ Continue]");
        static const std::string continueChoice = cp437OfUtf8("[◄─┘ Continue]");
        // The bar starts in MessageColumn: [Esc-Cancel] takes columns 18 to 29 and, after 11
        // blanks, the Enter choice takes 41 to 54. These texts must match what paintWarning prints
        // in pieces, or the clicks land beside the choices.
        const std::optional<Key> key =
            keyOf(input, {labelArea(BottomBorderRow, MessageColumn, choiceBar, "[Esc-Cancel]", charKey(KeyEsc)),
                          labelArea(BottomBorderRow, MessageColumn, choiceBar, continueChoice, charKey(KeyEnter))});
        // An empty key equals neither of the two, so any other input falls through to nullopt and
        // runModal waits again.
        if (key == charKey(KeyEnter)) return Choice::Continue;
        if (key == charKey(KeyEsc)) return Choice::Cancel;
        return std::nullopt;
    }

private:
    const ColourScheme& colours_;
    BoxInstance instance_;
};

// The message box: Esc, or a click on its "[Esc]".
class MessageBox : public Modal<Closed> {
public:
    MessageBox(const ColourScheme& colours, const std::vector<std::string>& lines) : colours_(colours), lines_(lines) {}
    void paint(Terminal& terminal) override { paintMessage(terminal, colours_, lines_); }
    std::optional<Closed> answer(Terminal&, const InputEvent& input) override {
        const std::optional<Key> key =
            keyOf(input, {textArea(BottomBorderRow, MessageChoiceColumn, "[Esc]", charKey(KeyEsc))});
        if (key == charKey(KeyEsc)) return Closed{};
        return std::nullopt;
    }

private:
    // Both members are references, so the scheme and the lines must outlive the box;
    // showMessageBox keeps this by running the modal to its end before it returns.
    const ColourScheme& colours_;
    const std::vector<std::string>& lines_;
};

}  // namespace

Choice showWarningBox(Terminal& terminal, const ColourScheme& colours, BoxInstance instance) {
    WarningBox box(colours, instance);
    return runModal(terminal, box);
}

void showMessageBox(Terminal& terminal, const ColourScheme& colours, BoxInstance instance) {
    // Even if the lines come as a temporary, they live to the end of this full expression, which
    // is after the modal has ended.
    showMessageBox(terminal, colours, boxMessageLines(instance));
}

void showMessageBox(Terminal& terminal, const ColourScheme& colours, const std::vector<std::string>& lines) {
    MessageBox box(colours, lines);
    runModal(terminal, box);
}

}  // namespace se
