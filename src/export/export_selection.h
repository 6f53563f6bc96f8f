#pragma once
// The events an export is made of: those the form knows, in its order.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "export/export_context.h"
#include "store/stored_event.h"

namespace se {

// From the records of the events file in record order: the participant's
// active records, at most the first 50 of them in record order (the ones the
// form loads), in ascending order of their date keys, records with the same
// key in record order. With EventRange::FromToday only those whose date key
// is today's or later.
std::vector<StoredEvent> selectExportEvents(const std::vector<StoredEvent>& records, std::int16_t participantNo,
                                            const std::chrono::year_month_day& today, EventRange range);

}  // namespace se
