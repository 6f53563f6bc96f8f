#include "print/print_options.h"

#include <string>
#include <string_view>

#include "help/help_viewer.h"
#include "layouts/print_options_box.h"
#include "screen/box_shadow.h"
#include "screen/layout_painter.h"
#include "screen/modal.h"
#include "text/cp437.h"
#include "text/fixed_text.h"

namespace se {

namespace {

constexpr std::int16_t DefaultTopMargin = 6;
constexpr std::int16_t DefaultPageLength = 66;
constexpr int MaxTopMargin = 18;
constexpr int MinPageLength = 66;
constexpr int MaxPageLength = 112;

// The colour pairs of the dialog, over the form or over the schedule list.
// They differ only on the Monochrome kind, where over the list they are the
// reverse of those over the form, and no shadow is drawn.
struct DialogColours {
    ColourPair box;  // rows 1 and 25, the box, the legend, blanking the error lines
    ColourPair field;
    ColourPair error;
    bool shadowDrawn = true;
};

DialogColours dialogColours(const ColourScheme& s, PrintVariant variant) {
    if (variant == PrintVariant::Schedule)
        return {s.of(ScreenElement::PrintBoxOverList), s.of(ScreenElement::PrintFieldOverList),
                s.of(ScreenElement::PrintErrorOverList), !s.fixedMonoPairs};
    return {s.of(ScreenElement::PrintBox), s.of(ScreenElement::PrintField), s.of(ScreenElement::PrintError), true};
}

// The whole dialog with the given field texts: bars, shadow, box, fields
// and legend.
void paintDialog(Terminal& terminal, const ColourScheme& scheme, const DialogColours& colours,
                 std::string_view marginText, std::string_view lengthText) {
    terminal.setColour(colours.box);
    terminal.printAt(1, 1, blanks(ScreenCols));
    terminal.printAt(ScreenRows, 1, blanks(ScreenCols));
    terminal.printAt(1, 1, PrintHelpKeyText);

    if (colours.shadowDrawn) paintShadow(terminal, scheme, PrintOptionsBoxPlace, ScreenElement::BoxShadow);

    const LayoutScript& box = printOptionsBox();
    paintLayoutLines(terminal, box, 0, box.size(), PrintOptionsBoxPlace.topRow, PrintOptionsBoxPlace.leftColumn,
                     {{'a', colours.box}});

    terminal.setColour(colours.field);
    terminal.printAt(TopMarginRow, OptionFieldColumn - 1, blanks(TopMarginWidth + 2));
    terminal.printAt(PageLengthRow, OptionFieldColumn - 1, blanks(PageLengthWidth + 2));
    terminal.printAt(TopMarginRow, OptionFieldColumn, marginText);
    terminal.printAt(PageLengthRow, OptionFieldColumn, lengthText);

    // [Esc-Cancel]      (Tab)     [<Enter> Print] over the bottom border.
    const int legendRow = PrintOptionsBoxPlace.bottomRow();
    terminal.setColour(colours.box);
    terminal.printAt(legendRow, 14, "[");
    terminal.printText("Esc");
    terminal.printText("-Cancel");
    terminal.printText("]");
    terminal.printAt(legendRow, 32, "(Tab)");
    static const std::string enterKey = cp437OfUtf8("◄─┘");
    terminal.printAt(legendRow, 42, "[");
    terminal.printText(enterKey);
    terminal.printText(" ");
    terminal.printText("Print");
    terminal.printText("]");
}

// The lines that say which values the printer's forms take.
void paintErrorLines(Terminal& terminal, const DialogColours& colours) {
    terminal.setColour(colours.error);
    terminal.printAt(OptionErrorRow, OptionErrorColumn, TopMarginError);
    terminal.printAt(OptionErrorRow + 1, OptionErrorColumn, PageLengthError);
}

// The dialog: its two fields as the participant has typed them so far, the
// one being edited, and whether the last check refused them.
class OptionsDialog : public Modal<PrintOptionsLeft> {
public:
    OptionsDialog(const ColourScheme& scheme, PrintVariant variant, Backdrop backdrop)
        : scheme_(scheme), variant_(variant), colours_(dialogColours(scheme, variant)),
          backdrop_(std::move(backdrop)) {}

    void paint(Terminal& terminal) override {
        paintDialog(terminal, scheme_, colours_, margin_.text(), length_.text());
        enterField(terminal, margin_);
    }

