#include "screen/colour_scheme.h"

namespace se {

DisplayKind displayKindOf(char configured) {
    switch (configured) {
        case '1': return DisplayKind::Colour;
        case '2': return DisplayKind::AlternateColour;
        case '3': return DisplayKind::Monochrome;
        default: return DisplayKind::PlainMonochrome;
    }
}

ColourScheme buildColourScheme(DisplayKind kind) {
    ColourScheme s;
    if (kind == DisplayKind::Colour || kind == DisplayKind::AlternateColour) {
        const bool alternate = kind == DisplayKind::AlternateColour;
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
    s.fixedMonoPairs = kind == DisplayKind::Monochrome;
    return s;
}

ColourPair barColours(const ColourScheme& s) { return s.pick(s.fgBlack, s.bgWhite, {0, 7}); }
ColourPair formFrameColours(const ColourScheme& s) { return {s.fgWhite, s.bgBlue}; }
ColourPair formFrameAColours(const ColourScheme& s) { return {s.fgWhite, s.bgRed}; }
ColourPair participantLineColours(const ColourScheme& s) { return {s.fgBrightWhite, s.bgBlue}; }
ColourPair fieldValueColours(const ColourScheme& s) { return s.pick(s.fgBrightWhite, s.bgBlue, {15, 0}); }
ColourPair messageColours(const ColourScheme& s) { return s.pick(s.fgWhite, s.bgRed, {0, 7}); }

}  // namespace se
