#pragma once
// The printed schedule report: the print options, then every row of the
// ScheduleTable, page after page, each page with its heading.
#include <functional>
#include <string>
#include <vector>

#include "layouts/schedule_frame.h"
#include "platform/clock/clock.h"
#include "platform/printer/printer.h"
#include "platform/terminal/terminal.h"
#include "print/print_job.h"
#include "print/print_options.h"
#include "screen/colour_scheme.h"
#include "screen/participant_line.h"
#include "store/schedule_table.h"

namespace se {

// Where the notices of a print of the list show: the form's MessageArea
// lies under the list's box, so they take the box's blank row under its
// title, in the same columns.
constexpr MessagePlace ScheduleNoticePlace{ScheduleNoticeRow, ScheduleNoticeColumn};

// Asks for the print options (schedule variant) and prints the rows of the
// table (at most 50), every page exactly pageLength lines, with the
// all-events heading when allEvents is set. Nothing is printed when the
// dialog is cancelled. The list (painted again by backdrop from its state)
// comes back after the print help, before
// ScheduleNoticePlace says that a slow job is printing, and before the box
// that says why a print failed; the list repaints itself
// afterwards, and then shows the notice that the job was sent
// (showPrintSentNotice, at ScheduleNoticePlace).
PrintReport printScheduleReport(Terminal& terminal, Printer& printer, Clock& clock, const ColourScheme& colours,
                                const ScheduleTable& table, bool allEvents, const ParticipantLine& participant,
                                const Backdrop& backdrop);

// The pages of the whole report for the given options. today gives the date
// for a page's heading; it is asked once per heading, so that every page
// carries the date at which it was started.
std::vector<PrintPage> scheduleReportPages(const ScheduleTable& table, bool allEvents,
                                           const ParticipantLine& participant,
                                           const std::function<std::string()>& today, const PrintOptions& options);

}  // namespace se
