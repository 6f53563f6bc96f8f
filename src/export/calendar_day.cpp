#include "export/calendar_day.h"

namespace se {

std::optional<std::chrono::year_month_day> dayOfEvent(const EventRecord& event) {
    if (event.month < 1 || event.month > 12 || event.day < 1 || event.day > 31) return std::nullopt;
    const std::chrono::year_month_day day{std::chrono::year{event.year},
                                          std::chrono::month{static_cast<unsigned>(event.month)},
                                          std::chrono::day{static_cast<unsigned>(event.day)}};
    if (!isCalendarDay(day)) return std::nullopt;
    return day;
}

}  // namespace se
