#include "results/results_table.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "arith/race_prediction.h"
#include "arith/time_in_seconds.h"

namespace se {

namespace {

std::optional<ResultRow> resultOf(const StoredEvent& stored, std::int32_t todayKey) {
    const EventRecord& e = stored.event;
    const std::int32_t key = dateKeyOf(e.year, e.month, e.day);
    const std::int64_t seconds = secondsOf(e.actualHours, e.actualMinutes, e.actualSeconds);
    const std::optional<DistanceUnit> unit = distanceUnitOf(e.distanceUnit);
    if (key > todayKey || seconds <= 0 || !unit) return std::nullopt;
    if (!(std::isfinite(e.distance) && e.distance > 0)) return std::nullopt;

    ResultRow row;
    row.recordNo = stored.recordNo;
    row.dateKey = key;
    row.month = e.month;
    row.day = e.day;
    row.year = e.year;
    row.eventName = std::string(e.eventName.trimmed());
    row.distance = e.distance;
    row.distanceUnit = *unit;
    row.kilometres = kilometresOf(e.distance, *unit);
    row.actualSeconds = seconds;
    row.actualPace = e.actualPace;
    row.percentOfGoal = e.percentOfGoal;
    return row;
}

// The longer of two distances over the shorter.
double ratioOf(double a, double b) { return std::max(a, b) / std::min(a, b); }

}  // namespace

std::vector<ResultRow> buildResultsTable(const std::vector<StoredEvent>& events, std::int32_t todayKey) {
    std::vector<ResultRow> rows;
    for (const StoredEvent& stored : events) {
        if (std::optional<ResultRow> row = resultOf(stored, todayKey)) rows.push_back(std::move(*row));
    }
    std::sort(rows.begin(), rows.end(), [](const ResultRow& a, const ResultRow& b) {
        if (a.dateKey != b.dateKey) return a.dateKey > b.dateKey;
        return a.recordNo > b.recordNo;
    });

    // A distance is its unit and its tenths: 10.0 K and 10.04 K are one
    // distance, 10.0 K and 10.0 M two.
    using Distance = std::pair<DistanceUnit, double>;
    std::map<Distance, std::int64_t> shortest;
    auto distanceOf = [](const ResultRow& row) {
        return Distance{row.distanceUnit, std::round(static_cast<double>(row.distance) * 10.0)};
    };
    for (const ResultRow& row : rows) {
        auto [at, added] = shortest.emplace(distanceOf(row), row.actualSeconds);
        if (!added) at->second = std::min(at->second, row.actualSeconds);
    }
    for (ResultRow& row : rows) row.best = row.actualSeconds == shortest.at(distanceOf(row));
    return rows;
}

std::optional<std::size_t> startRowFor(const std::vector<ResultRow>& rows, std::optional<double> targetKm,
                                       std::optional<RecordNo> formRecordNo) {
    if (rows.empty() || !targetKm || !(*targetKm > 0)) return std::nullopt;
    const auto isFormEvent = [&](const ResultRow& row) { return formRecordNo && row.recordNo == *formRecordNo; };
    std::optional<std::size_t> nearest;
    // The rows are newest first: a later row takes the place only when it is
    // strictly nearer.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (isFormEvent(rows[i])) continue;
        if (!nearest || ratioOf(rows[i].kilometres, *targetKm) < ratioOf(rows[*nearest].kilometres, *targetKm))
            nearest = i;
    }
    // The event on the form is the only result: the pointer starts on it.
    return nearest.value_or(0);
}

}  // namespace se
