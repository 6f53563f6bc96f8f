#pragma once
// The frame of the warning and message boxes and the message lines of each
// box instance.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "layouts/box_geometry.h"
#include "layouts/layout_script.h"

namespace se {

// The warning and message boxes over the form.
enum class BoxInstance {
    UnsavedChangesWarning,
    DeleteWarning,
    DeleteRefusedMessage,
    PrintRefusedNewMessage,
    PrintRefusedUnsavedMessage,
    NoNextEventMessage,
    NoPreviousEventMessage,
    DatabaseFullMessage,
    // Another run's change to the events file met a save or a delete.
    SavedAsNewEventMessage,
    SavedBeyondTheIndexMessage,
    DeleteChangedMessage,
    DeleteBusyMessage,
};

// Ten lines of 43 characters, every line tagged "a", painted on rows 9 to 18
// from column 15: the box spans columns 15 to 57, its shadow columns 58 and
// 59 and row 19. The title line reads "W A R N I N G".
const LayoutScript& popupFrame();
constexpr BoxGeometry PopupBoxPlace{9, 15, 10, 43};

// The message lines of a box instance, code page 437, exactly as stored
// (trailing blanks included): two for a warning, one to four for a message.
const std::vector<std::string>& boxMessageLines(BoxInstance instance);

// Whether the instance is a warning box (Esc or Enter) or a message box (Esc).
bool isWarningBox(BoxInstance instance);

// The message rows of a box: from row 13, at most four, of at most 38
// characters each, from column 18.
constexpr std::size_t MessageLineWidth = 38;
constexpr std::size_t MessageLineCount = 4;

// The message lines of the box that says a print failed: "Printing failed:"
// and the printer's reason, as the spooler wrote it, over the message rows
// in the code page of the screen, ended with "..." when it is longer.
std::vector<std::string> printFailedMessageLines(std::string_view reason);

}  // namespace se
