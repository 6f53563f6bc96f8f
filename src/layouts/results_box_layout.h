#pragma once
// The picture of the results box: its frame, the columns of its rows, the
// texts of its heading, notice, prediction lines and bars.
#include <string>
#include <string_view>

#include "layouts/box_geometry.h"
#include "layouts/layout_script.h"

namespace se {

// 22 lines of 78 characters, every line tagged "a", painted on rows 2 to 23
// from column 1 (the box spans columns 1 to 78; its shadow takes columns 79
// and 80 and row 24). Rows 4 and 20 are rules between the parts.
const LayoutScript& resultsBoxFrame();
constexpr BoxGeometry ResultsBoxPlace{2, 1, 22, 78};

// The texts inside the frame fill its inner columns, 2 to 77.
constexpr int ResultsInnerColumn = 2;
constexpr int ResultsInnerWidth = 76;

// The column heading on row 3; the result rows from row 5, at most 15 at
// once; the two prediction lines on rows 21 and 22.
constexpr int ResultsHeadingRow = 3;
constexpr int ResultsFirstRow = 5;
constexpr int ResultsVisibleRows = 15;
constexpr int PredictionFirstRow = 21;
constexpr int PredictionLineCount = 2;
constexpr int PredictionColumn = 3;
constexpr int PredictionWidth = 74;

// The cells of a result row, by screen column. Numbers stand right-aligned
// in their cells; a name too long for its cell is cut, with the cut mark in
// its last cell.
constexpr int PointerColumn = 3;
constexpr int DateColumn = 5;         // "mm-dd-yyyy"
constexpr int NameColumn = 16;
constexpr int NameWidth = 22;
constexpr int DistanceColumn = 39;  // "10.0 km", "26.2 mi", "10.04 km"
constexpr int DistanceWidth = 10;
constexpr int TimeColumn = 50;        // "h:mm:ss"
constexpr int TimeWidth = 9;
constexpr int BestColumn = 60;
constexpr int PaceColumn = 65;
constexpr int PaceWidth = 6;
// The pace heading, the form's caption under its pace fields ("Per Kmtr"),
// is wider than the paces and ends where they end.
constexpr int PaceHeadingWidth = 8;
constexpr int PercentColumn = 72;
constexpr int PercentWidth = 5;

// The pointer, on the row it points at.
constexpr char ResultsPointer = '\x10';
// In the rows with the shortest time at their distance.
constexpr std::string_view BestMarkText = "Best";
// The unit words after a distance.
constexpr std::string_view MilesWord = "mi";
constexpr std::string_view KilometresWord = "km";

// The heading's texts, each at the column of its cells (numbers' headings
// end where their cells end).
constexpr std::string_view DateHeading = "Date";
constexpr std::string_view NameHeading = "Event";
constexpr std::string_view DistanceHeading = "Distance";
constexpr std::string_view TimeHeading = "Time";
constexpr std::string_view PercentHeading = "%Goal";

// In place of the rows when there are none, on row 11 from column 8.
constexpr std::string_view NoResultsText = "No results yet: past events with an actual time are listed here.";
constexpr int NoResultsRow = 11;
constexpr int NoResultsColumn = 8;

// The prediction lines: "Predicted time for 21.1 km: 1:50:19" and, for a
// rough estimate or a time too long for the goal fields, its note; then
// "from 10.0 km in 0:50:00 on 10-07-1990," and the result's name. A line
// too long for its cells is cut, with the cut mark in its last cell.
constexpr std::string_view PredictedTimeText = "Predicted time for ";
constexpr std::string_view PredictedTimeSeparator = ": ";
constexpr std::string_view RoughEstimateText = "  (rough estimate)";
constexpr std::string_view TooLongText = "  (too long for a goal time)";
// Both notes at once, short enough to follow a time of thousands of hours
// for a target of five digits: 999:59:59 is the most the goal fields hold.
constexpr std::string_view RoughAndTooLongText = "  (rough estimate, over 999:59:59)";
constexpr std::string_view FromResultText = "from ";
constexpr std::string_view ResultTimeText = " in ";
constexpr std::string_view ResultDateText = " on ";
constexpr std::string_view ResultNameSeparator = ", ";

// Why there is no prediction, and what to do about it.
constexpr std::string_view CyclerNoPredictionText =
    "No prediction: race times are predicted for runners and walkers.";
constexpr std::string_view NoDistanceText = "No prediction: the event on the form has no distance.";
constexpr std::string_view NoUnitText = "No prediction: the event on the form has no distance unit (M or K).";
constexpr std::string_view TypeTheDistanceText =
    "Type its distance and unit on the form, then open the results again (F6).";

// On the bottom border, from column 33, while rows lie outside the window.
const std::string& resultsScrollMarkText();
constexpr int ResultsScrollMarkColumn = 33;

// Row 1 while the box is up: blanks, with the help key at column 1.
constexpr std::string_view ResultsHelpKeyText = " F1-Help   ";
// Row 25, and the Enter key's hint from column 62 when a predicted time can
// be taken as the goal.
constexpr std::string_view ResultsStatusText =
    "  Esc                           (Up, Down)                                      ";
const std::string& resultsEnterText();
constexpr int ResultsEnterColumn = 62;

}  // namespace se
