#pragma once
// Reading the comma-separated items of the product's small text files (the
// hand-off file and the configuration).
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace se {

// The hand-off and configuration files are one short line each: a file
// longer than this is no such file, and is refused without being read.
constexpr std::size_t ItemFileLimit = 4096;

// The items of a text, in order. Items are separated by commas or line ends;
// leading blanks are skipped; an item is either a text in double quotes (the
// quotes dropped, anything up to the next separator ignored) or the
// characters up to the next comma or line end.
std::vector<std::string> readItems(std::string_view text);

// A decimal integer item (blanks around it allowed); nothing when the item
// is not a whole number within 16 bits.
std::optional<int> readInt16Item(std::string_view item);

}  // namespace se
