/*
 * Holds the fixed picture of the event screen and chooses the words that name the pace unit under
 * the two pace fields. The frame is one constant script for every participant, so its cells under
 * the pace fields are blank and the captions are printed over them afterwards; painting the frame
 * later would wipe them out. Nothing here reads an event or keeps state that changes.
 */
#include "layouts/event_form.h"

namespace se {

const LayoutScript& eventForm() {
    // Built on the first call and shared from then on. Line n of the script lands on screen row n
    // + 1, so the Date line, the 11th, is on row 12. The field table repeats these places as plain
    // numbers: a bracket moved here needs the matching row, column or width changed there.
    static const LayoutScript script = layoutScriptOfUtf8({
        {'b', "╔══════════════════════════════════════════════════════════════════════════════╗"},
        {'b', "║                          S P E C I A L    E V E N T                          ║"},
        {'b', "║ XXXXXX:                                                                      ║"},
        {'b', "╠══════════════════════════════════════════════════════════════════════════════║"},
        {'b', "║ Event Name: [                                                  ]             ║"},
        {'b', "║                                                                              ║"},
        {'b', "║ Additional: [                                                            ]   ║"},
        {'b', "║ Info.       [                                                            ]   ║"},
        {'b', "║             [                                                            ]   ║"},
        {'b', "║             mm dd yyyy                                                       ║"},
        {'b', "║       Date:   -  -          Distance: [     ] ( )  (M/K) Miles or Kilometers ║"},
        {'b', "╠══════════════════════════════════════════════════════════════════════════════║"},
        {'b', "║  ---------------GOAL---------------  ║  ---------------ACTUAL--------------  ║"},
        {'b', "║   [   ] [  ] [  ]      [     ]       ║    [   ] [  ] [  ]      [     ]       ║"},
        {'b', "║     Hr   Min  Sec                    ║      Hr   Min  Sec                    ║"},
        {'b', "║                                      ║                                       ║"},
        {'b', "║                                      ║    Percent of Goal Achieved: [     ]  ║"},
        {'b', "╠══════════════════════════════════════════════════════════════════════════════║"},
        {'b', "║    Comment: [                                                            ]   ║"},
        {'b', "║             [                                                            ]   ║"},
        {'b', "║             [                                                            ]   ║"},
        {'b', "║             [                                                            ]   ║"},
        {'b', "╚═══════════╧════╧═══════╧══════╧════════╧═════════╧═══════════╧═══════════════╝"},
    });
    return script;
}

UnitCaptions unitCaptions(const ParticipantCounting& counting) {
    const bool miles = counting.inMiles();
    // The distance unit goes into the lower caption here, and into the upper one for speeds below.
    // "Minutes" starts at 26 and covers the pace field with both its brackets, 26 to 32.
    if (counting.minutesPerDistance()) {
        return {"Minutes", 26, 66, miles ? "Per Mile" : "Per Kmtr", 25, 65};
    }
    // The five letters start at 27 to stand exactly under the field's five cells. Printed over an
    // old "Minutes" they would leave its first and last letter standing, so the cells must be
    // blank beforehand.
    return {miles ? "Miles" : "Kmtrs", 27, 67, "Per Hour", 25, 65};
}

}  // namespace se
