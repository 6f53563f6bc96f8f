#pragma once
// The FIT files of watches and bike computers, read from the published FIT
// protocol: the 12- or 14-byte header and its CRC, the file's CRC, the
// definition and data messages of both architectures, compressed-timestamp
// headers, developer fields (skipped by their sizes), several FIT files
// chained one after another, and the invalid-value markers of each base
// type. Each session message is one activity (a triathlon has several): its
// start, total elapsed time, total distance and sport, each taken from the
// laps before it when the session lacks it, and then from the records.
//
// The file is read front to back through a fixed buffer: nothing is kept of
// its records but a few running totals, so memory stays the same whatever
// its size. No size field is trusted: a record that would run past the data
// size the header gives, or a file that ends before it, is refused.
#include <optional>
#include <string>
#include <vector>

#include "activity/activity.h"
#include "activity/byte_source.h"

namespace se {

// More sessions than any real file holds: a file with more is refused
// rather than grown into memory.
constexpr std::size_t MaxActivitiesPerFile = 1000;

struct FitReading {
    std::vector<RecordedActivity> activities;
    // Why the file is refused ("the file's CRC is wrong"); nothing when it
    // was read. A refused file gives no activities.
    std::optional<std::string> failure;
};

FitReading readFitActivities(ByteSource& source);

}  // namespace se
