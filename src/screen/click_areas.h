#pragma once
// Where a click stands for a key: the hints of the bars (" F1-Help " on the
// form's key bar, "Esc" on a status line) and the choices of the boxes
// ("[Esc-Cancel]"), each over the cells its label covers; and how far the
// wheel scrolls.
#include <initializer_list>
#include <optional>
#include <string_view>

#include "platform/terminal/input_event.h"
#include "platform/terminal/keys.h"

namespace se {

// The lines one notch of the mouse wheel scrolls a list or a text by.
constexpr int WheelScrollLines = 3;

struct ClickArea {
    int row;
    int firstColumn;
    int lastColumn;  // before firstColumn: an area no click hits
    Key key;

    bool contains(int atRow, int atCol) const {
        return atRow == row && atCol >= firstColumn && atCol <= lastColumn;
    }
};

// The cells that label covers where text is printed from column of row,
// found by its place in the text (its first one), so that the area follows
// the text. A label the text lacks covers no cell.
ClickArea labelArea(int row, int column, std::string_view text, std::string_view label, Key key);

// The cells of the whole text printed from column of row, its trailing
// blanks left out.
ClickArea textArea(int row, int column, std::string_view text, Key key);

// The key of the area a click hits; nothing for a click elsewhere and for
// every other mouse event.
std::optional<Key> keyClicked(std::initializer_list<ClickArea> areas, const MouseEvent& event);

// The key an input comes to: a key is itself, a click on an area is the
// area's key; nothing for every other mouse event.
std::optional<Key> keyOf(const InputEvent& input, std::initializer_list<ClickArea> areas);

}  // namespace se
