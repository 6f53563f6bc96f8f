#pragma once
// Events as the exports are given them, built in memory, and the context of
// participant 1, Alex Walker, a runner who counts in miles, on 5 April 2026.
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "export/export_context.h"
#include "store/stored_event.h"

namespace se::test {

inline StoredEvent storedEvent(std::int16_t recordNo, std::string_view name, int year, int month, int day,
                               std::int16_t participantNo = 1, char status = 'a') {
    StoredEvent stored;
    stored.recordNo = recordNo;
    stored.event.status = status;
    stored.event.participantNo = participantNo;
    stored.event.eventName = name;
    stored.event.year = static_cast<std::int16_t>(year);
    stored.event.month = static_cast<std::int16_t>(month);
    stored.event.day = static_cast<std::int16_t>(day);
    stored.event.distance = 10;
    stored.event.distanceUnit = 'M';
    return stored;
}

// The date of the numbers, as the clock gives it.
inline std::chrono::year_month_day dateOf(int year, unsigned month, unsigned day) {
    return std::chrono::year_month_day{std::chrono::year{year}, std::chrono::month{month}, std::chrono::day{day}};
}

// 2026-04-05 12:34:56 UTC.
constexpr std::int64_t StampSeconds = 1775392496;

inline ExportContext runnerInMiles() {
    ExportContext context;
    context.participantNo = 1;
    context.lastName = "Walker              ";
    context.firstName = "Alex           ";
    context.counting = {ParticipantKind::Runner, DistanceUnit::Miles};
    context.today = dateOf(2026, 4, 5);
    context.stampSeconds = StampSeconds;
    return context;
}

// The lines of a text ended by CR LF, or by LF when crlf is false; the text
// must end with a line end.
inline std::vector<std::string> linesOf(std::string_view text, bool crlf = true) {
    const std::string_view end = crlf ? "\r\n" : "\n";
    std::vector<std::string> lines;
    while (!text.empty()) {
        const std::size_t at = text.find(end);
        if (at == std::string_view::npos) {
            lines.push_back(std::string(text) + "<no line end>");
            break;
        }
        lines.emplace_back(text.substr(0, at));
        text.remove_prefix(at + end.size());
    }
    return lines;
}

}  // namespace se::test
