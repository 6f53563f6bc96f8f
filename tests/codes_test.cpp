// The one-byte codes of the records: what each byte means, and that the
// readers of a stored unit byte agree on it.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "export/event_texts.h"
#include "store/codes.h"

namespace se {
namespace {

TEST(Codes, WhatAStoredUnitByteMeans) {
    struct Row {
        char stored;
        std::optional<DistanceUnit> unit;
        const char* word;  // as the exports name it
    };
    const Row rows[] = {
        {'M', DistanceUnit::Miles, "Miles"},      {'m', DistanceUnit::Miles, "Miles"},
        {'K', DistanceUnit::Kilometres, "Kilometers"}, {'k', DistanceUnit::Kilometres, "Kilometers"},
        {' ', std::nullopt, ""},                  {'x', std::nullopt, "x"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string("unit byte '") + row.stored + "'");
        EXPECT_EQ(distanceUnitOf(row.stored), row.unit);
        EXPECT_EQ(distanceUnitWord(row.stored), row.word);
        if (row.unit) {
            EXPECT_EQ(distanceUnitOf(storedUnitOf(*row.unit)), row.unit);
        }
    }
    EXPECT_EQ(storedUnitOf(DistanceUnit::Miles), 'M');
    EXPECT_EQ(storedUnitOf(DistanceUnit::Kilometres), 'K');
}

TEST(Codes, WhatTheParticipantsTypeAndUnitBytesMean) {
    struct Row {
        char type;
        char unit;
        ParticipantKind kind;
        DistanceUnit preferred;
        bool named;  // one of the three type bytes the product writes
    };
    const Row rows[] = {
        {'r', 'm', ParticipantKind::Runner, DistanceUnit::Miles, true},
        {'w', 'k', ParticipantKind::Walker, DistanceUnit::Kilometres, true},
        {'c', 'm', ParticipantKind::Cycler, DistanceUnit::Miles, true},
        {'x', 'M', ParticipantKind::Cycler, DistanceUnit::Kilometres, false},  // only "m" is miles
        {'R', ' ', ParticipantKind::Cycler, DistanceUnit::Kilometres, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE((std::string{row.type, '/', row.unit}));
        const ParticipantCounting counting = participantCountingOf(row.type, row.unit);
        EXPECT_EQ(counting.kind, row.kind);
        EXPECT_EQ(counting.preferredUnit, row.preferred);
        EXPECT_EQ(counting.minutesPerDistance(), row.kind != ParticipantKind::Cycler);
        EXPECT_EQ(namesParticipantKind(row.type), row.named);
    }
}

}  // namespace
}  // namespace se
