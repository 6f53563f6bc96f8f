// The prediction lines of the results box: the predicted time for the event
// on the form from the pointed result, the rough-estimate note, the time that
// Enter takes, and why there is no prediction.
#include "results/results_prediction.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "layouts/results_box_layout.h"
#include "results_test_support.h"

namespace se {
namespace {

using test::pastResult;
using test::ResultsToday;

// Newest first: 10 km in 50:00, 5 km in 25:00, a long name, and 10.04 km.
const std::vector<ResultRow>& sampleRows() {
    // Built once by the same function that builds the box's rows. The dates fall from entry to
    // entry, so the table keeps this order and index 0 to 3 is record 1 to 4. Changing a date can
    // shift what the pointed indexes below mean.
    static const std::vector<ResultRow> rows = buildResultsTable(
        {
            pastResult(1, "Lakeside 10K", 5, 6, 1990, 10, 'K', {0, 50, 0}),
            pastResult(2, "Spring 5K", 4, 1, 1990, 5, 'K', {0, 25, 0}),
            pastResult(3, "The Great Annual Midsummer Night Charity Fun Run", 3, 1, 1990, 10, 'M', {1, 25, 0}),
            pastResult(4, "Track 10K", 2, 1, 1990, 10.04f, 'K', {0, 50, 0}),
        },
        ResultsToday);
    return rows;
}

TEST(ResultsPrediction, LinesForTheFormsDistanceFromThePointedResult) {
    struct Row {
        const char* what;
        char type;
        float distance;
        char unit;
        // Index into sampleRows(), not a record number.
        std::size_t pointed;
        std::string first;
        std::string second;
        // Empty where Enter has no time to take, either for want of a prediction or because the
        // time is too long for the goal fields.
        std::optional<GoalTime> goalTime;
    };
    // The expected times follow the rule that time grows with the distance ratio to the power
    // 1.06. From 10 km in 3000 s to 21.1 km: 2.11 to the power 1.06 is about 2.207, which gives
    // 6620 s, or 1:50:20. For 42.2 km from 5 km the ratio is 8.44, past four, hence the note. The
    // kind of participant is judged before the distance, so a cycler without one still gets the
    // cycler's text and no second line.
    const Row rows[] = {
        {"a runner's half marathon from 10 km", 'r', 21.1f, 'K', 0, "Predicted time for 21.1 km: 1:50:20",
         "from 10.0 km in 0:50:00 on 05-06-1990, Lakeside 10K", GoalTime{1, 50, 20}},
        {"a walker's 10 miles from 10 km", 'w', 10, 'M', 0, "Predicted time for 10 mi: 1:22:48",
         "from 10.0 km in 0:50:00 on 05-06-1990, Lakeside 10K", GoalTime{1, 22, 48}},
        {"the form's unit in lower case", 'r', 10, 'm', 0, "Predicted time for 10 mi: 1:22:48",
         "from 10.0 km in 0:50:00 on 05-06-1990, Lakeside 10K", GoalTime{1, 22, 48}},
        {"13.1 miles from 10 km", 'r', 13.1f, 'M', 0, "Predicted time for 13.1 mi: 1:50:14",
         "from 10.0 km in 0:50:00 on 05-06-1990, Lakeside 10K", GoalTime{1, 50, 14}},
        {"more than four times the distance", 'r', 42.2f, 'K', 1, "Predicted time for 42.2 km: 3:59:48  (rough estimate)",
         "from 5.0 km in 0:25:00 on 04-01-1990, Spring 5K", GoalTime{3, 59, 48}},
        {"a time the goal fields cannot take, over far more than four times the distance", 'r', 99999, 'K', 1,
         "Predicted time for 99999 km: 15096:29:20  (rough estimate, over 999:59:59)",
         "from 5.0 km in 0:25:00 on 04-01-1990, Spring 5K", std::nullopt},
        {"a long name cut to the line, with the cut mark", 'r', 10, 'M', 2, "Predicted time for 10 mi: 1:25:00",
         "from 10.0 mi in 1:25:00 on 03-01-1990, The Great Annual Midsummer Night C~", GoalTime{1, 25, 0}},
        {"a result's distance with its hundredths", 'r', 10, 'K', 3, "Predicted time for 10 km: 0:49:47",
         "from 10.04 km in 0:50:00 on 02-01-1990, Track 10K", GoalTime{0, 49, 47}},
        {"a cycler", 'c', 21.1f, 'K', 0, std::string(CyclerNoPredictionText), "", std::nullopt},
        {"a participant of no known type", ' ', 21.1f, 'K', 0, std::string(CyclerNoPredictionText), "",
         std::nullopt},
        {"no distance", 'r', 0, 'K', 0, std::string(NoDistanceText), std::string(TypeTheDistanceText), std::nullopt},
        {"no unit", 'r', 21.1f, ' ', 0, std::string(NoUnitText), std::string(TypeTheDistanceText), std::nullopt},
        {"a cycler without a distance", 'c', 0, ' ', 0, std::string(CyclerNoPredictionText), "", std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Only the kind is used from the participant's counting; its unit is fixed at miles here,
        // and a distance in kilometres must still be shown in kilometres.
        const PredictionLines lines =
            predictionLinesFor(predictionTargetOf(participantCountingOf(row.type, 'm').kind, row.distance, row.unit), sampleRows(), row.pointed);
        EXPECT_EQ(lines.first, row.first);
        EXPECT_EQ(lines.second, row.second);
        // Checked apart from the text: for 99999 km the line still shows the time, but there is no
        // goal time.
        EXPECT_EQ(lines.goalTime, row.goalTime);
        EXPECT_LE(lines.first.size(), static_cast<std::size_t>(PredictionWidth));
        // The long name reaches this limit: 39 cells up to the name and 35 of the name, cut mark
        // included, make 74.
        EXPECT_LE(lines.second.size(), static_cast<std::size_t>(PredictionWidth));
    }
}

TEST(ResultsPrediction, WithoutResultsBothLinesAreBlank) {
    // The target is a complete one for a runner, so the blank lines can come only from the empty
    // table. With no rows there is no index to point at, hence the empty option.
    const PredictionLines lines = predictionLinesFor(predictionTargetOf(ParticipantKind::Runner, 10, 'K'), {}, std::nullopt);
    EXPECT_EQ(lines.first, "");
    EXPECT_EQ(lines.second, "");
    EXPECT_EQ(lines.goalTime, std::nullopt);
}

}  // namespace
}  // namespace se
