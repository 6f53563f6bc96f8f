#include "print/event_report.h"

#include <string>
#include <vector>

#include "layouts/event_report_layout.h"
#include "print/event_figures.h"
#include "print/print_job.h"
#include "print/print_options.h"
#include "screen/modal.h"
#include "text/fixed_text.h"
#include "text/number_text.h"
#include "store/codes.h"

namespace se {

namespace {

// Columns 61 to 79 of the time lines and 46 to 79 of the percent line are
// not sent: the pace or the percent follows directly, in the one-decimal
// format, and may run past its five characters.
constexpr std::size_t TimeLineKept = 60;
constexpr std::size_t PercentLineKept = 45;

std::string dateText(const EventRecord& e) {
    return twoDigitText(e.month) + "-" + twoDigitText(e.day) + "-" + std::to_string(e.year);
}

std::string unitWord(char distanceUnit) {
    return distanceUnitOf(distanceUnit) == DistanceUnit::Miles ? "Miles" : "Kilometers";
}

// A time line: hours, minutes and seconds as plain whole numbers at their
// columns, then the pace.
std::string timeLine(std::string line, std::int32_t hours, std::int32_t minutes, std::int32_t seconds, float pace) {
    writeOver(line, 31, std::to_string(hours));
    writeOver(line, 38, std::to_string(minutes));
    writeOver(line, 46, std::to_string(seconds));
    return line.substr(0, TimeLineKept) + oneDecimalField(pace);
}

// The 33 lines of the page with the event's values written into them.
std::vector<std::string> eventReportLines(const EventRecord& e, const ParticipantLine& participant,
                                          const EventFigures& f) {
    std::vector<std::string> lines;
    const LayoutScript& layout = eventReportLayout();
    const PaceHeadings headings = paceHeadings(participant.counting);
    for (std::size_t i = 0; i < layout.size(); ++i) {
        std::string line = layout[i].text;
        switch (i + 1) {
            case 3:
                writeOver(line, 31, participant.typeLabel);
                writeOver(line, 39, participant.participantName.view());
                break;
            case 6: writeOver(line, 19, e.eventName.view()); break;
            case 8: writeOver(line, 19, dateText(e)); break;
            case 11: writeOver(line, 20, e.info1.view()); break;
            case 12: writeOver(line, 20, e.info2.view()); break;
            case 13: writeOver(line, 20, e.info3.view()); break;
            case 15:
                writeOver(line, 17, shortNumberText(e.distance));
                writeOver(line, 24, unitWord(e.distanceUnit));
                break;
            case 17: writeOver(line, PaceHeadingColumn, headings.upper); break;
            case 18: writeOver(line, PaceHeadingColumn, headings.lower); break;
            case 20: line = timeLine(line, e.goalHours, e.goalMinutes, e.goalSeconds, e.goalPace); break;
            case 21: line = timeLine(line, e.actualHours, e.actualMinutes, e.actualSeconds, e.actualPace); break;
            case 23:
                line = timeLine(line, f.varianceHours, f.varianceMinutes, f.varianceRestSeconds, f.paceVariance);
                break;
            case 26: line = line.substr(0, PercentLineKept) + oneDecimalField(e.percentOfGoal); break;
            case 29: writeOver(line, 16, e.comment1.view()); break;
            case 30: writeOver(line, 16, e.comment2.view()); break;
            case 31: writeOver(line, 16, e.comment3.view()); break;
            case 32: writeOver(line, 16, e.comment4.view()); break;
            default: break;
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

// The notice over a cleared screen when the figures are too large.
void showEventReportAbortBox(Terminal& terminal, const ColourScheme& s) {
    // Cleared in the colours the dialog used last.
    terminal.setColour(s.of(ScreenElement::PrintBox));
    for (int row = 1; row <= ScreenRows; ++row) terminal.printAt(row, 1, blanks(ScreenCols));
    terminal.setColour(s.of(ScreenElement::AbortNotice));
    for (const PlacedText& line : EventReportAbortBox) terminal.printAt(line.row, line.column, line.text);
}

// The notice waits for Esc; every other key, and the mouse, is ignored.
class AbortNotice : public Modal<Closed> {
public:
    explicit AbortNotice(const ColourScheme& colours) : colours_(colours) {}
    void paint(Terminal& terminal) override { showEventReportAbortBox(terminal, colours_); }
    std::optional<Closed> answer(Terminal&, const InputEvent& input) override {
        if (const Key* key = input.key(); key != nullptr && *key == charKey(KeyEsc)) return Closed{};
        return std::nullopt;
    }

private:
    const ColourScheme& colours_;
};

}  // namespace

PrintReport printEventReport(Terminal& terminal, Printer& printer, const ColourScheme& colours, const EventRecord& event,
                             const ParticipantLine& participant, const Backdrop& backdrop) {
    const PrintOptionsLeft asked = askPrintOptions(terminal, colours, PrintVariant::Event, backdrop);
    const std::optional<PrintOptions>& options = asked.accepted;
    if (!options) return {PrintOutcome::Cancelled, {}};

    const std::optional<EventFigures> figures = workOutEventFigures(event);
    if (!figures) {
        AbortNotice notice(colours);
        runModal(terminal, notice);
        return {PrintOutcome::Abandoned, {}};
    }

    // The whole page is one job: topMargin empty lines, the 33 lines, and
    // empty lines to the end of the page.
    PrintPage page(static_cast<std::size_t>(options->topMargin));
    for (std::string& line : eventReportLines(event, participant, *figures)) page.push_back(std::move(line));
    page.resize(static_cast<std::size_t>(options->pageLength));
    return sendPrintJob(terminal, printer, colours, {page}, backdrop, FormMessagePlace);
}

}  // namespace se
