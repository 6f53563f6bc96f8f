#pragma once
// What the exports of the participant's events are given besides the
// records: whose events, how their paces are counted, today and the moment
// of the export.
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "store/codes.h"

namespace se {

struct ExportContext {
    std::int16_t participantNo = 0;
    // The participant's name as the participant file stores it (code page
    // 437, blank-filled): part of each calendar entry's UID.
    std::string lastName;
    std::string firstName;
    ParticipantCounting counting;
    // Today by the local clock, a day of the calendar (isCalendarDay).
    std::chrono::year_month_day today{};
    // When the calendar was made, in seconds since 1 January 1970 00:00:00
    // UTC: the stamp of every calendar entry.
    std::int64_t stampSeconds = 0;
};

// Past events too, or only those dated today or later (as F4 lists them).
enum class EventRange { FromToday, All };

// An export's text, and one line for each event left out of it because its
// date is no real day ('skipped "Name" (record 12): 02-31-2026 is not a
// day') or one the export cannot take, without line ends, in the order of
// the events.
struct ExportText {
    std::string text;
    std::vector<std::string> skipped;
};

}  // namespace se
