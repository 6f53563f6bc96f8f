/*
 * Splits short text into items and reads numbers from them. Items stay plain strings, so a caller
 * checks how many there are and converts those it needs with readInt16Item.
 */
#include "shell/item_reader.h"

#include <charconv>
#include <cstdint>
#include <limits>

namespace se {

namespace {

bool isLineEnd(char c) { return c == '\n' || c == '\r'; }

}  // namespace

std::vector<std::string> readItems(std::string_view text) {
    std::vector<std::string> items;
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n) {
        while (i < n && (text[i] == ' ' || isLineEnd(text[i]))) ++i;  // blanks and empty lines
        if (i >= n) break;
        std::string item;
        if (text[i] == '"') {
            ++i;
            while (i < n && text[i] != '"' && !isLineEnd(text[i])) item += text[i++];
            while (i < n && text[i] != ',' && !isLineEnd(text[i])) ++i;
        } else {
            while (i < n && text[i] != ',' && !isLineEnd(text[i])) item += text[i++];
        }
        items.push_back(std::move(item));
        if (i < n && text[i] == ',') {
            ++i;
            // A comma at the end of a line leaves an empty item behind it.
            std::size_t j = i;
            while (j < n && text[j] == ' ') ++j;
            if (j >= n || isLineEnd(text[j]) || text[j] == ',') {
                // The second comma is left for the next pass, which adds the empty item itself:
                // 1,,2 gives 1, an empty item and 2. Adding it here too would count it twice.
                if (j < n && text[j] == ',') continue;
                items.emplace_back();
                i = j;
            }
        }
    }
    return items;
}

std::optional<int> readInt16Item(std::string_view item) {
    std::size_t first = item.find_first_not_of(' ');
    if (first == std::string_view::npos) return std::nullopt;
    std::size_t last = item.find_last_not_of(' ');
    std::string_view digits = item.substr(first, last - first + 1);
    // std::from_chars takes a minus sign but no plus, so +7 is read as 7 only once its sign is
    // removed.
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    long value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The end check refuses trailing characters, so 12x gives nothing rather than 12.
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    if (value < std::numeric_limits<std::int16_t>::min() || value > std::numeric_limits<std::int16_t>::max())
        return std::nullopt;
    return static_cast<int>(value);
}

}  // namespace se
