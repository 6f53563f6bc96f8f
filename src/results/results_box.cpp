#include "results/results_box.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "help/help_viewer.h"
#include "layouts/results_box_layout.h"
#include "results/results_lines.h"
#include "results/results_prediction.h"
#include "results/results_table.h"
#include "screen/box_shadow.h"
#include "screen/click_areas.h"
#include "screen/layout_painter.h"
#include "screen/modal.h"
#include "text/fixed_text.h"

namespace se {

namespace {

// What the box shows, and where its pointer and window stand (rows counted
// from 0).
struct ResultsView {
    std::vector<ResultRow> rows;
    PredictionTarget target;
    std::string heading;
    std::size_t pointed = 0;
    std::size_t top = 0;

    std::optional<std::size_t> pointedRow() const {
        if (rows.empty()) return std::nullopt;
        return pointed;
    }
    PredictionLines prediction() const { return predictionLinesFor(target, rows, pointedRow()); }
};

constexpr std::size_t VisibleRows = ResultsVisibleRows;

// The window as little scrolled as shows the pointer: from the first row,
// or with the pointer on its last.
std::size_t windowTopFor(std::size_t pointed) { return pointed < VisibleRows ? 0 : pointed - VisibleRows + 1; }

// The box is drawn in the help box's colours, with the pointed row standing
// out from the others.
void paintBars(Terminal& terminal, const ColourScheme& colours) {
    terminal.setColour(colours.of(ScreenElement::HelpBarBlanks));
    terminal.printAt(1, 1, blanks(ScreenCols));
    terminal.setColour(colours.of(ScreenElement::HelpKey));
    terminal.printAt(1, 1, ResultsHelpKeyText);
}

// Row 25, with the Enter key's hint while the pointed result gives a time.
void paintStatus(Terminal& terminal, const ColourScheme& colours, bool enterTakesTime) {
    terminal.setColour(colours.of(ScreenElement::HelpStatusLine));
    terminal.printAt(ScreenRows, 1, ResultsStatusText);
    if (enterTakesTime) terminal.printAt(ScreenRows, ResultsEnterColumn, resultsEnterText());
}

void paintFrame(Terminal& terminal, const ColourScheme& colours, const ResultsView& view) {
    paintShadow(terminal, colours, ResultsBoxPlace, ScreenElement::HelpShadow);

    const ColourPair box = colours.of(ScreenElement::HelpBox);
    const LayoutScript& frame = resultsBoxFrame();
    paintLayoutLines(terminal, frame, 0, frame.size(), ResultsBoxPlace.topRow, ResultsBoxPlace.leftColumn,
                     {{'a', box}});
    terminal.setColour(box);
    if (view.rows.size() > VisibleRows)
        terminal.printAt(ResultsBoxPlace.bottomRow(), ResultsScrollMarkColumn, resultsScrollMarkText());
    terminal.printAt(ResultsHeadingRow, ResultsInnerColumn, view.heading);
}

// The rows in the window, or the notice when there are none, the prediction
// lines and row 25.
void paintWindow(Terminal& terminal, const ColourScheme& colours, const ResultsView& view) {
    const ColourPair box = colours.of(ScreenElement::HelpBox);
    for (std::size_t i = 0; i < VisibleRows; ++i) {
        const int screenRow = ResultsFirstRow + static_cast<int>(i);
        const std::size_t r = view.top + i;
        if (r < view.rows.size()) {
            const bool pointed = r == view.pointed;
            terminal.setColour(pointed ? colours.of(ScreenElement::ResultsPointedRow) : box);
            terminal.printAt(screenRow, ResultsInnerColumn, resultRowText(view.rows[r], pointed));
        } else {
            terminal.setColour(box);
            terminal.printAt(screenRow, ResultsInnerColumn, blanks(ResultsInnerWidth));
        }
    }
    terminal.setColour(box);
    if (view.rows.empty()) terminal.printAt(NoResultsRow, NoResultsColumn, NoResultsText);

    const PredictionLines lines = view.prediction();
    terminal.printAt(PredictionFirstRow, PredictionColumn, fitText(lines.first, PredictionWidth));
    terminal.printAt(PredictionFirstRow + 1, PredictionColumn, fitText(lines.second, PredictionWidth));
    paintStatus(terminal, colours, lines.goalTime.has_value());
}

void paintResultsBox(Terminal& terminal, const ColourScheme& colours, const ResultsView& view) {
    terminal.hideCursor();
    paintBars(terminal, colours);
    paintFrame(terminal, colours, view);
    paintWindow(terminal, colours, view);
}

// The box, its pointer and its window.
// How the box was left: with the predicted time (Enter), or nothing (Esc).
struct ResultsLeft {
    std::optional<GoalTime> taken;
};

class ResultsBox : public Modal<ResultsLeft> {
public:
    ResultsBox(const ColourScheme& colours, const ResultsInput& input, Backdrop backdrop)
        : scheme_(colours), backdrop_(std::move(backdrop)) {
        view_.rows = buildResultsTable(input.events, input.todayKey);
        view_.target = predictionTargetOf(input.counting.kind, input.formDistance, input.formDistanceUnit);
        view_.heading = resultsHeadingText(input.counting);
        std::optional<double> targetKm;
        if (!view_.target.none) targetKm = view_.target.kilometres;
        view_.pointed = startRowFor(view_.rows, targetKm, input.formRecordNo).value_or(0);
        view_.top = windowTopFor(view_.pointed);
    }

