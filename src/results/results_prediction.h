#pragma once
// The prediction lines of the results box: the time predicted for the
// distance of the event on the form from the result under the pointer, or
// why there is none.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "arith/race_prediction.h"
#include "results/results_table.h"
#include "store/codes.h"

namespace se {

// Why the box shows results only.
enum class NoPrediction {
    Cycler,      // the participant is no runner ("r") or walker ("w")
    NoDistance,  // the event on the form has no distance above zero
    NoUnit,      // nor the unit "M" or "K" (upper or lower case)
};

// The distance to predict for: the event on the form's distance and unit as
// they stand in memory, typed or stored.
struct PredictionTarget {
    std::optional<NoPrediction> none;  // set when there is nothing to predict for
    float distance = 0;
    DistanceUnit distanceUnit = DistanceUnit::Kilometres;
    double kilometres = 0;
};

PredictionTarget predictionTargetOf(ParticipantKind kind, float formDistance, char formDistanceUnit);

struct PredictionLines {
    std::string first;   // code page 437, at most PredictionWidth characters
    std::string second;  // likewise
    // What Enter takes as the goal: the predicted time, when there is one
    // and it fits the goal fields (999:59:59 at most).
    std::optional<GoalTime> goalTime;
};

// The lines for the row `pointed` of rows. Without rows (and with a target)
// both lines are blank: the box's notice says there are no results.
PredictionLines predictionLinesFor(const PredictionTarget& target, const std::vector<ResultRow>& rows,
                                   std::optional<std::size_t> pointed);

}  // namespace se
