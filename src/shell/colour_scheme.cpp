/*
 * Turns the display kind into colour slots, and the slots into the pairs of the form's elements.
 */
#include "shell/colour_scheme.h"

namespace se {

ColourScheme buildColourScheme(char displayKind) {
    ColourScheme s;
    if (displayKind == DisplayColour || displayKind == DisplayAltColour) {
        // From kind "1" to "2", bgBlue goes from 1 to 4 and bgRed from 4 to 1, while bgCyan goes
        // from 3 to 6.
        bool alternate = displayKind == DisplayAltColour;
        s.fgBlack = 0;
        s.fgCyan = 3;
        s.fgWhite = 7;
        s.fgBrightWhite = 15;
        s.fgYellow = 14;
        s.bgBlue = alternate ? 4 : 1;
        s.bgCyan = alternate ? 6 : 3;
        s.bgWhite = 7;
        s.bgBlack = 0;
        s.bgRed = alternate ? 1 : 4;
    }
    s.fixedMonoPairs = displayKind == DisplayMono;
    return s;
}

ColourPair barColours(const ColourScheme& s) { return s.pick(s.fgBlack, s.bgWhite, {0, 7}); }
// Built without pick, so kind "3" gets the default slots here, 7 on 0, as do the next two.
ColourPair formFrameColours(const ColourScheme& s) { return {s.fgWhite, s.bgBlue}; }
ColourPair formFrameAColours(const ColourScheme& s) { return {s.fgWhite, s.bgRed}; }
ColourPair participantLineColours(const ColourScheme& s) { return {s.fgBrightWhite, s.bgBlue}; }
ColourPair fieldValueColours(const ColourScheme& s) { return s.pick(s.fgBrightWhite, s.bgBlue, {15, 0}); }
ColourPair messageColours(const ColourScheme& s) { return s.pick(s.fgWhite, s.bgRed, {0, 7}); }

}  // namespace se
