/*
 * Works in two steps: the event on the form becomes a PredictionTarget, either a distance or a
 * reason for having none, and the target with the pointed result becomes two lines of text and
 * perhaps a goalTime. ResultsBox settles the target once, when it is built, but asks for the lines
 * at each paint of its window and again at Enter, so the hint on row 25 and the key follow the
 * same goalTime.
 */
#include "results/results_prediction.h"

#include <cmath>
#include <string_view>

#include "layouts/results_box_layout.h"
#include "results/results_lines.h"
#include "text/fixed_text.h"
#include "text/number_text.h"

namespace se {

namespace {

std::string distanceText(const std::string& number, DistanceUnit distanceUnit) {
    return number + " " + std::string(unitWord(distanceUnit));
}

PredictionLines refusalLines(NoPrediction why) {
    switch (why) {
    case NoPrediction::Cycler: return {std::string(CyclerNoPredictionText), {}, std::nullopt};
    case NoPrediction::NoDistance: return {std::string(NoDistanceText), std::string(TypeTheDistanceText), std::nullopt};
    case NoPrediction::NoUnit: return {std::string(NoUnitText), std::string(TypeTheDistanceText), std::nullopt};
    }
    return {};
}

}  // namespace

PredictionTarget predictionTargetOf(ParticipantKind kind, float formDistance, char formDistanceUnit) {
    PredictionTarget target;
    // Tested first, so a cycler gets this reason even when the form has no distance or unit.
    if (kind == ParticipantKind::Cycler) {
        target.none = NoPrediction::Cycler;
        return target;
    }
    // NaN and infinity are refused along with zero and negatives: startRowFor later divides by the
    // shorter of two distances.
    if (!(std::isfinite(formDistance) && formDistance > 0)) {
        target.none = NoPrediction::NoDistance;
        return target;
    }
    const std::optional<DistanceUnit> unit = distanceUnitOf(formDistanceUnit);
    if (!unit) {
        target.none = NoPrediction::NoUnit;
        return target;
    }
    target.distance = formDistance;
    target.distanceUnit = *unit;
    target.kilometres = kilometresOf(formDistance, *unit);
    return target;
}

PredictionLines predictionLinesFor(const PredictionTarget& target, const std::vector<ResultRow>& rows,
                                   std::optional<std::size_t> pointed) {
    if (target.none) return refusalLines(*target.none);
    // Keeps the index below in range; the empty result also leaves goalTime unset, so Enter does
    // nothing.
    if (!pointed || *pointed >= rows.size()) return {};
    const ResultRow& from = rows[*pointed];

    // The target's distance as the form shows it; the result's as its row does.
    PredictionLines lines;
    lines.first = std::string(PredictedTimeText) + distanceText(plainNumberText(target.distance), target.distanceUnit) +
                  std::string(PredictedTimeSeparator);
    const std::optional<RacePrediction> predicted =
        predictRaceTime(from.actualSeconds, from.kilometres, target.kilometres);
    if (predicted) lines.first += raceTimeText(predicted->seconds);
    // Too long for the goal fields or not, a prediction from outside the
    // formula's range says that it is only a rough estimate.
    const bool rough = !predicted || predicted->rough;
    // The order matters: without a prediction the second test is skipped and rough is already
    // true. A prediction of 1000:00:00 still shows its time but gets no goalTime, as the goal
    // fields end at 999:59:59.
    if (!predicted || predicted->seconds > LongestGoalSeconds) {
        lines.first += rough ? RoughAndTooLongText : TooLongText;
    } else {
        if (rough) lines.first += RoughEstimateText;
        lines.goalTime = goalTimeOfSeconds(predicted->seconds);
    }

    lines.second = std::string(FromResultText) + distanceText(upToHundredthsText(from.distance), from.distanceUnit) +
                   std::string(ResultTimeText) + raceTimeText(from.actualSeconds) + std::string(ResultDateText) +
                   resultDateText(from);
    if (!from.eventName.empty()) lines.second += std::string(ResultNameSeparator) + from.eventName;
    // Cut only once complete; the event name comes last in its line, so it is the first to lose
    // characters.
    lines.first = markedCut(lines.first, PredictionWidth);
    lines.second = markedCut(lines.second, PredictionWidth);
    return lines;
}

}  // namespace se
