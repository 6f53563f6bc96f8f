#pragma once
// The texts of the results box: its column heading and its rows, laid out on
// the box's inner columns, and the numbers as they show there.
#include <cstdint>
#include <string>
#include <string_view>

#include "results/results_table.h"
#include "store/codes.h"

namespace se {

// A time as "h:mm:ss": 0:50:00, 1:50:19, 12:03:09.
std::string raceTimeText(std::int64_t seconds);

// The date as "mm-dd-yyyy".
std::string resultDateText(const ResultRow& row);

// The unit word of "M" (mi) or "K" (km).
std::string_view unitWord(DistanceUnit distanceUnit);

// The column heading, ResultsInnerWidth characters; the pace heading is the
// caption the form shows under its pace fields: "Per Mile" or "Per Kmtr"
// for a runner ("r") or a walker ("w"), "Per Hour" for anyone else.
std::string resultsHeadingText(const ParticipantCounting& counting);

// One row, ResultsInnerWidth characters of code page 437: the pointer when
// it points here, the date, the name (one too long for its cells cut, with
// the cut mark), the distance to the hundredths it needs and its unit, the
// actual time, the best mark, the actual pace and the percent of goal (blank
// when the event had no goal).
std::string resultRowText(const ResultRow& row, bool pointed);

}  // namespace se
