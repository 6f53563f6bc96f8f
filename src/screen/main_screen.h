#pragma once
// The Special Event screen: the KeyBar, the EventForm, the participant line,
// the unit captions and the event's values.
#include "platform/terminal/terminal.h"
#include "screen/colour_scheme.h"
#include "screen/participant_line.h"
#include "store/event_record.h"

namespace se {

// Paints rows 1 to 24: the KeyBar, the EventForm, the participant line and
// the unit captions, then the values of the event given; without one (a new
// event just begun) the fields show as the frame draws them. Row 25 and the
// cursor's visibility are left as they are.
void paintMainScreen(Terminal& terminal, const ColourScheme& colours, const ParticipantLine& participant,
                     const EventRecord* values);

// Prints every member of the event in its field, in the field colours.
void paintEventValues(Terminal& terminal, const ColourScheme& colours, const EventRecord& event);

}  // namespace se
