/*
 * Writes one byte as a %-escape and reads one back, the empty optional telling a broken escape
 * from an escaped zero byte.
 */
#include "text/percent_escape.h"

namespace se {

namespace {

std::optional<int> hexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return std::nullopt;
}

}  // namespace

void appendPercentEscape(std::string& out, std::uint8_t byte) {
    constexpr std::string_view Digits = "0123456789ABCDEF";
    out += '%';
    out += Digits[byte >> 4];
    out += Digits[byte & 0xF];
}

std::optional<std::uint8_t> percentEscapedByte(std::string_view text, std::size_t at) {
    // The test of at comes first so that the subtraction cannot wrap round; "%4" is turned down
    // because only two bytes are left.
    if (at >= text.size() || text.size() - at < 3 || text[at] != '%') return std::nullopt;
    const std::optional<int> high = hexDigitValue(text[at + 1]);
    const std::optional<int> low = hexDigitValue(text[at + 2]);
    if (!high || !low) return std::nullopt;
    return static_cast<std::uint8_t>(*high * 16 + *low);
}

}  // namespace se
