#pragma once
// The printed page of one event, and the notice shown instead when its
// figures are too large to work out.
#include <array>
#include <string_view>

#include "layouts/layout_script.h"

namespace se {

// 33 untagged lines of 79 characters. The X characters hold the places of
// the text members; the numbers go at fixed columns.
const LayoutScript& eventReportLayout();
constexpr std::size_t EventReportLineCount = 33;

// A text at a place on the screen.
struct PlacedText {
    int row;
    int column;
    std::string_view text;
};

// Written in black on white over a cleared screen.
constexpr std::array<PlacedText, 4> EventReportAbortBox = {{
    {8, 20, "               V O R N                    "},
    {10, 20, " Print routine is aborted due to exessive "},
    {11, 20, " values in numeric fields!                "},
    {13, 20, "          Press the Esc key               "},
}};

}  // namespace se
