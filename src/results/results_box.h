#pragma once
// The results box over the form: the participant's past results with the
// best at each distance marked, a pointer over them, and the time predicted
// from the pointed result for the distance of the event on the form.
#include <cstdint>
#include <optional>
#include <vector>

#include "arith/race_prediction.h"
#include "platform/terminal/terminal.h"
#include "screen/colour_scheme.h"
#include "screen/modal.h"
#include "store/stored_event.h"
#include "store/codes.h"

namespace se {

struct ResultsInput {
    // The participant's active events, in any order.
    std::vector<StoredEvent> events;
    // Today as a date key, year * 10000 + month * 100 + day.
    std::int32_t todayKey = 0;
    ParticipantCounting counting;  // the pace unit, and whether a prediction is made
    // The distance and unit of the event on the form, as they stand in
    // memory, typed or stored.
    float formDistance = 0;
    char formDistanceUnit = ' ';
    // The record of the event on the form when it is a stored one: the
    // pointer starts on another result than that event's own.
    std::optional<RecordNo> formRecordNo;
};

// Paints the box over whatever the screen shows and handles its keys: Up and
// Down move the pointer (the rows scroll at the window's ends; no wrapping),
// PgUp and PgDn a window's rows, Home and End to the first and the last
// result; Enter returns the predicted time when there is one (without one it
// is ignored); Esc returns nothing; F1 shows the screen help over the box,
// and then what the box stands over (backdrop) and the box again as it was,
// pointer and window kept. Every other
// key is ignored. The mouse: a click on a result points at it, a double
// click is Enter there, the wheel moves the pointer a few rows, and a click
// on a hint of the bars (F1-Help, Esc, the Enter key's) is its key. On
// return the box is still on the screen and the cursor hidden: the caller
// repaints.
std::optional<GoalTime> showResults(Terminal& terminal, const ColourScheme& colours, const ResultsInput& input,
                                    const Backdrop& backdrop);

}  // namespace se
