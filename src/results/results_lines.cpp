#include "results/results_lines.h"

#include <string_view>

#include "layouts/event_form.h"
#include "layouts/results_box_layout.h"
#include "text/fixed_text.h"
#include "text/number_text.h"

namespace se {

namespace {

// Where a screen column lies in a text of the inner columns (from 1).
std::size_t innerColumn(int screenColumn) {
    return static_cast<std::size_t>(screenColumn - ResultsInnerColumn + 1);
}

// A text right-aligned in width cells. A wider one (a "%" figure too large
// for its field) is cut to the width, and a point left at its end dropped.
std::string rightAligned(std::string_view text, int width) {
    const std::size_t cells = static_cast<std::size_t>(width);
    if (text.size() > cells) {
        text = text.substr(0, cells);
        if (text.back() == '.') text.remove_suffix(1);
    }
    return blanks(cells - text.size()) + std::string(text);
}

void writeCell(std::string& line, int screenColumn, std::string_view text) {
    writeOver(line, innerColumn(screenColumn), text);
}

}  // namespace

std::string raceTimeText(std::int64_t seconds) {
    return std::to_string(seconds / 3600) + ":" + twoDigitText(static_cast<long>(seconds % 3600 / 60)) + ":" +
           twoDigitText(static_cast<long>(seconds % 60));
}

std::string resultDateText(const ResultRow& row) {
    return twoDigitText(row.month) + "-" + twoDigitText(row.day) + "-" + std::to_string(row.year);
}

std::string_view unitWord(DistanceUnit distanceUnit) {
    return distanceUnit == DistanceUnit::Miles ? MilesWord : KilometresWord;
}

std::string resultsHeadingText(const ParticipantCounting& counting) {
    std::string line = blanks(ResultsInnerWidth);
    writeCell(line, DateColumn, DateHeading);
    writeCell(line, NameColumn, NameHeading);
    writeCell(line, DistanceColumn, rightAligned(DistanceHeading, DistanceWidth));
    writeCell(line, TimeColumn, rightAligned(TimeHeading, TimeWidth));
    // The form's caption under its pace fields, ending where the pace cells end.
    writeCell(line, PaceColumn + PaceWidth - PaceHeadingWidth,
              rightAligned(unitCaptions(counting).lower, PaceHeadingWidth));
    writeCell(line, PercentColumn, rightAligned(PercentHeading, PercentWidth));
    return line;
}

std::string resultRowText(const ResultRow& row, bool pointed) {
    std::string line = blanks(ResultsInnerWidth);
    if (pointed) writeCell(line, PointerColumn, std::string(1, ResultsPointer));
    writeCell(line, DateColumn, resultDateText(row));
    writeCell(line, NameColumn, markedCut(row.eventName, NameWidth));
    const std::string distance = upToHundredthsText(row.distance) + " " + std::string(unitWord(row.distanceUnit));
    writeCell(line, DistanceColumn, rightAligned(distance, DistanceWidth));
    writeCell(line, TimeColumn, rightAligned(raceTimeText(row.actualSeconds), TimeWidth));
    if (row.best) writeCell(line, BestColumn, BestMarkText);
    writeCell(line, PaceColumn, rightAligned(oneDecimalField(row.actualPace), PaceWidth));
    if (row.percentOfGoal != 0) {
        writeCell(line, PercentColumn, rightAligned(oneDecimalField(row.percentOfGoal), PercentWidth));
    }
    return line;
}

}  // namespace se
