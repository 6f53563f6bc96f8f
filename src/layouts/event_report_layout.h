#pragma once
// The printed page of one event, and the notice shown instead when its
// figures are too large to work out.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "layouts/layout_script.h"
#include "store/codes.h"

namespace se {

// 33 untagged lines of 79 characters. The X characters hold the places of
// the text members; the numbers go at fixed columns.
const LayoutScript& eventReportLayout();
constexpr std::size_t EventReportLineCount = 33;

// The headings over the paces, written into lines 17 and 18 over the
// layout's "Minutes" and "per Mile": the unit of the paces as the form's
// captions name it for the participant, with "per" in lower case as the page
// writes it ("Minutes" / "per Kmtr", "Kmtrs" / "per Hour"). Each is centred
// over the eight dashes under it and filled to their width, so "Miles" and
// "Kmtrs" stand over the pace's five columns; a runner or walker who counts
// in miles gets the layout's own text.
struct PaceHeadings {
    std::string upper;  // line 17
    std::string lower;  // line 18
};
PaceHeadings paceHeadings(const ParticipantCounting& counting);
constexpr std::size_t PaceHeadingColumn = 60;
constexpr std::size_t PaceHeadingWidth = 8;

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
