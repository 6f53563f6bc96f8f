#pragma once
// The %-escape of a byte, "%" and two hexadecimal digits, as the calendar's
// hrefs and the sync's state file write bytes they do not keep as they are.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace se {

// Appends "%XX" for the byte, its digits in upper case.
void appendPercentEscape(std::string& out, std::uint8_t byte);

// The byte of the %-escape that starts at text[at]: "%" and two
// hexadecimal digits of either case; nothing when none starts there.
std::optional<std::uint8_t> percentEscapedByte(std::string_view text, std::size_t at);

}  // namespace se
