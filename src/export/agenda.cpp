/*
 * Turns the coming events into aligned text lines in two passes. The first walks the selected
 * events, drops those past the last day and builds five cells for each of the others; the second
 * pads the cells and joins them. The lines are held back until all are known, because a column's
 * width depends on its widest cell.
 */
#include "export/agenda.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <optional>
#include <string>

#include "export/calendar_day.h"
#include "export/event_texts.h"
#include "export/export_selection.h"
#include "text/utf8.h"

namespace se {

namespace {

std::string daysToGoText(std::int64_t days) {
    if (days == 0) return "today";
    if (days == 1) return "tomorrow";
    return "in " + std::to_string(days) + " days";
}

// A goal time wins over a goal pace; with neither, the cell is empty.
std::string goalText(const EventRecord& event, const std::string& paceUnit) {
    if (auto time = givenTimeText(event.goalHours, event.goalMinutes, event.goalSeconds)) return "goal " + *time;
    if (auto pace = givenOneDecimalText(event.goalPace)) return "goal " + *pace + " " + paceUnit;
    return "";
}

constexpr std::size_t Columns = 5;
using AgendaLine = std::array<std::string, Columns>;

}  // namespace

ExportText upcomingAgenda(const std::vector<StoredEvent>& records, const ExportContext& context, int days) {
    ExportText out;
    if (days < 0) return out;
    const std::chrono::sys_days firstDay{context.today};
    const std::chrono::sys_days lastDay = firstDay + std::chrono::days{days};
    // Days that reach past the calendar's last day take in every key, that
    // of a year past 9999 (LatestDateKey) too.
    const std::int32_t lastKey = lastDay <= std::chrono::sys_days{LastCalendarDay}
                                     ? dateKeyOf(std::chrono::year_month_day{lastDay})
                                     : LatestDateKey;
    const std::string paceUnit = paceUnitText(context.counting);

    std::vector<AgendaLine> lines;
    for (const StoredEvent& stored :
         selectExportEvents(records, context.participantNo, context.today, EventRange::FromToday)) {
        const EventRecord& event = stored.event;
        const std::optional<std::chrono::year_month_day> day = dayOfEvent(event);
        if (!day) {
            // Without a real day there is no count of days to compare, so the date key decides: an
            // event past lastKey is dropped without a word, one within it is reported as skipped.
            if (dateKeyOf(event.year, event.month, event.day) <= lastKey) out.skipped.push_back(skippedEventLine(stored));
            continue;
        }
        const std::int64_t toGo = (std::chrono::sys_days{*day} - firstDay).count();
        if (toGo > days) continue;
        lines.push_back({storedDateText(event), daysToGoText(toGo), utf8OfStoredText(event.eventName.view()),
                         givenDistanceText(event).value_or(""), goalText(event, paceUnit)});
    }

    // Widths count characters, not bytes: "für" is 3 wide although it takes 4 bytes in UTF-8.
    std::array<std::size_t, Columns> widths{};
    for (const AgendaLine& line : lines)
        for (std::size_t c = 0; c < Columns; ++c) widths[c] = std::max(widths[c], utf8CharacterCount(line[c]));
    for (const AgendaLine& line : lines) {
        std::string text;
        for (std::size_t c = 0; c < Columns; ++c) {
            if (widths[c] == 0) continue;  // a column no line has a value for
            if (!text.empty()) text += "  ";
            text += line[c];
            // No width is below the count of a cell in its column, so this unsigned subtraction
            // cannot wrap. "today" in a column 10 wide gets 5 blanks.
            text.append(widths[c] - utf8CharacterCount(line[c]), ' ');
        }
        while (!text.empty() && text.back() == ' ') text.pop_back();
        out.text += text + "\n";
    }
    return out;
}

}  // namespace se
