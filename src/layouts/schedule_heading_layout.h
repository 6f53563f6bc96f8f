#pragma once
// The heading at the top of every page of the printed schedule.
#include <string_view>

#include "layouts/layout_script.h"

namespace se {

// 12 untagged lines of 79 characters. Line 1 reads "Schedule of"; line 6
// holds the place of today's date, "xx-xx-xxxx".
const LayoutScript& scheduleHeadingLayout();
constexpr std::size_t ScheduleHeadingLineCount = 12;

// Written over line 1 from column 36 when all events are listed: it covers
// "Schedule of" completely.
constexpr std::string_view PrintedAllEventsHeadingText = "   List  Of      ";
constexpr int PrintedAllEventsHeadingColumn = 36;

}  // namespace se