    std::optional<PrintOptionsLeft> answer(Terminal& terminal, const InputEvent& input) override {
        const Key* key = input.key();
        if (key == nullptr) return std::nullopt;  // the dialog takes no clicks
        switch (optionFieldKey(terminal, colours_.field, *editing_, *key)) {
            case OptionFieldStep::GoOn: return std::nullopt;
            case OptionFieldStep::Help: showPrintHelp(terminal); return std::nullopt;
            case OptionFieldStep::Esc: return PrintOptionsLeft{};
            case OptionFieldStep::Next:
                // Tab, Right at its end or a filled field go on to the
                // other field.
                enterField(terminal, editing_ == &margin_ ? length_ : margin_);
                return std::nullopt;
            case OptionFieldStep::Enter: break;
        }
        // A refused check starts again in the top margin field, the typed
        // texts and the error lines still shown.
        const PrintOptions options{optionValueOf(margin_.text()), optionValueOf(length_.text())};
        if (checkPrintOptions(terminal, scheme_, variant_, options)) return PrintOptionsLeft{options};
        refused_ = true;
        enterField(terminal, margin_);
        return std::nullopt;
    }

private:
    // Puts the cursor on the first cell of a field, shown, to edit it.
    void enterField(Terminal& terminal, LineEditor& field) {
        editing_ = &field;
        field.setOffset(0);
        terminal.setColour(colours_.field);
        field.placeCursor(terminal);
        terminal.showCursor();
    }

    // F1 in a field: the print help, then what the dialog stands over and
    // the dialog painted again with the texts its fields hold (and the error
    // lines of a refused check); the cursor goes back where it was.
    void showPrintHelp(Terminal& terminal) {
        showHelp(terminal, scheme_, HelpText::Print);
        backdrop_(terminal);
        paintDialog(terminal, scheme_, colours_, margin_.text(), length_.text());
        if (refused_) paintErrorLines(terminal, colours_);
        terminal.setColour(colours_.field);
        editing_->placeCursor(terminal);
        terminal.showCursor();
    }

    const ColourScheme& scheme_;
    PrintVariant variant_;
    DialogColours colours_;
    Backdrop backdrop_;
    bool refused_ = false;
    // Every opening starts from the defaults; an earlier print's values are
    // not kept.
    LineEditor margin_{TopMarginRow, OptionFieldColumn, TopMarginWidth, std::to_string(DefaultTopMargin)};
    LineEditor length_{PageLengthRow, OptionFieldColumn, PageLengthWidth, std::to_string(DefaultPageLength)};
    LineEditor* editing_ = &margin_;
};

}  // namespace

std::int16_t optionValueOf(std::string_view text) {
    int value = 0;
    for (char c : text) {
        if (c >= '0' && c <= '9') value = value * 10 + (c - '0');
    }
    return static_cast<std::int16_t>(value);
}

OptionFieldStep optionFieldKey(Terminal& terminal, ColourPair fieldColours, LineEditor& field, Key key) {
    // Shows the text from its cell first on and puts the cursor back at the
    // edit position.
    auto show = [&](int first) {
        terminal.setColour(fieldColours);
        field.show(terminal, first);
    };
    if (!key.isExtended()) {
        const char c = static_cast<char>(key.ch);
        if ((c >= '0' && c <= '9') || c == ' ') {
            const bool filled = field.type(c);
            show(field.offset() - 1);
            if (!filled) return OptionFieldStep::GoOn;
        } else if (key.ch == KeyTab) {
        } else if (key.ch == KeyEnter) {
            terminal.hideCursor();
            return OptionFieldStep::Enter;
        } else if (key.ch == KeyEsc) {
            terminal.hideCursor();
            return OptionFieldStep::Esc;
        } else {
            if (key.ch == KeyBackspace) {
                field.backspace();
                show(field.offset());
            }
            return OptionFieldStep::GoOn;
        }
        terminal.hideCursor();
        return OptionFieldStep::Next;
    }
    switch (key.scan) {
        case ScanLeft:
            if (field.moveLeft()) field.placeCursor(terminal);
            else terminal.beep();
            return OptionFieldStep::GoOn;
        case ScanRight:
            if (!field.moveRight()) {
                terminal.hideCursor();
                return OptionFieldStep::Next;
            }
            field.placeCursor(terminal);
            return OptionFieldStep::GoOn;
        case ScanDelete:
            field.deleteCharacter();
            show(field.offset());
            return OptionFieldStep::GoOn;
        case ScanEnd:
            field.clearToEnd();
            show(field.offset());
            return OptionFieldStep::GoOn;
        case ScanF1: return OptionFieldStep::Help;
        default: return OptionFieldStep::GoOn;
    }
}

bool checkPrintOptions(Terminal& terminal, const ColourScheme& scheme, PrintVariant variant,
                       const PrintOptions& options) {
    const DialogColours colours = dialogColours(scheme, variant);
    terminal.hideCursor();
    terminal.setColour(colours.box);
    terminal.printAt(OptionErrorRow, OptionErrorColumn, blanks(TopMarginError.size()));
    terminal.printAt(OptionErrorRow + 1, OptionErrorColumn, blanks(PageLengthError.size()));

    if (options.topMargin <= MaxTopMargin && options.pageLength >= MinPageLength && options.pageLength <= MaxPageLength)
        return true;
    paintErrorLines(terminal, colours);
    terminal.beep();
    return false;
}

PrintOptionsLeft askPrintOptions(Terminal& terminal, const ColourScheme& colours, PrintVariant variant,
                                 const Backdrop& backdrop) {
    OptionsDialog dialog(colours, variant, backdrop);
    return runModal(terminal, dialog);
}

}  // namespace se
