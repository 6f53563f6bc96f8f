/*
 * Supplies the picture of the warning and message boxes and the words that go into it. The frame
 * and the fixed messages are written here in UTF-8, converted to code page 437 on first use and
 * then handed out by reference from function-local statics, so callers may keep the reference but
 * share one unchanging copy. The text for a failed print depends on the printer's reason, so it is
 * built anew for each call and returned by value. Frame and messages are separate: the message
 * lines fit the blank rows of the frame only because both keep to the same measures.
 */
#include "layouts/popup_frame.h"

#include <array>
#include <initializer_list>
#include <string_view>

#include "text/cp437.h"
#include "text/wrapped_text.h"

namespace se {

namespace {

// Converts line by line, keeping order and count, so the caller's list decides how many message
// rows are used. The result owns its strings and does not depend on the views passed in. Nothing
// is padded, cut or measured here: a text must already be within MessageLineWidth and
// MessageLineCount, because only printFailedMessageLines wraps its text.
std::vector<std::string> linesOfUtf8(std::initializer_list<std::string_view> lines) {
    std::vector<std::string> out;
    for (std::string_view line : lines) out.push_back(cp437OfUtf8(line));
    return out;
}

}  // namespace

// The picture is painted from row 9, so the title is on row 10, the rule on row 12 and the blank
// inner rows are 13 to 17. Four message rows take 13 to 16 and leave row 17 free above the border.
// A message of 38 characters from column 18 ends at column 55, short of the right border at column
// 57. Moving the rule or removing a blank line therefore also moves the room for the messages.
const LayoutScript& popupFrame() {
    // Converted once, on the first call. A border character takes three bytes in UTF-8 but one in
    // code page 437, so the top line is 129 bytes in the source and 43 after conversion, one byte
    // for each screen cell.
    static const LayoutScript script = layoutScriptOfUtf8({
        {'a', "╔═════════════════════════════════════════╗"},
        {'a', "║             W A R N I N G               ║"},
        {'a', "║                                         ║"},
        {'a', "╠═════════════════════════════════════════╣"},
        {'a', "║                                         ║"},
        {'a', "║                                         ║"},
        {'a', "║                                         ║"},
        {'a', "║                                         ║"},
        {'a', "║                                         ║"},
        {'a', "╚═════════════════════════════════════════╝"},
    });
    return script;
}

// The warnings are listed by name and not by their position in the enum. A new instance counts as
// a message box, closed by Esc alone, until it is added here.
bool isWarningBox(BoxInstance instance) {
    return instance == BoxInstance::UnsavedChangesWarning || instance == BoxInstance::DeleteWarning;
}

// The texts are matched to the instances by position only, so an instance added, removed or moved
// in BoxInstance needs the same change in this array, and its size of 12 has to follow. An entry
// left out at the end would still compile and give a box without message lines.
const std::vector<std::string>& boxMessageLines(BoxInstance instance) {
    // In the order of BoxInstance.
    static const std::array<std::vector<std::string>, 12> lines = {
        linesOfUtf8({"Changes made to the displayed Special",
                     "Event have not been saved.       "}),
        linesOfUtf8({"You are about to delete the displayed",
                     "Special Event from your database."}),
        linesOfUtf8({"The displayed Special Event is being  ",
                     "created. It has not been saved to your",
                     "database. The Delete function cannot",
                     "be used."}),
        linesOfUtf8({"The displayed Special Event is being  ",
                     "created. It has not been saved to your",
                     "database. The Print function cannot ",
                     "be used."}),
        linesOfUtf8({"Changes made to the displayed Special ",
                     "Event have not been saved. The Print  ",
                     "function cannot be used.            "}),
        linesOfUtf8({"No next event - at bottom of database "}),
        linesOfUtf8({"No previous event - at top of database"}),
        linesOfUtf8({"The Special Event database is full.   ",
                     "It will hold a max of 50 events.      ",
                     "You must delete an old event before   ",
                     "you can add a new event.              "}),
        linesOfUtf8({"Another run changed or deleted this   ",
                     "Special Event since it was shown here.",
                     "Yours is saved as a new event; what   ",
                     "the other run saved stays as it was.  "}),
        linesOfUtf8({"Another run changed this Special Event",
                     "meanwhile. Yours is saved as a new    ",
                     "event, listed at a later start once   ",
                     "one of the 50 events is deleted.      "}),
        linesOfUtf8({"Another run changed this Special Event",
                     "since it was shown here, so it is not ",
                     "deleted. It is shown as it is now.    "}),
        linesOfUtf8({"Another program is writing the events ",
                     "file just now, so nothing was deleted.",
                     "Try again in a moment.                "}),
    };
    // The enumerators count from 0 without gaps: DeleteWarning is 1 and takes the second entry,
    // DatabaseFullMessage is 7 and takes the eighth. The index is not checked, so the instance
    // must be one of the named enumerators.
    return lines[static_cast<std::size_t>(instance)];
}

// The reason is converted before it is wrapped, so that the width counts screen cells and not the
// bytes of a longer encoding. "Printing failed: " takes 17 of the 38 characters of the first row,
// which leaves 21 there for the start of the reason; the four rows together offer 152 characters.
std::vector<std::string> printFailedMessageLines(std::string_view reason) {
    return wrappedLines("Printing failed: " + cp437OfMessageText(reason), MessageLineWidth, MessageLineCount);
}

}  // namespace se
