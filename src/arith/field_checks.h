#pragma once
// The checks run when an event is saved, in this order. A check that refuses
// the event names the field to go back to and the message that says why; the
// caller shows it.
#include <optional>
#include <string_view>

#include "layouts/field.h"
#include "store/event_record.h"

namespace se {

struct Refusal {
    Field field;               // the field the cursor is sent to
    std::string_view message;  // 38 characters, for the MessageArea
};

// The event as the checks leave it, and the refusal of the check that
// refused it, if one did.
struct CheckedEvent {
    EventRecord event;
    std::optional<Refusal> refusal;
};

std::optional<Refusal> checkEventName(const EventRecord& event);
std::optional<Refusal> checkDate(const EventRecord& event);
// Rounds the distance to a tenth first; the rounded distance is kept even
// when it then fails.
[[nodiscard]] CheckedEvent checkDistance(EventRecord event);
// "m" and "k" are taken as "M" and "K".
[[nodiscard]] CheckedEvent checkDistanceUnit(EventRecord event);
std::optional<Refusal> checkGoalTime(const EventRecord& event);
std::optional<Refusal> checkActualTime(const EventRecord& event);

// Runs the six checks in order and stops at the first that refuses: the
// event as far as the checks that ran normalised it (the distance rounded,
// the unit in capitals), and the refusal.
[[nodiscard]] CheckedEvent runFieldChecks(const EventRecord& event);

}  // namespace se
