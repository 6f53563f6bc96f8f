#pragma once
// The texts of the results box: its column heading and its rows, laid out on
// the box's inner columns, and the numbers as they show there.
#include <cstdint>
#include <string>
#include <string_view>

#include "results/results_table.h"

namespace se {

// A time as "h:mm:ss": 0:50:00, 1:50:19, 12:03:09.
std::string raceTimeText(std::int64_t seconds);

// The date as "mm-dd-yyyy".
std::string resultDateText(const ResultRow& row);

// The unit word of "M" (mi) or "K" (km).
std::string_view unitWord(char distanceUnit);

// The column heading, ResultsInnerWidth characters; the pace heading names
// the participant's pace unit: minutes per mile or kilometre for a runner
// ("r") or a walker ("w"), miles or kilometres per hour for anyone else.
std::string resultsHeadingText(char participantType, char preferredUnit);

// One row, ResultsInnerWidth characters of code page 437: the pointer when
// it points here, the date, as much of the name as fits, the distance and
// its unit, the actual time, the best mark, the actual pace and the percent
// of goal (blank when the event had no goal).
std::string resultRowText(const ResultRow& row, bool pointed);

}  // namespace se
