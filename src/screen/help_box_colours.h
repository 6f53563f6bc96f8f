#pragma once
// The colours of the boxes that stand in for help: the help viewer's box and
// the results box, which is drawn as the help box is.
#include "layouts/shadow.h"
#include "screen/colour_scheme.h"

namespace se {

struct HelpBoxColours {
    ColourPair barBlanks;  // row 1 behind the key hint
    ColourPair keyHint;    // " F1-Help   "
    ColourPair statusBar;  // row 25
    ColourPair shadow;
    ColourPair box;        // the frame and everything written in it
    char shade;            // what the shadow is drawn with
};

// Row 1's blanks and the shadow have the same pair on every display kind;
// the rest comes from the scheme's slots, or is fixed on the Monochrome kind.
inline HelpBoxColours helpBoxColours(const ColourScheme& s) {
    constexpr ColourPair blackOnWhite{0, 7};
    return {
        blackOnWhite,
        s.pick(s.fgCyan, s.bgBlack, {7, 0}),
        s.pick(s.fgBlack, s.bgWhite, blackOnWhite),
        s.fixedMonoPairs ? blackOnWhite : ColourPair{0, 0},
        s.pick(s.fgBlack, s.bgCyan, blackOnWhite),
        s.fixedMonoPairs ? MonoShadowChar : ' ',
    };
}

}  // namespace se
