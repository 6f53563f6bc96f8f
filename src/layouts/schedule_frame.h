#pragma once
// The pictures of the schedule list: its box, the bottom border that wipes the
// scroll mark, the rail of select mode, and the texts of its bars, heading
// and notices.
#include <string>
#include <string_view>

#include "layouts/layout_script.h"

namespace se {

// 20 lines of 74 characters, every line tagged "a", painted on rows 3 to 22
// from column 4 (the box spans columns 4 to 77).
const LayoutScript& scheduleFrame();
constexpr int ScheduleFrameRow = 3;
constexpr int ScheduleFrameColumn = 4;
constexpr int ScheduleFrameWidth = 74;

// The box's last line again, tagged "a": painted on row 22, column 4, it
// removes the scroll mark.
const LayoutScript& scheduleBottomBorder();
constexpr int ScheduleBottomRow = 22;

// 12 untagged lines, 2 to 5 characters wide, painted on rows 10 to 21 from
// column 7, left of the list rows while an event is being picked.
const LayoutScript& selectRail();
constexpr int SelectRailRow = 10;
constexpr int SelectRailColumn = 7;

// The list rows: the first on row 11, the date from column 12, the name from
// column 26; at most ten are shown at once.
constexpr int ScheduleFirstListRow = 11;
constexpr int ScheduleDateColumn = 12;
constexpr int ScheduleNameColumn = 26;
constexpr int ScheduleVisibleMax = 10;

// Over "Schedule of" on row 4, from column 35, while all events are listed.
constexpr std::string_view AllEventsHeadingText = "    List Of ";
constexpr int HeadingRow = 4;
constexpr int AllEventsHeadingColumn = 35;

// Row 7: the participant from column 6, today's date from column 66.
constexpr int ScheduleParticipantRow = 7;
constexpr int ScheduleParticipantColumn = 6;
constexpr int ScheduleDateOfTodayColumn = 66;

// The one-line notices of a print of the list, 38 cells as the form's
// MessageArea, which the box covers: on the box's blank row under its
// title, row 6, in the MessageArea's columns 35 to 72. The list's own
// texts never use that row.
constexpr int ScheduleNoticeRow = 6;
constexpr int ScheduleNoticeColumn = 35;

// In the empty box, on row 13 from column 30.
constexpr std::string_view NoFutureEventsText = "No Events Scheduled";
constexpr std::string_view NoEventsText = "No Events to List  ";
constexpr int EmptyNoticeRow = 13;
constexpr int EmptyNoticeColumn = 30;

// On the bottom border, from column 35, while rows lie outside the window.
const std::string& scrollMarkText();
constexpr int ScrollMarkColumn = 35;

// Row 1 while the list has rows (otherwise blank).
constexpr std::string_view PrintBarText =
    "                                    F2-Print                                    ";
// Row 25 in scroll mode, with rows and without.
constexpr std::string_view ScrollStatusText =
    "  Esc                                  Tab                                      ";
constexpr std::string_view EmptyListStatusText =
    "                                     Esc                                        ";
// Row 25 in select mode, then the Enter key and " Select  " from column 69.
constexpr std::string_view SelectStatusText =
    "  Esc                           (Tab, Up, Down)                                 ";
const std::string& selectEnterText();
constexpr int SelectEnterColumn = 69;

// The pointer of select mode, at column 10 of the pointed row.
constexpr char SelectPointer = '\x10';
constexpr int SelectPointerColumn = 10;

}  // namespace se
