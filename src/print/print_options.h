#pragma once
// The print options dialog that starts both reports: the top margin and the
// page length of the printer's forms, checked and confirmed, or cancelled.
#include <cstdint>
#include <functional>
#include <optional>

#include "platform/terminal.h"
#include "screen/colour_scheme.h"
#include "screen/line_editor.h"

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

// Opens with the defaults 6 and 66 and runs the dialog: the accepted
// options, or nothing when it was cancelled (nothing may be printed).
// repaintBehind paints again what the dialog stands over, after the print
// help. The box stays on the screen and the cursor is hidden.
std::optional<PrintOptions> askPrintOptions(Terminal& platform, const ColourScheme& colours, PrintVariant variant,
                                            const std::function<void()>& repaintBehind);

// How the edit of one option field ended.
enum class OptionFieldExit {
    Next,   // Tab, Right on its last cell, or the field filled
    Enter,  // print with what the fields hold
    Esc,    // cancel
};

// Edits one option field from the cursor's cell in the field colours:
// digits and the blank type over it, Backspace, Left (a beep on the first
// cell), Right, Del and End edit, F1 calls showHelp. The cursor is hidden on
// return.
OptionFieldExit editOptionField(Terminal& platform, ColourPair fieldColours, LineEditor& field,
                                const std::function<void()>& showHelp);

// The value of an option field's text: its digits read from left to right,
// blanks skipped.
std::int16_t optionValueOf(std::string_view text);

// Accepts a top margin of 0 to 18 and a page length of 66 to 112; otherwise
// shows both error lines with a beep. Either way the error lines of an
// earlier check are blanked first.
bool checkPrintOptions(Terminal& platform, const ColourScheme& colours, PrintVariant variant,
                       const PrintOptions& options);

}  // namespace se
