#pragma once
// One activity as a watch, a bike computer or a phone app recorded it: when
// it started, how long the clock ran from start to finish, how far it went
// and the sport, as the readers of FIT, GPX and TCX files take them.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace se {

enum class Sport : std::uint8_t {
    Unknown,  // the file names none: it fits every participant
    Running,
    Walking,
    Hiking,
    Cycling,
    Other,  // a sport the file names that is none of the above (swimming, ...)
};

// "running", "walking", "hiking", "cycling", "other sport", "no sport".
std::string sportText(Sport sport);

// What a reader takes from a file, before the start becomes a day.
struct RecordedActivity {
    std::int64_t startUtc = 0;  // seconds since 1970-01-01 00:00 UTC
    // The file's own offset of local time from UTC, where it holds one.
    std::optional<std::int32_t> localOffsetSeconds;
    double elapsedSeconds = 0;            // the clock from start to finish
    std::optional<double> distanceMetres;  // where the file holds one
    Sport sport = Sport::Unknown;
};

// An activity as the matching takes it.
struct Activity {
    std::chrono::year_month_day day;  // the local date of the start
    double elapsedSeconds = 0;
    std::optional<double> distanceMetres;
    Sport sport = Sport::Unknown;
    // Where it comes from: the file's name, and for a file of several
    // activities, which one ("race.fit (session 2)").
    std::string source;
};

}  // namespace se
