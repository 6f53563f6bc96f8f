#include "help/help_viewer.h"

#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "layouts/help_box.h"
#include "layouts/help_texts.h"
#include "screen/box_shadow.h"
#include "screen/click_areas.h"
#include "screen/modal.h"
#include "text/cp437.h"
#include "text/fixed_text.h"

namespace se {

namespace {

constexpr std::string_view HelpKeyHint = " F1-Help   ";
constexpr std::string_view EscBarText =
    "                                       Esc                                      ";

std::span<const std::string_view> helpLines(HelpText text) {
    if (text == HelpText::Print) return PrintHelpText;
    return ScreenHelpText;
}

// The window: `windowLines` lines of the text from line `top` (from 1).
void writeWindow(Terminal& terminal, const ColourScheme& colours, const std::vector<std::string>& lines, int top,
                 int windowLines) {
    terminal.setColour(colours.of(ScreenElement::HelpBox));
    for (int i = 0; i < windowLines; ++i) {
        terminal.printAt(HelpWindowFirstRow + i, HelpWindowColumn, lines[static_cast<std::size_t>(top - 1 + i)]);
    }
}

// Where the window's first line goes for a key: Down and Up one line, PgDn
// and PgUp a window's lines, Home and End the first and the last window,
// never past lastTop, the line Down stops at; every other key leaves it.
int topAfterKey(Key key, int top, int lastTop, int windowLines) {
    int wanted = top;
    if (key == scanKey(ScanDown)) wanted = top + 1;
    else if (key == scanKey(ScanUp)) wanted = top - 1;
    else if (key == scanKey(ScanPageDown)) wanted = top + windowLines;
    else if (key == scanKey(ScanPageUp)) wanted = top - windowLines;
    else if (key == scanKey(ScanHome)) wanted = 1;
    else if (key == scanKey(ScanEnd)) wanted = lastTop;
    return std::clamp(wanted, 1, lastTop);
}

// The viewer: the frame painted once, the window again at every key.
class HelpViewer : public Modal<Closed> {
public:
    HelpViewer(const ColourScheme& colours, HelpText text) : colours_(colours) {
        // The text as a table of lines of HelpLineWidth characters.
        for (std::string_view line : helpLines(text)) lines_.push_back(fitText(line, HelpLineWidth));
        lineCount_ = static_cast<int>(lines_.size());
        box_ = HelpBoxPlace.withRows(std::min(lineCount_, HelpBoxPlace.rows));
        windowLines_ = std::max(box_.rows - 2, 0);
        // Down stops once line n - 2 of the n lines is the window's last, so
        // the text's last two lines (blank in both texts) are never shown.
        // The other ways through the text stop there too.
        lastTop_ = std::max(lineCount_ - box_.rows + 1, 1);
    }

    void paint(Terminal& terminal) override {
        const int bottomRow = box_.bottomRow();
        terminal.hideCursor();
        terminal.setColour(colours_.of(ScreenElement::HelpBarBlanks));
        terminal.printAt(1, 1, blanks(ScreenCols));
        terminal.setColour(colours_.of(ScreenElement::HelpKey));
        terminal.printAt(1, 1, HelpKeyHint);
        terminal.setColour(colours_.of(ScreenElement::HelpStatusLine));
        terminal.printAt(ScreenRows, 1, EscBarText);

        paintShadow(terminal, colours_, box_, ScreenElement::HelpShadow);

        static const std::string topBorder = cp437OfUtf8("╔══════════════════════════════════════════╗");
        static const std::string bottomBorder = cp437OfUtf8("╚══════════════════════════════════════════╝");
        static const std::string sideLine = cp437OfUtf8("║                                          ║");
        static const std::string scrollMark = "[ \x18\x19 Scroll ]";
        terminal.setColour(colours_.of(ScreenElement::HelpBox));
        terminal.printAt(box_.topRow, box_.leftColumn, topBorder);
        terminal.printAt(bottomRow, box_.leftColumn, bottomBorder);
        if (lineCount_ > box_.rows) terminal.printAt(bottomRow, HelpScrollMarkColumn, scrollMark);
        for (int row = box_.topRow + 1; row < bottomRow; ++row) terminal.printAt(row, box_.leftColumn, sideLine);
        writeWindow(terminal, colours_, lines_, top_, windowLines_);
    }

    std::optional<Closed> answer(Terminal& terminal, const InputEvent& input) override {
        if (const MouseEvent* mouse = input.mouse(); mouse && mouse->wheelStep() != 0) {
            top_ = std::clamp(top_ + mouse->wheelStep() * WheelScrollLines, 1, lastTop_);
        } else {
            // A click on the Esc of row 25 is Esc; every other click, a
            // release, a drag, is ignored.
            const std::optional<Key> key = keyOf(input, {labelArea(ScreenRows, 1, EscBarText, "Esc", charKey(KeyEsc))});
            if (!key) return std::nullopt;
            if (key == charKey(KeyEsc)) return Closed{};
            top_ = topAfterKey(*key, top_, lastTop_, windowLines_);
        }
        // Every other key, and a move at its limit, only writes the window
        // again; the frame and the bars stay as they are.
        writeWindow(terminal, colours_, lines_, top_, windowLines_);
        return std::nullopt;
    }

private:
    const ColourScheme& colours_;
    std::vector<std::string> lines_;
    int lineCount_ = 0;
    BoxGeometry box_ = HelpBoxPlace;
    int windowLines_ = 0;
    int lastTop_ = 1;
    int top_ = 1;
};

}  // namespace

Closed showHelp(Terminal& terminal, const ColourScheme& colours, HelpText text) {
    HelpViewer viewer(colours, text);
    return runModal(terminal, viewer);
}

}  // namespace se
