#pragma once
// The schedule list: a pop-up over the form listing the participant's events
// in date order, the future ones (F4) or all of them (Ctrl+F4). It scrolls,
// prints (F2) and lets one event be picked onto the form.
#include <cstdint>
#include <optional>

#include "platform/clock/clock.h"
#include "platform/printer/printer.h"
#include "platform/terminal/terminal.h"
#include "screen/colour_scheme.h"
#include "screen/modal.h"
#include "screen/participant_line.h"
#include "store/event_index.h"

namespace se {

// Builds the ScheduleTable from the EventIndex and runs the list until Esc
// (nothing) or a pick (the picked event's record number). backdrop paints
// what the list stands over (the form), for a print's dialog over the list
// to give back the whole screen it stood on.
std::optional<RecordNo> showSchedule(Terminal& terminal, Printer& printer, Clock& clock, const ColourScheme& colours,
                                     const EventIndex& index, const ParticipantLine& participant, bool allEvents,
                                     const Backdrop& backdrop);

}  // namespace se
