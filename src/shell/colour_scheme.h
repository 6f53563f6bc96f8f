#pragma once
// The colour slots of the screens, chosen by the display kind, and the colour
// pairs of the form's own elements.
#include "platform/colour_pair.h"

namespace se {

constexpr char DisplayColour = '1';
constexpr char DisplayAltColour = '2';
// The monochrome kind that the fixed pairs depend on; any other value than
// "1" and "2" is monochrome too, but without the fixed pairs.
constexpr char DisplayMono = '3';

struct ColourScheme {
    int fgBlack = 7;
    int fgCyan = 7;
    int fgWhite = 7;
    int fgBrightWhite = 7;
    int fgYellow = 7;
    int bgBlue = 0;
    int bgCyan = 0;
    int bgWhite = 0;
    int bgBlack = 0;
    int bgRed = 0;
    // Set when the display kind is exactly "3": elements with a fixed pair
    // for that kind use it instead of their slots.
    bool fixedMonoPairs = false;

    // The slots' pair, or the element's fixed pair on display kind "3".
    ColourPair pick(int fgSlot, int bgSlot, ColourPair fixedForMono) const {
        return fixedMonoPairs ? fixedForMono : ColourPair{fgSlot, bgSlot};
    }
};

ColourScheme buildColourScheme(char displayKind);

// Elements of the form and of the shell.
// KeyBar, StatusLine, the exit blank: fgBlack on bgWhite, 0 on 7 for "3".
ColourPair barColours(const ColourScheme& s);
// EventForm lines tagged "b" and the unit captions: fgWhite on bgBlue.
ColourPair formFrameColours(const ColourScheme& s);
// EventForm lines tagged "a": fgWhite on bgRed.
ColourPair formFrameAColours(const ColourScheme& s);
// Participant line: fgBrightWhite on bgBlue.
ColourPair participantLineColours(const ColourScheme& s);
// Field values and the field being edited: fgBrightWhite on bgBlue, 15 on 0.
ColourPair fieldValueColours(const ColourScheme& s);
// One-line messages in the MessageArea: fgWhite on bgRed, 0 on 7 for "3".
ColourPair messageColours(const ColourScheme& s);

}  // namespace se
