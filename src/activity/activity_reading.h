#pragma once
// One activity file read whole: its activities with their local days, or
// why it cannot be read.
#include <optional>
#include <string>
#include <vector>

#include "activity/activity.h"
#include "activity/activity_files.h"
#include "activity/byte_source.h"

namespace se {

struct ActivityFileReading {
    std::vector<Activity> activities;
    std::optional<std::string> failure;  // "the file's CRC is wrong"
};

ActivityFileReading readActivityFile(const ActivityFile& file);
// The same from a source already open (the tests, the fuzz target).
ActivityFileReading readActivitySource(ByteSource& source, ActivityFormat format, const std::string& name);

// The local date of a start: by the file's own offset where it has one,
// otherwise in the machine's time zone (TZ).
std::chrono::year_month_day localDayOf(const RecordedActivity& activity);

}  // namespace se
