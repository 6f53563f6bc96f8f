/*
 * Opens one activity file, has the FIT or the XML reader parse it and turns each recorded activity
 * into an Activity with a local day and a source name. Every format but Fit goes to the same XML
 * reader. A failure to open or to parse comes back as text in failure, with no activities beside
 * it.
 */
#include "activity/activity_reading.h"

#include <ctime>

#include "activity/fit_reader.h"
#include "activity/xml_activity_reader.h"

namespace se {

std::chrono::year_month_day localDayOf(const RecordedActivity& activity) {
    std::int64_t local = activity.startUtc;
    if (activity.localOffsetSeconds) {
        local += *activity.localOffsetSeconds;
    } else {
        const std::time_t utc = static_cast<std::time_t>(activity.startUtc);
        std::tm parts{};
        // tm_gmtoff is the zone's offset at that moment, daylight saving included. If the
        // conversion fails, the day is taken in UTC.
        if (::localtime_r(&utc, &parts) != nullptr) local += parts.tm_gmtoff;
    }
    // Rounds down, as integer division rounds towards zero: one second before 1970 is (-1 - 86399)
    // / 86400 = -1, the last day of 1969, where -1 / 86400 would give 0.
    const std::int64_t days = (local >= 0 ? local : local - 86399) / 86400;
    return std::chrono::year_month_day{std::chrono::sys_days{std::chrono::days{days}}};
}

ActivityFileReading readActivitySource(ByteSource& source, ActivityFormat format, const std::string& name) {
    ActivityFileReading reading;
    std::vector<RecordedActivity> recorded;
    if (format == ActivityFormat::Fit) {
        FitReading fit = readFitActivities(source);
        reading.failure = std::move(fit.failure);
        recorded = std::move(fit.activities);
    } else {
        XmlActivityReading xml = readXmlActivities(source);
        reading.failure = std::move(xml.failure);
        recorded = std::move(xml.activities);
    }
    if (reading.failure) return reading;
    for (std::size_t i = 0; i < recorded.size(); ++i) {
        Activity activity;
        activity.day = localDayOf(recorded[i]);
        activity.elapsedSeconds = recorded[i].elapsedSeconds;
        activity.distanceMetres = recorded[i].distanceMetres;
        activity.sport = recorded[i].sport;
        activity.source = recorded.size() > 1 ? name + " (" + (format == ActivityFormat::Fit ? "session " : "activity ") +
                                                    std::to_string(i + 1) + ")"
                                              : name;
        reading.activities.push_back(std::move(activity));
    }
    return reading;
}

ActivityFileReading readActivityFile(const ActivityFile& file) {
    auto opened = openByteSource(file.path, file.gzipped);
    if (auto* reason = std::get_if<std::string>(&opened)) return ActivityFileReading{{}, *reason};
    return readActivitySource(*std::get<std::unique_ptr<ByteSource>>(opened), file.format, file.path);
}

}  // namespace se
