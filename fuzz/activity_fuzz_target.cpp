// A libFuzzer target over the readers of activity files, the FIT reader or
// the GPX and TCX reader (SE_FUZZ_READER: "fit" or "xml"), straight from
// memory: whatever the bytes, a reading either refuses them with a reason
// and gives no activity, or gives at most as many activities as a file may
// hold, each with a finite time and distance.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "activity/activity_reading.h"
#include "activity/byte_source.h"
#include "activity/fit_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::unique_ptr<se::ByteSource> source = se::memoryByteSource(data, size);
    constexpr std::string_view reader = SE_FUZZ_READER;
    const se::ActivityFileReading reading =
        se::readActivitySource(*source, reader == "fit" ? se::ActivityFormat::Fit : se::ActivityFormat::Xml, "fuzz");
    const auto found = [](const char* what) {
        std::fprintf(stderr, "%s: %s\n", SE_FUZZ_READER, what);
        std::abort();
    };
    if (reading.failure && !reading.activities.empty()) found("a refused file gave activities");
    if (reading.failure && reading.failure->empty()) found("a file was refused without a reason");
    if (reading.activities.size() > se::MaxActivitiesPerFile) found("more activities than a file may hold");
    for (const se::Activity& activity : reading.activities) {
        if (!std::isfinite(activity.elapsedSeconds)) found("an elapsed time that is no number");
        if (activity.distanceMetres && !std::isfinite(*activity.distanceMetres)) found("a distance that is no number");
        if (!activity.day.ok()) found("a start that is no day");
    }
    return 0;
}
