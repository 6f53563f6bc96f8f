#pragma once
// The results of the participant: every past event with an actual time, as
// the rows of the results box, with the best time at each distance marked.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "store/stored_event.h"
#include "store/codes.h"

namespace se {

struct ResultRow {
    RecordNo recordNo = 0;
    std::int32_t dateKey = 0;  // year * 10000 + month * 100 + day
    std::int16_t month = 0;
    std::int16_t day = 0;
    std::int16_t year = 0;
    std::string eventName;  // code page 437, without its trailing blanks
    float distance = 0;
    DistanceUnit distanceUnit = DistanceUnit::Kilometres;
    double kilometres = 0;
    std::int64_t actualSeconds = 0;  // above zero
    float actualPace = 0;            // as stored when the event was saved
    float percentOfGoal = 0;         // as stored; 0 when the event had no goal
    bool best = false;               // the shortest time at its distance
};

// The rows from the participant's active events, for the day with the date
// key todayKey: every event dated on or before that day with an actual time
// above zero, newest first (on the same date, the higher record number
// first). An event without a distance above zero or without the unit "M" or
// "K" (only a damaged record lacks them) has no place among results at a
// distance and is left out. At each distance (the same unit, the same
// distance to a tenth) the rows with the shortest time are marked best.
std::vector<ResultRow> buildResultsTable(const std::vector<StoredEvent>& events, std::int32_t todayKey);

// The row the pointer starts on for a target distance: the one whose
// distance is nearest it by ratio (the longer over the shorter, both in
// kilometres), the newer on a tie. The row of record formRecordNo, the
// stored event the form shows, is passed over while there is another row:
// a prediction from it would only give back its own time. Nothing without
// rows or without a target.
std::optional<std::size_t> startRowFor(const std::vector<ResultRow>& rows, std::optional<double> targetKm,
                                       std::optional<RecordNo> formRecordNo = std::nullopt);

}  // namespace se
