#pragma once
// The colour slots of the screens, chosen by the display kind, and the colour
// pair of every element the screens paint, asked for by its name.
#include "platform/terminal/colour_pair.h"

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

// What the screens paint, each named for what it is on the screen.
enum class ScreenElement {
    // The form.
    KeyBar,           // row 1: the form's command keys
    StatusLine,       // row 25: the key hints of the field being edited
    FormFrame,        // the form's lines tagged "b", and the unit captions
    FormFrameTagA,    // the form's lines tagged "a" (none in the built-in form)
    ParticipantLine,  // row 4: the participant's type and name
    FieldValue,       // the field values and the field being edited
    Message,          // the one-line messages in the message area

    // The notices of a save and of the exit.
    Notice,              // " Saving " and " Working", blinking
    NoticeGround,        // what they stand on: row 25 behind " Saving ", the exit's wait box
    ExitBlank,           // the blank at row 25, column 80 that the run ends on
    ExitBlankAfterWait,  // the same blank written again after the exit's wait box

    // The warning and message boxes.
    BoxBars,        // rows 1 and 25, blank while a box is up
    BoxShadow,      // the shadow of a box, and of the print options over the form
    BoxFrame,       // the frame's lines tagged "a", the title word, the message lines
    BoxFrameOther,  // the frame's lines tagged "b", "c" or "d" (none in the built-in frame)
    BoxBracket,     // the brackets and the gap of the choice bar on the bottom border
    BoxKeyName,     // the key names of the choice bar
    BoxAction,      // the action words of the choice bar

    // The help viewer, and the results box, which is drawn as the help box is.
    HelpBarBlanks,      // row 1 behind the help key
    HelpKey,            // " F1-Help   " on row 1
    HelpStatusLine,     // row 25
    HelpShadow,         // the shadow of the box: black on black but on the Monochrome kind
    HelpBox,            // the frame and everything written in it
    ResultsPointedRow,  // the result under the pointer

    // The schedule list.
    ScheduleBars,      // rows 1 and 25
    ScheduleBox,       // the frame's lines tagged "a" and everything written in the box
    ScheduleBoxOther,  // the frame's lines tagged "b", "c" or "d"
    ScheduleRail,      // the rail and the pointer of select mode

    // The print options dialog over the form, before an event report (and the
    // cleared screen of the report's abort notice), and over the schedule list.
    PrintBox,    // rows 1 and 25, the box, its legend, the blanked error lines
    PrintField,  // the two fields and what is typed into them
    PrintError,  // the error lines of a refused check
    PrintBoxOverList,
    PrintFieldOverList,
    PrintErrorOverList,

    // The notice of an event report given up on figures too large.
    AbortNotice,
};

// On the Monochrome kind "3" a shadow is drawn with this shade character
// (code page 437's medium shade), elsewhere with blanks.
constexpr char MonoShadowShade = static_cast<char>(177);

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

    // The element's pair: from the slots, or the element's fixed pair where
    // it has one.
    ColourPair of(ScreenElement element) const;
    // What a shadow's cells hold.
    char shadowShade() const { return fixedMonoPairs ? MonoShadowShade : ' '; }
};

ColourScheme buildColourScheme(DisplayKind kind);

}  // namespace se
