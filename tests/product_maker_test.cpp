// The product directories the tests and the tlx-product tool make: sample
// events carry the figures a save works out for their participant.
#include "product_maker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace se {
namespace {

const EventRecord& eventNamed(const std::vector<EventRecord>& events, std::string_view name) {
    auto found = std::find_if(events.begin(), events.end(),
                              [&](const EventRecord& e) { return e.eventName.trimmed() == name; });
    EXPECT_NE(found, events.end()) << name;
    return *found;
}

TEST(SampleEvents, PacesAreInTheParticipantsUnitAndKind) {
    struct Row {
        char type, unit;
        float harbourGoalPace;    // 10 km, goal 0:55:00
        float harbourActualPace;  // actual 0:53:20
        float marathonGoalPace;   // 26.2 miles, goal 3:45:00
    };
    const Row rows[] = {
        {'r', 'm', 8.870968f, 8.602151f, 8.587786f},    // minutes per mile over 6.2 and 26.2 miles
        {'w', 'k', 5.5f, 5.333333f, 5.331754f},         // minutes per kilometre over 10 and 42.2 km
        {'c', 'k', 10.909091f, 11.25f, 11.253333f},     // kilometres per hour
        {'c', 'm', 6.763636f, 6.975f, 6.986667f},       // miles per hour
    };
    for (const Row& row : rows) {
        SCOPED_TRACE((std::string{row.type, row.unit}));
        const std::vector<EventRecord> events = product::sampleEvents({row.type, row.unit, "Last", "First"}, false);
        const EventRecord& harbour = eventNamed(events, "Harbour 10K");
        EXPECT_FLOAT_EQ(harbour.goalPace, row.harbourGoalPace);
        EXPECT_FLOAT_EQ(harbour.actualPace, row.harbourActualPace);
        EXPECT_FLOAT_EQ(harbour.percentOfGoal, 103.125f);  // 55 over 53 1/3 minutes
        EXPECT_EQ(harbour.goalMinutes, 55);
        const EventRecord& marathon = eventNamed(events, "City Marathon");
        EXPECT_FLOAT_EQ(marathon.goalPace, row.marathonGoalPace);
        EXPECT_EQ(marathon.actualPace, 0.0f);
        EXPECT_EQ(marathon.percentOfGoal, 0.0f);
    }
}

}  // namespace
}  // namespace se
