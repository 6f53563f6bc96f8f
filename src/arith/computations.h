#pragma once
// Goal pace or goal time, actual pace and percent of goal, worked out when an
// event is saved.
#include <cstdint>

#include "arith/pace_basis.h"
#include "store/event_record.h"

namespace se {

float distanceInPreferredUnit(const EventRecord& event, const PaceBasis& basis);
float totalMinutes(std::int32_t hours, std::int32_t minutes, std::int32_t seconds);

// The event with its goal completed when the distance, the unit or a goal
// member was changed since the event was shown (goalEdited): a stated pace
// gives the time, else a stated time gives the pace.
[[nodiscard]] EventRecord computeGoal(EventRecord event, const PaceBasis& basis, bool goalEdited);
// The event with its actual pace and percent of goal, from the actual time.
[[nodiscard]] EventRecord computeActual(EventRecord event, const PaceBasis& basis);

}  // namespace se
