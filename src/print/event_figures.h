#pragma once
// The figures the event report works out itself: how far the actual result
// lies from the goal, as a pace and as a time.
#include <cstdint>
#include <optional>

#include "store/event_record.h"

namespace se {

struct EventFigures {
    float paceVariance = 0;  // |goalPace - actualPace|
    std::int32_t goalSeconds = 0;
    std::int32_t actualSeconds = 0;
    std::int32_t varianceSeconds = 0;  // |goal seconds - actual seconds|
    // varianceSeconds as whole hours, minutes of the rest, seconds left over.
    std::int32_t varianceHours = 0;
    std::int32_t varianceMinutes = 0;
    std::int32_t varianceRestSeconds = 0;
};

// The figures of an event, or nothing when a step overflows: a time in
// seconds or their difference beyond a 32-bit integer, or a pace difference
// that is not a finite single-precision number. Values of any size (a
// damaged record) are taken without undefined behaviour.
std::optional<EventFigures> workOutEventFigures(const EventRecord& event);

}  // namespace se
