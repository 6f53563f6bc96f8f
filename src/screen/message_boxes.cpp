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
constexpr int WarningFirstLineRow = 14;
constexpr int MessageFirstLineRow = 13;
constexpr int BottomBorderRow = PopupBoxPlace.bottomRow();

// Steps 1 to 3 of every box: bars blanked, shadow, frame. On display kind "3"
// every cell a box writes is black on white.
void paintFrame(Terminal& p, const ColourScheme& colours) {
    p.hideCursor();

    p.setColour(colours.of(ScreenElement::BoxBars));
    p.printAt(1, 1, blanks(ScreenCols));
    p.printAt(25, 1, blanks(ScreenCols));

    paintShadow(p, colours, PopupBoxPlace, ScreenElement::BoxShadow);

    const ColourPair other = colours.of(ScreenElement::BoxFrameOther);
    const TagColours frameColours = {
        {'a', colours.of(ScreenElement::BoxFrame)}, {'b', other}, {'c', other}, {'d', other}};
    const LayoutScript& frame = popupFrame();
    paintLayoutLines(p, frame, 0, frame.size(), PopupBoxPlace.topRow, PopupBoxPlace.leftColumn, frameColours);
}

// The lines from firstRow down, no more than the message rows hold, each cut
// to their width, so that no message writes over the frame.
void paintMessageLines(Terminal& p, const ColourScheme& colours, const std::vector<std::string>& lines, int firstRow) {
    p.setColour(colours.of(ScreenElement::BoxFrame));
    for (std::size_t i = 0; i < lines.size() && i < MessageLineCount; ++i)
        p.printAt(firstRow + static_cast<int>(i), MessageColumn, cutText(lines[i], MessageLineWidth));
}

void paintWarning(Terminal& p, const ColourScheme& colours, BoxInstance instance) {
    paintFrame(p, colours);
    paintMessageLines(p, colours, boxMessageLines(instance), WarningFirstLineRow);

    // [Esc-Cancel]           [<Enter> Continue] over the bottom border.
    const ColourPair bracket = colours.of(ScreenElement::BoxBracket);
    const ColourPair keyName = colours.of(ScreenElement::BoxKeyName);
    const ColourPair action = colours.of(ScreenElement::BoxAction);
    p.placeCursor(BottomBorderRow, MessageColumn);
    p.setColour(bracket);
    p.printText("[");
    p.setColour(keyName);
    p.printText("Esc-");
    p.setColour(action);
    p.printText("Cancel");
    p.setColour(bracket);
    p.printText("]           [");
    p.setColour(keyName);
    static const std::string enterKey = cp437OfUtf8("◄─┘ ");
    p.printText(enterKey);
    p.setColour(action);
    p.printText("Continue");
    p.setColour(bracket);
    p.printText("]");
}

void paintMessage(Terminal& p, const ColourScheme& colours, const std::vector<std::string>& lines) {
    paintFrame(p, colours);
    p.setColour(colours.of(ScreenElement::BoxFrame));
    p.printAt(10, 29, "M E S S A G E");
    paintMessageLines(p, colours, lines, MessageFirstLineRow);

    const ColourPair bracket = colours.of(ScreenElement::BoxBracket);
    p.placeCursor(BottomBorderRow, MessageChoiceColumn);
    p.setColour(bracket);
    p.printText("[");
    p.setColour(colours.of(ScreenElement::BoxKeyName));
    p.printText("Esc");
    p.setColour(bracket);
    p.printText("]");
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
        const std::optional<Key> key =
            keyOf(input, {labelArea(BottomBorderRow, MessageColumn, choiceBar, "[Esc-Cancel]", charKey(KeyEsc)),
                          labelArea(BottomBorderRow, MessageColumn, choiceBar, continueChoice, charKey(KeyEnter))});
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
    const ColourScheme& colours_;
    const std::vector<std::string>& lines_;
};

}  // namespace

Choice showWarningBox(Terminal& terminal, const ColourScheme& colours, BoxInstance instance) {
    WarningBox box(colours, instance);
    return runModal(terminal, box);
}

void showMessageBox(Terminal& terminal, const ColourScheme& colours, BoxInstance instance) {
    showMessageBox(terminal, colours, boxMessageLines(instance));
}

void showMessageBox(Terminal& terminal, const ColourScheme& colours, const std::vector<std::string>& lines) {
    MessageBox box(colours, lines);
    runModal(terminal, box);
}

}  // namespace se
