#pragma once
// Events with actual times, for the tests of the results box.
#include <cstdint>
#include <string_view>

#include "store/stored_event.h"

namespace se::test {

// Today in the tests of the results: 15 June 1990, the virtual clock's day.
constexpr std::int32_t ResultsToday = 19900615;

struct Clock {
    int h = 0;
    int m = 0;
    int s = 0;
};

// Record recordNo of participant 1: an event of the given date and distance,
// run in the given actual time, with the pace and percent its save stored.
inline StoredEvent pastResult(std::int16_t recordNo, std::string_view name, int month, int day, int year,
                              float distance, char unit, Clock actual, float pace = 0, float percent = 0) {
    StoredEvent e;
    e.recordNo = recordNo;
    e.event.participantNo = 1;
    e.event.eventName = name;
    e.event.month = static_cast<std::int16_t>(month);
    e.event.day = static_cast<std::int16_t>(day);
    e.event.year = static_cast<std::int16_t>(year);
    e.event.distance = distance;
    e.event.distanceUnit = unit;
    e.event.actualHours = actual.h;
    e.event.actualMinutes = actual.m;
    e.event.actualSeconds = actual.s;
    e.event.actualPace = pace;
    e.event.percentOfGoal = percent;
    return e;
}

}  // namespace se::test
