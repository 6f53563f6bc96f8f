#pragma once
// The one-byte codes of the stored records and what each means: an event's
// distance unit, and the participant's type and preferred unit. Every reader
// of such a byte asks here, so that one byte means one thing everywhere.
#include <cstdint>
#include <optional>

namespace se {

enum class DistanceUnit : std::uint8_t { Miles, Kilometres };

// An event's stored unit: "M" or "m" miles, "K" or "k" kilometres (the
// save's check takes either case and stores the capital); nothing for any
// other byte (a blank in a record that was never saved).
constexpr std::optional<DistanceUnit> distanceUnitOf(char stored) {
    if (stored == 'M' || stored == 'm') return DistanceUnit::Miles;
    if (stored == 'K' || stored == 'k') return DistanceUnit::Kilometres;
    return std::nullopt;
}

// The byte a save stores for the unit.
constexpr char storedUnitOf(DistanceUnit unit) { return unit == DistanceUnit::Miles ? 'M' : 'K'; }

enum class ParticipantKind : std::uint8_t { Runner, Walker, Cycler };

// How a participant counts distances and paces: the kind (runners and
// walkers count minutes per distance, cyclers distance per hour) and the
// preferred unit of distance.
struct ParticipantCounting {
    ParticipantKind kind = ParticipantKind::Runner;
    DistanceUnit preferredUnit = DistanceUnit::Miles;

    bool minutesPerDistance() const { return kind != ParticipantKind::Cycler; }
    bool inMiles() const { return preferredUnit == DistanceUnit::Miles; }
    bool operator==(const ParticipantCounting&) const = default;
};

// The participant record's type ("r" runner, "w" walker, any other byte a
// cycler, normally "c") and preferred unit ("m" miles, any other byte
// kilometres).
constexpr ParticipantCounting participantCountingOf(char participantType, char preferredUnit) {
    const ParticipantKind kind = participantType == 'r'   ? ParticipantKind::Runner
                                 : participantType == 'w' ? ParticipantKind::Walker
                                                          : ParticipantKind::Cycler;
    return {kind, preferredUnit == 'm' ? DistanceUnit::Miles : DistanceUnit::Kilometres};
}

// Whether the type byte is one of the three the product writes ("r", "w",
// "c"); any other byte counts as a cycler but names no kind.
constexpr bool namesParticipantKind(char participantType) {
    return participantType == 'r' || participantType == 'w' || participantType == 'c';
}

}  // namespace se
