#pragma once
// The GPX (1.0 and 1.1) and TCX files of phone apps and web services, read
// with libxml2's streaming reader: no entity is expanded, nothing is loaded
// from the network, and a file with a document type declaration is refused.
//
// GPX: one activity per track (<trk>) that has timed points: its start the
// first point's time, its elapsed time to the last point's, its distance
// along the points of each segment, or the distance its extensions give;
// its sport its type. TCX: one activity per <Activity>: its laps'
// distances added up, its elapsed time from the first lap's start to the
// last lap's end (its start and TotalTimeSeconds, or its last track point
// when that is later); its sport the Sport attribute.
#include <optional>
#include <string>
#include <vector>

#include "activity/activity.h"
#include "activity/byte_source.h"

namespace se {

struct XmlActivityReading {
    std::vector<RecordedActivity> activities;
    // Why the file is refused: an XML error, or neither GPX nor TCX.
    std::optional<std::string> failure;
};

XmlActivityReading readXmlActivities(ByteSource& source);

// An ISO 8601 time such as "2026-09-12T08:00:00Z" or
// "2026-09-12T10:00:00.500+02:00": seconds since 1970 (UTC), and the offset
// when it names one other than Z. Without a zone the time is UTC.
struct XmlTime {
    double utcSeconds = 0;
    std::optional<std::int32_t> offsetSeconds;
};
std::optional<XmlTime> xmlTimeOf(std::string_view text);

// The sport a GPX track's type or a TCX activity's Sport names ("running",
// "Biking", "hiking", ...); Unknown for an empty text.
Sport sportOfName(std::string_view name);

}  // namespace se
