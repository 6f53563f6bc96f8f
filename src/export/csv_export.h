#pragma once
// The participant's events as a CSV table for a spreadsheet.
#include <string>
#include <string_view>
#include <vector>

#include "export/export_context.h"
#include "store/stored_event.h"

namespace se {

// A header row, then one row for each event selectExportEvents picks from the
// records (in record order) for the range: date (yyyy-mm-dd), name,
// distance, unit, goal time (h:mm:ss), goal pace, actual time, actual pace,
// percent of goal, the three information and the four comment lines. UTF-8,
// rows ended by CR LF, the point as decimal mark; times, paces and percents
// not given are empty cells. The text cells (name, unit, information and
// comment lines) go through spreadsheetText, so none is taken for a formula.
// An event whose date is no real day keeps its row with the date as stored,
// so skipped is always empty.
ExportText exportCsv(const std::vector<StoredEvent>& records, const ExportContext& context, EventRange range);

// A cell as written in a row: in double quotes, with each quote doubled,
// when it holds a comma, a quote or a line break or starts or ends with a
// blank; otherwise as it is. A line feed in the cell is written as CR LF.
std::string csvCell(std::string_view utf8);

// A text as a spreadsheet takes it for text, never as a formula: one that
// starts with "=", "+", "-", "@", a tab or a carriage return, after any
// blanks, gets a "'" before it.
std::string spreadsheetText(std::string_view utf8);

}  // namespace se
