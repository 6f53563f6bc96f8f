#include "print/print_options.h"

#include <string>
#include <string_view>

#include "help/help_viewer.h"
#include "layouts/print_options_box.h"
#include "layouts/shadow.h"
#include "screen/layout_painter.h"
#include "text/cp437.h"
#include "text/fixed_text.h"

namespace se {

namespace {

constexpr std::int16_t DefaultTopMargin = 6;
constexpr std::int16_t DefaultPageLength = 66;
constexpr int MaxTopMargin = 18;
constexpr int MinPageLength = 66;
constexpr int MaxPageLength = 112;

// The colour pairs of the dialog. On the Monochrome kind they are fixed, and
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

// The whole dialog with the given field texts: bars, shadow, box, fields
// and legend.
void paintDialog(Terminal& p, const DialogColours& colours, std::string_view marginText,
                 std::string_view lengthText) {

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

// The dialog's two fields, as the participant has typed them so far.
class OptionsDialog {
public:
    OptionsDialog(Terminal& platform, const ColourScheme& scheme, PrintVariant variant,
                  const std::function<void()>& repaintBehind)
        : platform_(platform), scheme_(scheme), variant_(variant), colours_(dialogColours(scheme, variant)),
          repaintBehind_(repaintBehind) {}

    std::optional<PrintOptions> run() {
        paintDialog(platform_, colours_, margin_.text(), length_.text());
        for (;;) {
            OptionFieldExit exit = editField(margin_);
            if (exit == OptionFieldExit::Esc) return std::nullopt;
            if (exit == OptionFieldExit::Next) {
                exit = editField(length_);
                if (exit == OptionFieldExit::Esc) return std::nullopt;
                // Tab, Right at its end or a filled field go back to the top
                // margin.
                if (exit == OptionFieldExit::Next) continue;
            }
            // A refused check starts again in the top margin field, the
            // typed texts and the error lines still shown.
            const PrintOptions options{optionValueOf(margin_.text()), optionValueOf(length_.text())};
            if (checkPrintOptions(platform_, scheme_, variant_, options)) return options;
        }
    }

private:
    // Puts the cursor on the first cell of a field, shown, and edits it.
    OptionFieldExit editField(LineEditor& field) {
        field.setOffset(0);
        field.placeCursor(platform_);
        platform_.showCursor();
        return editOptionField(platform_, colours_.field, field, [&] { showPrintHelp(field); });
    }

    // F1 in a field: the print help, then everything behind the dialog
    // again and the dialog with the texts its fields hold; the cursor goes
    // back where it was.
    void showPrintHelp(const LineEditor& field) {
        showHelp(platform_, scheme_, HelpText::Print);
        repaintBehind_();
        paintDialog(platform_, colours_, margin_.text(), length_.text());
        platform_.setColour(colours_.field);
        field.placeCursor(platform_);
        platform_.showCursor();
    }

    Terminal& platform_;
    const ColourScheme& scheme_;
    PrintVariant variant_;
    DialogColours colours_;
    const std::function<void()>& repaintBehind_;
    // Every opening starts from the defaults; an earlier print's values are
    // not kept.
    LineEditor margin_{TopMarginRow, OptionFieldColumn, TopMarginWidth, std::to_string(DefaultTopMargin)};
    LineEditor length_{PageLengthRow, OptionFieldColumn, PageLengthWidth, std::to_string(DefaultPageLength)};
};

}  // namespace

std::int16_t optionValueOf(std::string_view text) {
    int value = 0;
    for (char c : text) {
        if (c >= '0' && c <= '9') value = value * 10 + (c - '0');
    }
    return static_cast<std::int16_t>(value);
}

OptionFieldExit editOptionField(Terminal& p, ColourPair fieldColours, LineEditor& field,
                                const std::function<void()>& showHelp) {
    p.setColour(fieldColours);
    // Shows the text from its cell first on and puts the cursor back at the
    // edit position.
    auto show = [&](int first) {
        p.setColour(fieldColours);
        field.show(p, first);
    };
    for (;;) {
        const Key key = p.waitKey();
        if (!key.isExtended()) {
            const char c = static_cast<char>(key.ch);
            if ((c >= '0' && c <= '9') || c == ' ') {
                const bool filled = field.type(c);
                show(field.offset() - 1);
                if (filled) break;
            } else if (key.ch == KeyTab) {
                break;
            } else if (key.ch == KeyEnter) {
                p.hideCursor();
                return OptionFieldExit::Enter;
            } else if (key.ch == KeyEsc) {
                p.hideCursor();
                return OptionFieldExit::Esc;
            } else if (key.ch == KeyBackspace) {
                field.backspace();
                show(field.offset());
            }
            continue;
        }
        switch (key.scan) {
            case ScanLeft:
                if (field.moveLeft()) field.placeCursor(p);
                else p.beep();
                break;
            case ScanRight:
                if (!field.moveRight()) {
                    p.hideCursor();
                    return OptionFieldExit::Next;
                }
                field.placeCursor(p);
                break;
            case ScanDelete:
                field.deleteCharacter();
                show(field.offset());
                break;
            case ScanEnd:
                field.clearToEnd();
                show(field.offset());
                break;
            case ScanF1: showHelp(); break;
            default: break;
        }
    }
    p.hideCursor();
    return OptionFieldExit::Next;
}

bool checkPrintOptions(Terminal& p, const ColourScheme& scheme, PrintVariant variant, const PrintOptions& options) {
    const DialogColours colours = dialogColours(scheme, variant);
    p.hideCursor();
    p.setColour(colours.box);
    p.printAt(OptionErrorRow, OptionErrorColumn, blanks(TopMarginError.size()));
    p.printAt(OptionErrorRow + 1, OptionErrorColumn, blanks(PageLengthError.size()));

    if (options.topMargin <= MaxTopMargin && options.pageLength >= MinPageLength && options.pageLength <= MaxPageLength)
        return true;
    p.setColour(colours.error);
    p.printAt(OptionErrorRow, OptionErrorColumn, TopMarginError);
    p.printAt(OptionErrorRow + 1, OptionErrorColumn, PageLengthError);
    p.beep();
    return false;
}

std::optional<PrintOptions> askPrintOptions(Terminal& platform, const ColourScheme& colours, PrintVariant variant,
                                            const std::function<void()>& repaintBehind) {
    return OptionsDialog(platform, colours, variant, repaintBehind).run();
}

}  // namespace se
