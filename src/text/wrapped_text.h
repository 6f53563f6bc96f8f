#pragma once
// A text of any length over the few lines of a fixed width that a box has
// for it.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace se {

// text in lines of at most width characters, at most maxLines of them. Lines
// break at blanks; a word longer than a whole line starts a line of its own
// and breaks where each line ends. Blanks between words count as one,
// and no line begins or ends with one. A text that needs more lines ends the
// last line with "..." after the last of its words that still fits before it
// (inside a word only when that word alone fills the line).
std::vector<std::string> wrappedLines(std::string_view text, std::size_t width, std::size_t maxLines);

}  // namespace se
