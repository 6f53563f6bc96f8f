#include "screen/message_boxes.h"

#include <optional>
#include <string>
#include <string_view>

#include "layouts/popup_frame.h"
#include "layouts/shadow.h"
#include "screen/modal.h"
#include "screen/click_areas.h"
#include "screen/layout_painter.h"
#include "text/cp437.h"
#include "text/fixed_text.h"

namespace se {

namespace {

// The colour pairs of a box. On display kind "3" every cell the box writes is
// black on white; otherwise the pairs come from the scheme's slots.
struct BoxColours {
    ColourPair bars;
    ColourPair shadow;
    ColourPair frame;       // lines tagged "a", the title word, the message lines
    ColourPair frameOther;  // lines tagged "b", "c" or "d"
    ColourPair bracket;     // brackets and the gap of the choice bar
    ColourPair keyName;
    ColourPair action;
};

BoxColours boxColours(const ColourScheme& s) {
    constexpr ColourPair blackOnWhite{0, 7};
    return {
        s.pick(s.fgBlack, s.bgWhite, blackOnWhite),     s.pick(s.fgBlack, s.bgBlack, blackOnWhite),
        s.pick(s.fgWhite, s.bgRed, blackOnWhite),       s.pick(s.fgBlack, s.bgRed, blackOnWhite),
        s.pick(s.fgWhite, s.bgRed, blackOnWhite),       s.pick(s.fgBrightWhite, s.bgRed, blackOnWhite),
        s.pick(s.fgYellow, s.bgRed, blackOnWhite),
    };
}

constexpr int MessageColumn = 18;
constexpr int MessageChoiceColumn = 33;
constexpr int WarningFirstLineRow = 14;
constexpr int MessageFirstLineRow = 13;
constexpr int BottomBorderRow = 18;
// The shadow lies one row down and two columns right of the frame.
constexpr int ShadowRight = 58;
constexpr int ShadowBottomRow = 19;

// Steps 1 to 3 of every box: bars blanked, shadow, frame.
void paintFrame(Terminal& p, const ColourScheme& s, const BoxColours& colours) {
    p.hideCursor();

    p.setColour(colours.bars);
    p.printAt(1, 1, blanks(ScreenCols));
    p.printAt(25, 1, blanks(ScreenCols));

    char shade = s.fixedMonoPairs ? MonoShadowChar : ' ';
    p.setColour(colours.shadow);
    for (int row = 10; row <= 18; ++row) p.printAt(row, ShadowRight, std::string(2, shade));
    p.printAt(ShadowBottomRow, 17, std::string(43, shade));

    const TagColours frameColours = {{'a', colours.frame},
                                     {'b', colours.frameOther},
                                     {'c', colours.frameOther},
                                     {'d', colours.frameOther}};
    const LayoutScript& frame = popupFrame();
    paintLayoutLines(p, frame, 0, frame.size(), PopupFrameRow, PopupFrameColumn, frameColours);
}

// The lines from firstRow down, no more than the message rows hold, each cut
// to their width, so that no message writes over the frame.
void paintMessageLines(Terminal& p, const BoxColours& colours, const std::vector<std::string>& lines, int firstRow) {
    p.setColour(colours.frame);
    for (std::size_t i = 0; i < lines.size() && i < MessageLineCount; ++i)
        p.printAt(firstRow + static_cast<int>(i), MessageColumn, cutText(lines[i], MessageLineWidth));
}

void paintWarning(Terminal& p, const ColourScheme& scheme, BoxInstance instance) {
    const BoxColours colours = boxColours(scheme);
    paintFrame(p, scheme, colours);
    paintMessageLines(p, colours, boxMessageLines(instance), WarningFirstLineRow);

    // [Esc-Cancel]           [<Enter> Continue] over the bottom border.
    p.placeCursor(BottomBorderRow, MessageColumn);
    p.setColour(colours.bracket);
    p.printText("[");
    p.setColour(colours.keyName);
    p.printText("Esc-");
    p.setColour(colours.action);
    p.printText("Cancel");
    p.setColour(colours.bracket);
    p.printText("]           [");
    p.setColour(colours.keyName);
    static const std::string enterKey = cp437OfUtf8("◄─┘ ");
    p.printText(enterKey);
    p.setColour(colours.action);
    p.printText("Continue");
    p.setColour(colours.bracket);
    p.printText("]");
}

void paintMessage(Terminal& p, const ColourScheme& scheme, const std::vector<std::string>& lines) {
    const BoxColours colours = boxColours(scheme);
    paintFrame(p, scheme, colours);
    p.setColour(colours.frame);
    p.printAt(10, 29, "M E S S A G E");
    paintMessageLines(p, colours, lines, MessageFirstLineRow);

    p.placeCursor(BottomBorderRow, MessageChoiceColumn);
    p.setColour(colours.bracket);
    p.printText("[");
    p.setColour(colours.keyName);
    p.printText("Esc");
    p.setColour(colours.bracket);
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
    return runModal(terminal, box).result;
}

void showMessageBox(Terminal& terminal, const ColourScheme& colours, BoxInstance instance) {
    showMessageBox(terminal, colours, boxMessageLines(instance));
}

void showMessageBox(Terminal& terminal, const ColourScheme& colours, const std::vector<std::string>& lines) {
    MessageBox box(colours, lines);
    runModal(terminal, box);
}

}  // namespace se
