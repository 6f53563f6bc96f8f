#pragma once
// The print options dialog that starts both reports: the top margin and the
// page length of the printer's forms, checked and confirmed, or cancelled.
#include <cstdint>
#include <optional>

#include "platform/terminal/terminal.h"
#include "screen/colour_scheme.h"
#include "screen/line_editor.h"
#include "screen/modal.h"

namespace se {

// The two print options of one report.
struct PrintOptions {
    std::int16_t topMargin = 6;    // blank lines at the top of every page, 0 to 18
    std::int16_t pageLength = 66;  // lines of one page, 66 to 112
    bool operator==(const PrintOptions&) const = default;
};

// Over which screen the dialog stands: the form (event report) or the
// schedule list (schedule report). The variants differ in their monochrome
// colours and the shadow.
enum class PrintVariant {
    Event,
    Schedule,
};

// How the dialog was left: with the accepted options, or nothing when it
// was cancelled (nothing may be printed).
struct PrintOptionsLeft {
    std::optional<PrintOptions> accepted;
};

// Opens with the defaults 6 and 66 and runs the dialog: how it was left.
// F1 shows the print help; what the dialog stands over (backdrop) and the
// dialog come back after it. The box stays on the screen and the cursor is
// hidden.
PrintOptionsLeft askPrintOptions(Terminal& terminal, const ColourScheme& colours, PrintVariant variant,
                                 const Backdrop& backdrop);

// What one key did to an option field being edited.
enum class OptionFieldStep {
    GoOn,   // the edit goes on
    Next,   // Tab, Right on its last cell, or the field filled: the field is left
    Enter,  // print with what the fields hold
    Esc,    // cancel
    Help,   // F1: the print help is asked for
};

// One key in an option field, the cursor in its cell and the field colours
// set: digits and the blank type over it, Backspace, Left (a beep on the
// first cell), Right, Del and End edit. The cursor is hidden when the key
// leaves the field.
OptionFieldStep optionFieldKey(Terminal& terminal, ColourPair fieldColours, LineEditor& field, Key key);

// The value of an option field's text: its digits read from left to right,
// blanks skipped.
std::int16_t optionValueOf(std::string_view text);

// Accepts a top margin of 0 to 18 and a page length of 66 to 112; otherwise
// shows both error lines with a beep. Either way the error lines of an
// earlier check are blanked first.
bool checkPrintOptions(Terminal& terminal, const ColourScheme& colours, PrintVariant variant,
                       const PrintOptions& options);

}  // namespace se
