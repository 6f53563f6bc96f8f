/*
 * Writes the selected events as comma-separated rows under one header row. Free text first goes
 * through spreadsheetText, which keeps a spreadsheet from reading it as a formula, and then, like
 * every cell, through csvCell, which quotes it where the format needs that. The order matters: the
 * apostrophe belongs inside the quotes.
 */
#include "export/csv_export.h"

#include <algorithm>
#include <optional>

#include "export/event_texts.h"
#include "export/export_selection.h"
#include "text/number_text.h"

namespace se {

namespace {

void addRow(std::string& text, const std::vector<std::string>& cells) {
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0) text += ',';
        text += csvCell(cells[i]);
    }
    text += "\r\n";
}

}  // namespace

std::string csvCell(std::string_view utf8) {
    // A blank at either end also calls for quotes, so that a reader does not trim it. The empty
    // test comes first because front and back need at least one character.
    const bool quoted = std::any_of(utf8.begin(), utf8.end(),
                                    [](char c) { return c == ',' || c == '"' || c == '\r' || c == '\n'; }) ||
                        (!utf8.empty() && (utf8.front() == ' ' || utf8.back() == ' '));
    if (!quoted) return std::string(utf8);
    std::string out = "\"";
    for (char c : utf8) {
        // A quote inside a quoted cell is doubled: 5" run becomes "5"" run".
        if (c == '"') out += "\"\"";
        else if (c == '\n') out += "\r\n";
        else out += c;
    }
    out += '"';
    return out;
}

std::string spreadsheetText(std::string_view utf8) {
    // Leading blanks are looked past but kept: "  =1+2" becomes "'  =1+2". Text that is empty or
    // all blanks is returned unchanged.
    const std::size_t first = utf8.find_first_not_of(' ');
    if (first == std::string_view::npos || std::string_view("=+-@\t\r").find(utf8[first]) == std::string_view::npos)
        return std::string(utf8);
    return "'" + std::string(utf8);
}

ExportText exportCsv(const std::vector<StoredEvent>& records, const ExportContext& context, EventRange range) {
    ExportText out;
    const std::string paceUnit = paceUnitText(context.counting);
    // These sixteen headings must stay in step with the sixteen cells of each row below; nothing
    // checks that the two lists match.
    addRow(out.text, {"Date", "Name", "Distance", "Unit", "Goal time", "Goal pace (" + paceUnit + ")", "Actual time",
                      "Actual pace (" + paceUnit + ")", "Percent of goal", "Information 1", "Information 2",
                      "Information 3", "Comment 1", "Comment 2", "Comment 3", "Comment 4"});
    for (const StoredEvent& stored : selectExportEvents(records, context.participantNo, context.today, range)) {
        const EventRecord& e = stored.event;
        const auto text = [](const auto& member) { return spreadsheetText(utf8OfStoredText(member.view())); };
        addRow(out.text, {
                             isoDateText(e),
                             text(e.eventName),
                             plainNumberText(e.distance),
                             spreadsheetText(distanceUnitWord(e.distanceUnit)),
                             givenTimeText(e.goalHours, e.goalMinutes, e.goalSeconds).value_or(""),
                             givenOneDecimalText(e.goalPace).value_or(""),
                             givenTimeText(e.actualHours, e.actualMinutes, e.actualSeconds).value_or(""),
                             givenOneDecimalText(e.actualPace).value_or(""),
                             givenOneDecimalText(e.percentOfGoal).value_or(""),
                             text(e.info1),
                             text(e.info2),
                             text(e.info3),
                             text(e.comment1),
                             text(e.comment2),
                             text(e.comment3),
                             text(e.comment4),
                         });
    }
    return out;
}

}  // namespace se
