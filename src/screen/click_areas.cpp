/*
 * Turns mouse clicks into the keys they stand for, by building areas from the printed texts and
 * testing the click against them.
 */
#include "screen/click_areas.h"

namespace se {

ClickArea labelArea(int row, int column, std::string_view text, std::string_view label, Key key) {
    const std::size_t at = label.empty() ? std::string_view::npos : text.find(label);
    // The last column is one before the first, so contains is false for every column.
    if (at == std::string_view::npos) return ClickArea{row, column, column - 1, key};
    const int first = column + static_cast<int>(at);
    // " F1-Help " printed from column 1 has "F1-Help" at index 1, which gives columns 2 to 8.
    return ClickArea{row, first, first + static_cast<int>(label.size()) - 1, key};
}

ClickArea textArea(int row, int column, std::string_view text, Key key) {
    const std::size_t last = text.find_last_not_of(' ');
    // A text of blanks alone gets width 0 and so an area no click hits.
    const int width = last == std::string_view::npos ? 0 : static_cast<int>(last) + 1;
    return ClickArea{row, column, column + width - 1, key};
}

std::optional<Key> keyClicked(std::initializer_list<ClickArea> areas, const MouseEvent& event) {
    if (!event.isClick()) return std::nullopt;
    // Where areas overlap, the first in the list wins.
    for (const ClickArea& area : areas)
        if (area.contains(event.row, event.col)) return area.key;
    return std::nullopt;
}

std::optional<Key> keyOf(const InputEvent& input, std::initializer_list<ClickArea> areas) {
    if (const Key* key = input.key()) return *key;
    // An input without a key must be a mouse event, since its pointer is used unchecked.
    return keyClicked(areas, *input.mouse());
}

}  // namespace se