    void paint(Terminal& terminal) override { paintResultsBox(terminal, scheme_, view_); }

    std::optional<ResultsLeft> answer(Terminal& terminal, const InputEvent& event) override {
        std::optional<Key> key = keyOf(event, {labelArea(1, 1, ResultsHelpKeyText, "F1-Help", scanKey(ScanF1)),
                                               labelArea(ScreenRows, 1, ResultsStatusText, "Esc", charKey(KeyEsc)),
                                               textArea(ScreenRows, ResultsEnterColumn, resultsEnterText(),
                                                        charKey(KeyEnter))});
        if (const MouseEvent* mouse = event.mouse()) {
            // The wheel moves the pointer; a click on a result points at
            // it, and a double click takes its time, as Enter does.
            const int onRow = mouse->row - ResultsFirstRow;
            const bool onResult = mouse->isClick() && onRow >= 0 && onRow < ResultsVisibleRows &&
                                  mouse->col >= ResultsInnerColumn &&
                                  mouse->col < ResultsInnerColumn + ResultsInnerWidth &&
                                  view_.top + static_cast<std::size_t>(onRow) < view_.rows.size();
            if (mouse->wheelStep() != 0) moveBy(terminal, mouse->wheelStep() * WheelScrollLines);
            if (onResult) moveBy(terminal, static_cast<long>(view_.top) + onRow - static_cast<long>(view_.pointed));
            if (onResult && mouse->isDoubleClick()) key = charKey(KeyEnter);
        }
        if (!key) return std::nullopt;
        const long page = static_cast<long>(VisibleRows);
        const long all = static_cast<long>(view_.rows.size());
        if (key == charKey(KeyEsc)) return ResultsLeft{};
        if (key == charKey(KeyEnter)) {
            if (std::optional<GoalTime> time = view_.prediction().goalTime) return ResultsLeft{time};
        } else if (key == scanKey(ScanDown)) {
            moveBy(terminal, 1);
        } else if (key == scanKey(ScanUp)) {
            moveBy(terminal, -1);
        } else if (key == scanKey(ScanPageDown)) {
            moveBy(terminal, page);
        } else if (key == scanKey(ScanPageUp)) {
            moveBy(terminal, -page);
        } else if (key == scanKey(ScanHome)) {
            moveBy(terminal, -all);
        } else if (key == scanKey(ScanEnd)) {
            moveBy(terminal, all);
        } else if (key == scanKey(ScanF1)) {
            // The screen help over the box; once it closes, what the box
            // stands over and the box as it was, pointer and window kept.
            showHelp(terminal, scheme_, HelpText::Screen);
            backdrop_(terminal);
            paint(terminal);
        }
        return std::nullopt;
    }

private:
    // The pointer moves by rows (back when negative), no further than the
    // first and the last result, and the window scrolls as little as shows
    // it, as Up and Down one row at a time do.
    void moveBy(Terminal& terminal, long rows) {
        if (view_.rows.empty()) return;
        const long last = static_cast<long>(view_.rows.size()) - 1;
        const auto wanted = static_cast<std::size_t>(std::clamp(static_cast<long>(view_.pointed) + rows, 0L, last));
        if (wanted == view_.pointed) return;
        view_.pointed = wanted;
        if (view_.pointed >= view_.top + VisibleRows) view_.top = view_.pointed - VisibleRows + 1;
        if (view_.pointed < view_.top) view_.top = view_.pointed;
        paintWindow(terminal, scheme_, view_);
    }

    const ColourScheme& scheme_;
    Backdrop backdrop_;
    ResultsView view_;
};

}  // namespace

std::optional<GoalTime> showResults(Terminal& terminal, const ColourScheme& colours, const ResultsInput& input,
                                    const Backdrop& backdrop) {
    ResultsBox box(colours, input, backdrop);
    return runModal(terminal, box).taken;
}

}  // namespace se
