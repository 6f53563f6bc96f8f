/*
 * Chooses the colour pair for each screen element on each kind of display. The configured
 * character becomes a DisplayKind, buildColourScheme fills the colour slots for that kind, and the
 * painters then ask of() for an element's pair. Elements are mostly defined by two slots, so a
 * change to one slot reaches all the elements that share it. The Monochrome kind goes round the
 * slots wherever an element names a fixed pair.
 */
#include "screen/colour_scheme.h"

#include <optional>

namespace se {

namespace {

// The pairs that stay the same on every display kind, or stand in for the
// slots on the Monochrome kind.
constexpr ColourPair BlackOnWhite{0, 7};
constexpr ColourPair WhiteOnBlack{7, 0};
// Foreground and background are the same here, so anything printed in this pair cannot be seen.
constexpr ColourPair WhiteOnWhite{7, 7};
constexpr ColourPair BlackOnBlack{0, 0};
constexpr ColourPair BrightWhiteOnBlack{15, 0};
constexpr ColourPair BrightWhiteOnWhite{15, 7};
constexpr ColourPair BlinkingBlackOnWhite{16, 7};

}  // namespace

DisplayKind displayKindOf(char configured) {
    switch (configured) {
        case '1': return DisplayKind::Colour;
        case '2': return DisplayKind::AlternateColour;
        case '3': return DisplayKind::Monochrome;
        // Any other character, a blank included, ends here, so no setting is refused.
        default: return DisplayKind::PlainMonochrome;
    }
}

ColourScheme buildColourScheme(DisplayKind kind) {
    ColourScheme s;
    // Both monochrome kinds skip this block and keep the slots' default values from the
    // ColourScheme declaration.
    if (kind == DisplayKind::Colour || kind == DisplayKind::AlternateColour) {
        const bool alternate = kind == DisplayKind::AlternateColour;
        s.fgBlack = 0;
        s.fgCyan = 3;
        s.fgWhite = 7;
        s.fgBrightWhite = 15;
        s.fgYellow = 14;
        // The alternate kind has the lowest and third bits of the background numbers exchanged:
        // blue 1 and red 4 trade places and cyan 3 becomes 6. White 7 and black 0 read the same
        // either way, and the foreground slots are not changed.
        s.bgBlue = alternate ? 4 : 1;
        s.bgCyan = alternate ? 6 : 3;
        s.bgWhite = 7;
        s.bgBlack = 0;
        s.bgRed = alternate ? 1 : 4;
    }
    // PlainMonochrome leaves this false, so it takes its pairs from the slots like the colour
    // kinds.
    s.fixedMonoPairs = kind == DisplayKind::Monochrome;
    return s;
}

ColourPair ColourScheme::of(ScreenElement element) const {
    // The slots' pair; on the Monochrome kind the element's fixed pair
    // instead, when it has one.
    const auto slots = [this](int fg, int bg, std::optional<ColourPair> fixedForMono = std::nullopt) {
        // FieldValue, for one, is {15, 1} on Colour, {15, 4} on AlternateColour and {15, 0} on
        // Monochrome. An element given no fixed pair, such as FormFrame, uses its slots on
        // Monochrome too.
        return fixedMonoPairs && fixedForMono ? *fixedForMono : ColourPair{fg, bg};
    };
    // A pair of its own on every kind but the Monochrome one.
    const auto fixed = [this](ColourPair pair, ColourPair fixedForMono) {
        return fixedMonoPairs ? fixedForMono : pair;
    };

    switch (element) {
        case ScreenElement::KeyBar:
        case ScreenElement::StatusLine:
        case ScreenElement::ExitBlank: return slots(fgBlack, bgWhite, BlackOnWhite);
        case ScreenElement::FormFrame: return slots(fgWhite, bgBlue);
        case ScreenElement::FormFrameTagA: return slots(fgWhite, bgRed);
        case ScreenElement::ParticipantLine: return slots(fgBrightWhite, bgBlue);
        case ScreenElement::FieldValue: return slots(fgBrightWhite, bgBlue, BrightWhiteOnBlack);
        case ScreenElement::Message: return slots(fgWhite, bgRed, BlackOnWhite);

        // These two name a pair outright, so they look the same on every kind.
        case ScreenElement::Notice: return BlinkingBlackOnWhite;
        case ScreenElement::NoticeGround: return BlackOnWhite;
        // Differs from ExitBlank on the Monochrome kind alone, where text in this pair disappears
        // into the ground.
        case ScreenElement::ExitBlankAfterWait: return slots(fgBlack, bgWhite, WhiteOnWhite);

        case ScreenElement::BoxBars: return slots(fgBlack, bgWhite, BlackOnWhite);
        case ScreenElement::BoxShadow: return slots(fgBlack, bgBlack, BlackOnWhite);
        case ScreenElement::BoxFrame:
        case ScreenElement::BoxBracket: return slots(fgWhite, bgRed, BlackOnWhite);
        case ScreenElement::BoxFrameOther: return slots(fgBlack, bgRed, BlackOnWhite);
        case ScreenElement::BoxKeyName: return slots(fgBrightWhite, bgRed, BlackOnWhite);
        case ScreenElement::BoxAction: return slots(fgYellow, bgRed, BlackOnWhite);

        case ScreenElement::HelpBarBlanks: return BlackOnWhite;
        case ScreenElement::HelpKey: return slots(fgCyan, bgBlack, WhiteOnBlack);
        case ScreenElement::HelpStatusLine: return slots(fgBlack, bgWhite, BlackOnWhite);
        // Black on black does for a shadow of blanks; the Monochrome shade character needs two
        // different colours to show.
        case ScreenElement::HelpShadow: return fixed(BlackOnBlack, BlackOnWhite);
        case ScreenElement::HelpBox: return slots(fgBlack, bgCyan, BlackOnWhite);
        case ScreenElement::ResultsPointedRow: return slots(fgBrightWhite, bgBlue, WhiteOnBlack);

        case ScreenElement::ScheduleBars: return slots(fgBlack, bgWhite, BlackOnWhite);
        case ScreenElement::ScheduleBox: return slots(fgWhite, bgRed, BlackOnWhite);
        case ScreenElement::ScheduleBoxOther: return slots(fgBlack, bgRed, BlackOnWhite);
        // On Monochrome the rail keeps the box's white ground and is told from it by its bright
        // foreground alone.
        case ScreenElement::ScheduleRail: return slots(fgBrightWhite, bgRed, BrightWhiteOnWhite);

        // Over the list the Monochrome kind's pairs are the reverse of those
        // over the form.
        case ScreenElement::PrintBox: return slots(fgBlack, bgWhite, BlackOnWhite);
        case ScreenElement::PrintField: return slots(fgWhite, bgBlack, BlackOnWhite);
        case ScreenElement::PrintError: return slots(fgWhite, bgRed, WhiteOnBlack);
        // The three OverList elements use the same slots as their counterparts above, so the two
        // sets differ on the Monochrome kind alone.
        case ScreenElement::PrintBoxOverList: return slots(fgBlack, bgWhite, WhiteOnBlack);
        case ScreenElement::PrintFieldOverList: return slots(fgWhite, bgBlack, WhiteOnBlack);
        case ScreenElement::PrintErrorOverList: return slots(fgWhite, bgRed, BlackOnWhite);

        case ScreenElement::AbortNotice: return BlackOnWhite;
    }
    // Reached just for a value that has no case. With no default label, a compiler can warn when a
    // new ScreenElement is left out of the switch.
    return {};
}

}  // namespace se
