#pragma once
// The agenda: the participant's coming events as plain lines for a
// terminal, to be read at a glance (in a login script, say).
#include <vector>

#include "export/export_context.h"
#include "store/stored_event.h"

namespace se {

// One line for each event selectExportEvents picks from the records (in
// record order) from today on that falls within days days after today (0:
// today only), soonest first: the date, the days to go, the name, the
// distance with its unit and the goal time (else the goal pace; nothing
// without a goal), in columns as wide as their widest entry:
//   04-05-2026  today       Today Run       5 Miles        goal 0:40:00
//   04-06-2026  tomorrow    Tomorrow Walk   10 Kilometers  goal 12.0 Minutes Per Mile
//   04-17-2026  in 12 days  Lauf für alle!  6.2 Miles
// UTF-8, no blanks at a line's end, each line ended by a line feed; no event,
// no text at all. An event whose date is no real day but whose date key lies
// within the days is left out and named in skipped. A negative days lists
// nothing.
ExportText upcomingAgenda(const std::vector<StoredEvent>& records, const ExportContext& context, int days);

}  // namespace se
