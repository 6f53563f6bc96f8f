#pragma once
// The colour slots of the screens, chosen by the display kind, and the colour
// pairs of the form's own elements.
#include "platform/colour_pair.h"

namespace se {

// The kind of display the configuration names: the first character of its
// fourth item.
enum class DisplayKind {
    Colour,           // "1"
    AlternateColour,  // "2": blue and red exchanged in some slots
    Monochrome,       // "3", the configuration's default: white on black,
                      // with the fixed pairs of the elements that need them
    PlainMonochrome,  // any other value: white on black, no fixed pairs
};

DisplayKind displayKindOf(char configured);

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
    // Set on the Monochrome kind ("3"): elements with a fixed pair for it
    // use that pair instead of their slots.
    bool fixedMonoPairs = false;

    // The slots' pair, or the element's fixed pair on the Monochrome kind.
    ColourPair pick(int fgSlot, int bgSlot, ColourPair fixedForMono) const {
        return fixedMonoPairs ? fixedForMono : ColourPair{fgSlot, bgSlot};
    }
};

ColourScheme buildColourScheme(DisplayKind kind);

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
