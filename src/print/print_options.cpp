#include "print/print_options.h"

#include <string>
#include <string_view>

#include "help/help_viewer.h"
#include "layouts/print_options_box.h"
#include "layouts/shadow.h"
#include "schedule/schedule_list.h"
#include "screen/layout_painter.h"
#include "screen/main_screen.h"
#include "text/cp437.h"
#include "text/fixed_text.h"

namespace se {

namespace {

constexpr std::string_view DialogEsc = "esc      ";
constexpr std::string_view DialogEnter = "enter    ";
constexpr std::string_view StatusOkay = "okay  ";
constexpr std::string_view StatusBadPage = "e-page";

constexpr std::int16_t DefaultTopMargin = 6;
constexpr std::int16_t DefaultPageLength = 66;
constexpr int MaxTopMargin = 18;
constexpr int MinPageLength = 66;
constexpr int MaxPageLength = 112;

// The colour pairs of the dialog. On display kind "3" they are fixed, and
// over the schedule list they are the reverse of those over the form.
struct DialogColours {
    ColourPair box;  // rows 1 and 25, the box, the legend, blanking the error lines
    ColourPair shadow;
    ColourPair field;
    ColourPair error;
    bool shadowDrawn = true;
    char shade = ' ';
};

DialogColours dialogColours(const ColourScheme& s, PrintVariant variant) {
    constexpr ColourPair blackOnWhite{0, 7};
    constexpr ColourPair whiteOnBlack{7, 0};
    if (s.fixedMonoPairs) {
        if (variant == PrintVariant::Event)
            return {blackOnWhite, blackOnWhite, blackOnWhite, whiteOnBlack, true, MonoShadowChar};
        return {whiteOnBlack, whiteOnBlack, whiteOnBlack, blackOnWhite, false, ' '};
    }
    return {{s.fgBlack, s.bgWhite}, {s.fgBlack, s.bgBlack}, {s.fgWhite, s.bgBlack}, {s.fgWhite, s.bgRed}, true, ' '};
}

// The list rows behind the dialog, as the schedule list writes them.
ColourPair scheduleRowColours(const ColourScheme& s) { return s.pick(s.fgWhite, s.bgRed, {0, 7}); }

// The whole dialog with the given field texts: bars, shadow, box, fields
// and legend.
void paintDialog(ProgramState& state, PrintVariant variant, std::string_view marginText,
                 std::string_view lengthText) {
    Platform& p = state.platform;
    const DialogColours colours = dialogColours(state.colours, variant);

    p.setColour(colours.box);
    p.printAt(1, 1, blanks(ScreenCols));
    p.printAt(25, 1, blanks(ScreenCols));
    p.printAt(1, 1, PrintHelpKeyText);

    if (colours.shadowDrawn) {
        // One row down and two columns right of the box.
        p.setColour(colours.shadow);
        for (int row = 6; row <= 13; ++row) p.printAt(row, 55, std::string(2, colours.shade));
        p.printAt(14, 14, std::string(43, colours.shade));
    }

    const LayoutScript& box = printOptionsBox();
    paintLayoutLines(p, box, 0, box.size(), PrintOptionsBoxRow, PrintOptionsBoxColumn, {{'a', colours.box}});

    p.setColour(colours.field);
    p.printAt(TopMarginRow, OptionFieldColumn - 1, blanks(TopMarginWidth + 2));
    p.printAt(PageLengthRow, OptionFieldColumn - 1, blanks(PageLengthWidth + 2));
    p.printAt(TopMarginRow, OptionFieldColumn, marginText);
    p.printAt(PageLengthRow, OptionFieldColumn, lengthText);

    // [Esc-Cancel]      (Tab)     [<Enter> Print] over the bottom border.
    p.setColour(colours.box);
    p.printAt(13, 14, "[");
    p.printText("Esc");
    p.printText("-Cancel");
    p.printText("]");
    p.printAt(13, 32, "(Tab)");
    static const std::string enterKey = cp437OfUtf8("◄─┘");
    p.printAt(13, 42, "[");
    p.printText(enterKey);
    p.printText(" ");
    p.printText("Print");
    p.printText("]");
}

std::string shownText(const Platform& p, int row, int column, int width) {
    return p.screen().rowText(row).substr(static_cast<std::size_t>(column - 1), static_cast<std::size_t>(width));
}

std::int16_t valueOf(std::string_view text) {
    int value = 0;
    for (char c : text) {
        if (c >= '0' && c <= '9') value = value * 10 + (c - '0');
    }
    return static_cast<std::int16_t>(value);
}

// F1 in a field: the print help, then everything behind the dialog again
// and the dialog with the texts its fields held; the cursor goes back where
// it was.
void showPrintHelp(ProgramState& state, PrintVariant variant) {
    Platform& p = state.platform;
    const int row = p.cursorRow();
    const int column = p.cursorCol();
    state.form.savedMarginText = shownText(p, TopMarginRow, OptionFieldColumn, TopMarginWidth);
    state.form.savedLengthText = shownText(p, PageLengthRow, OptionFieldColumn, PageLengthWidth);

    showHelp(state, HelpText::Print);

    repaintFormFromMemory(state);

    if (variant == PrintVariant::Schedule) {
        paintScheduleFrame(state);
        p.setColour(scheduleRowColours(state.colours));
        paintScheduleRows(state, state.form.scheduleTop, state.form.scheduleBottom);
    }

    paintDialog(state, variant, state.form.savedMarginText.view(), state.form.savedLengthText.view());
    p.setColour(dialogColours(state.colours, variant).field);
    p.placeCursor(row, column);
    p.showCursor();
}

// Puts the cursor on the first cell of a field, shown, and edits it.
std::int16_t editFieldAt(ProgramState& state, PrintVariant variant, int row, int width) {
    state.platform.placeCursor(row, OptionFieldColumn);
    state.platform.showCursor();
    return editOptionField(state, variant, width);
}

}  // namespace

std::int16_t editOptionField(ProgramState& state, PrintVariant variant, int width) {
    Platform& p = state.platform;
    const int row = p.cursorRow();
    const int column = p.cursorCol();
    std::string text = shownText(p, row, column, width);
    int position = 0;
    state.shell.dialogResult = "";
    const ColourPair field = dialogColours(state.colours, variant).field;
    p.setColour(field);

    // Shows the text from its cell first on and puts the cursor back at the
    // edit position.
    auto show = [&](int first) {
        p.setColour(field);
        p.printAt(row, column + first, std::string_view(text).substr(static_cast<std::size_t>(first)));
        p.placeCursor(row, column + position);
    };

    for (bool editing = true; editing;) {
        const Key key = p.waitKey();
        if (!key.isExtended()) {
            const char c = static_cast<char>(key.ch);
            if ((c >= '0' && c <= '9') || c == ' ') {
                text[static_cast<std::size_t>(position)] = c;
                ++position;
                show(position - 1);
                editing = position < width;
            } else if (key.ch == KeyTab) {
                editing = false;
            } else if (key.ch == KeyEnter) {
                state.shell.dialogResult = DialogEnter;
                editing = false;
            } else if (key.ch == KeyEsc) {
                state.shell.dialogResult = DialogEsc;
                editing = false;
            } else if (key.ch == KeyBackspace) {
                if (position > 0) --position;
                text[static_cast<std::size_t>(position)] = ' ';
                show(position);
            }
            continue;
        }
        switch (key.scan) {
            case ScanLeft:
                if (position > 0) {
                    --position;
                    p.placeCursor(row, column + position);
                } else {
                    p.beep();
                }
                break;
            case ScanRight:
                if (position == width - 1) {
                    editing = false;
                } else {
                    ++position;
                    p.placeCursor(row, column + position);
                }
                break;
            case ScanDelete:
                text.erase(static_cast<std::size_t>(position), 1);
                text += ' ';
                show(position);
                break;
            case ScanEnd:
                text.replace(static_cast<std::size_t>(position), std::string::npos,
                             blanks(static_cast<std::size_t>(width - position)));
                show(position);
                break;
            case ScanF1: showPrintHelp(state, variant); break;
            default: break;
        }
    }
    p.hideCursor();
    return valueOf(text);
}

void checkPrintOptions(ProgramState& state, PrintVariant variant) {
    Platform& p = state.platform;
    const DialogColours colours = dialogColours(state.colours, variant);
    p.hideCursor();
    p.setColour(colours.box);
    p.printAt(OptionErrorRow, OptionErrorColumn, blanks(TopMarginError.size()));
    p.printAt(OptionErrorRow + 1, OptionErrorColumn, blanks(PageLengthError.size()));

    const PrintOptions& options = state.printOptions;
    state.shell.printStatus = StatusOkay;
    if (options.topMargin > MaxTopMargin || options.pageLength < MinPageLength || options.pageLength > MaxPageLength)
        state.shell.printStatus = StatusBadPage;
    if (state.shell.printStatus == StatusBadPage) {
        p.setColour(colours.error);
        p.printAt(OptionErrorRow, OptionErrorColumn, TopMarginError);
        p.printAt(OptionErrorRow + 1, OptionErrorColumn, PageLengthError);
        p.beep();
    }
}

void askPrintOptions(ProgramState& state, PrintVariant variant) {
    // Every opening starts from the defaults; an earlier print's values are
    // not kept.
    state.printOptions = PrintOptions{DefaultTopMargin, DefaultPageLength};
    state.shell.printStatus = StatusOkay;
    paintDialog(state, variant, std::to_string(DefaultTopMargin), std::to_string(DefaultPageLength));

    for (;;) {
        state.printOptions.topMargin = editFieldAt(state, variant, TopMarginRow, TopMarginWidth);
        if (state.shell.dialogResult == DialogEsc) return;
        if (state.shell.dialogResult != DialogEnter) {
            state.printOptions.pageLength = editFieldAt(state, variant, PageLengthRow, PageLengthWidth);
            if (state.shell.dialogResult == DialogEsc) return;
            // Tab, Right at its end or a filled field go back to the top margin.
            if (state.shell.dialogResult != DialogEnter) continue;
        }
        // A refused check starts again in the top margin field, the typed
        // texts and the error lines still shown.
        checkPrintOptions(state, variant);
        if (state.shell.printStatus == StatusOkay) return;
    }
}

}  // namespace se
