#pragma once
// The two help texts of the help viewer: the participant's documentation of
// the Special Event screen and of the print options. Every line is exactly
// HelpLineWidth characters, filled with blanks on the right, in plain ASCII.
#include <array>
#include <cstddef>
#include <string_view>

namespace se {

constexpr std::size_t HelpLineWidth = 40;

// F1 on the form: what a Special Event is, the fields, the 50-event limit
// and the function keys. Lines 169 and 170 are blank and never shown.
constexpr std::size_t ScreenHelpLineCount = 179;
extern const std::array<std::string_view, ScreenHelpLineCount> ScreenHelpText;

// F1 in the print options dialog: the top margin and the page length, their
// ranges and defaults. Lines 25 and 26 are blank and never shown.
constexpr std::size_t PrintHelpLineCount = 26;
extern const std::array<std::string_view, PrintHelpLineCount> PrintHelpText;

}  // namespace se
