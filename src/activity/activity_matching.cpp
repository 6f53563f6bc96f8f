/*
 * Pairs activities with a participant's events in two passes and explains each activity left over.
 * The first pass lists the pairs whose day, sport and distance agree and accepts them from nearest
 * to farthest; the second gives events without a distance what is left. The used and eventTaken
 * flags carry the one-to-one rule, and used also links the passes, so their order decides who gets
 * an activity. The explanations repeat the tests of the passes, so a change to a matching rule has
 * to be made in both places.
 */
#include "activity/activity_matching.h"

#include <algorithm>
#include <cstdio>
#include <cmath>
#include <optional>

#include "text/date_text.h"

namespace se {

namespace {

constexpr double MetresPerKilometre = 1000.0;
constexpr double MetresPerMile = 1609.344;
constexpr double DistanceTolerance = 0.10;

// A negative month or day becomes 0, which gives a date that is not valid and so equals no real
// activity day, instead of wrapping to a large unsigned value.
std::chrono::year_month_day dayOf(const EventRecord& event) {
    return std::chrono::year_month_day{std::chrono::year{event.year},
                                       std::chrono::month{static_cast<unsigned>(std::max<int>(event.month, 0))},
                                       std::chrono::day{static_cast<unsigned>(std::max<int>(event.day, 0))}};
}

bool hasActualTime(const EventRecord& event) {
    return event.actualHours > 0 || event.actualMinutes > 0 || event.actualSeconds > 0;
}

bool hasDistance(const EventRecord& event) { return event.distance > 0; }

// A distance of zero or less counts as none, so the divisions by an activity's distance below have
// a positive divisor.
std::optional<double> activityDistance(const Activity& activity) {
    if (activity.distanceMetres && *activity.distanceMetres > 0) return activity.distanceMetres;
    return std::nullopt;
}

std::string kindText(ParticipantKind kind) {
    switch (kind) {
    case ParticipantKind::Runner: return "a runner";
    case ParticipantKind::Walker: return "a walker";
    case ParticipantKind::Cycler: break;
    }
    return "a cycler";
}

}  // namespace

std::string distanceText(double metres, DistanceUnit unit) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f %s", distanceIn(metres, unit), unit == DistanceUnit::Miles ? "mi" : "km");
    return text;
}

bool sportFits(Sport sport, ParticipantKind kind) {
    switch (sport) {
    case Sport::Unknown: return true;
    case Sport::Running: return kind == ParticipantKind::Runner;
    case Sport::Walking:
    case Sport::Hiking: return kind == ParticipantKind::Walker;
    case Sport::Cycling: return kind == ParticipantKind::Cycler;
    case Sport::Other: break;
    }
    return false;
}

std::int64_t elapsedWholeSeconds(const Activity& activity) {
    // Written as a negated comparison so that NaN also gives 0; infinity gives 0 as well. A time
    // under half a second rounds to 0 further down and is treated as no elapsed time.
    if (!(activity.elapsedSeconds > 0) || !std::isfinite(activity.elapsedSeconds)) return 0;
    // More than a year is no race: it is kept at a year, which no event fits.
    return std::llround(std::min(activity.elapsedSeconds, 366.0 * 86400));
}

double distanceIn(double metres, DistanceUnit unit) {
    return metres / (unit == DistanceUnit::Miles ? MetresPerMile : MetresPerKilometre);
}

DistanceUnit unitOfEvent(const EventRecord& event, const ParticipantCounting& counting) {
    return distanceUnitOf(event.distanceUnit).value_or(counting.preferredUnit);
}

ActivityMatching matchActivities(const std::vector<Activity>& activities, const std::vector<StoredEvent>& events,
                                 const ParticipantCounting& counting) {
    ActivityMatching matching;
    std::vector<bool> used(activities.size(), false);
    std::vector<bool> eventTaken(events.size(), false);
    // The sport and time conditions shared by both passes; day and distance are compared where
    // they are used.
    const auto fits = [&](std::size_t a) {
        return sportFits(activities[a].sport, counting.kind) && elapsedWholeSeconds(activities[a]) > 0;
    };

    // Events with a distance: every fitting pair, the nearest first.
    struct Pair {
        double nearness;
        std::size_t event;
        std::size_t activity;
    };
    std::vector<Pair> pairs;
    for (std::size_t e = 0; e < events.size(); ++e) {
        const EventRecord& event = events[e].event;
        if (!hasDistance(event)) continue;
        const DistanceUnit unit = unitOfEvent(event, counting);
        for (std::size_t a = 0; a < activities.size(); ++a) {
            const std::optional<double> metres = activityDistance(activities[a]);
            if (!fits(a) || !metres || activities[a].day != dayOf(event)) continue;
            const double theirs = distanceIn(*metres, unit);
            const double apart = std::fabs(theirs - static_cast<double>(event.distance));
            // The tolerance is a share of the activity's distance, not the event's. For an event
            // of 10 km, an activity of 11.1 km is 1.1 apart with 1.11 allowed and fits; one of
            // 9.05 km is 0.95 apart with 0.905 allowed and does not.
            if (apart <= DistanceTolerance * theirs) pairs.push_back(Pair{apart / theirs, e, a});
        }
    }
    // Stable, so pairs equally near keep the order they were built in: earlier event first, then
    // earlier activity.
    std::stable_sort(pairs.begin(), pairs.end(), [](const Pair& x, const Pair& y) { return x.nearness < y.nearness; });
    // Greedy: an accepted pair blocks later pairs with the same event or activity. With an event
    // of 10 km and activities of 10.05 km and 9.5 km, the nearness is about 0.005 and 0.053, so
    // the first is matched and the second stays free for another event.
    for (const Pair& pair : pairs) {
        if (eventTaken[pair.event] || used[pair.activity]) continue;
        eventTaken[pair.event] = true;
        used[pair.activity] = true;
        matching.matches.push_back(
            ActivityMatch{pair.activity, events[pair.event].recordNo, false, hasActualTime(events[pair.event].event)});
    }

    // Events without a distance: the longest fitting activity left that day.
    for (std::size_t e = 0; e < events.size(); ++e) {
        const EventRecord& event = events[e].event;
        if (hasDistance(event)) continue;
        std::optional<std::size_t> longest;
        for (std::size_t a = 0; a < activities.size(); ++a) {
            if (used[a] || !fits(a) || !activityDistance(activities[a]) || activities[a].day != dayOf(event)) continue;
            // Strictly longer, so of two equal distances the earlier activity wins. An activity
            // without a distance was passed over above, since the event is to receive one.
            if (!longest || *activityDistance(activities[a]) > *activityDistance(activities[*longest])) longest = a;
        }
        if (!longest) continue;
        used[*longest] = true;
        eventTaken[e] = true;
        matching.matches.push_back(ActivityMatch{*longest, events[e].recordNo, true, hasActualTime(event)});
    }

    // In the events' date order, for the lines that name them.
    const auto keyOf = [&](RecordNo recordNo) {
        for (const StoredEvent& stored : events)
            if (stored.recordNo == recordNo)
                return std::pair{dateKeyOf(stored.event.year, stored.event.month, stored.event.day), recordNo};
        return std::pair{LatestDateKey, recordNo};
    };
    std::stable_sort(matching.matches.begin(), matching.matches.end(),
                     [&](const ActivityMatch& x, const ActivityMatch& y) { return keyOf(x.recordNo) < keyOf(y.recordNo); });

    for (std::size_t a = 0; a < activities.size(); ++a) {
        if (used[a]) continue;
        const Activity& activity = activities[a];
        const std::string day = dateText(activity.day);
        // The first reason that applies is given, from those that rule the activity out for every
        // event to those that depend on its day.
        std::string why;
        if (!sportFits(activity.sport, counting.kind)) {
            why = kindText(counting.kind) + "'s events take no " + sportText(activity.sport);
        } else if (elapsedWholeSeconds(activity) == 0) {
            why = "it has no elapsed time";
        } else {
            std::vector<std::size_t> sameDay;
            for (std::size_t e = 0; e < events.size(); ++e)
                if (dayOf(events[e].event) == activity.day) sameDay.push_back(e);
            const std::optional<double> metres = activityDistance(activity);
            // True when some event of the day could have taken this activity, whoever got it in
            // the end. An event without a distance accepts any distance, but an activity with none
            // is near to nothing.
            const bool anyNear = std::any_of(sameDay.begin(), sameDay.end(), [&](std::size_t e) {
                const EventRecord& event = events[e].event;
                if (!metres) return false;
                if (!hasDistance(event)) return true;
                const double theirs = distanceIn(*metres, unitOfEvent(event, counting));
                return std::fabs(theirs - static_cast<double>(event.distance)) <= DistanceTolerance * theirs;
            });
            if (sameDay.empty()) {
                why = "no event of the participant on " + day;
            } else if (!metres) {
                why = "it has no distance to compare with the events of " + day;
            } else if (!anyNear) {
                // The day's events may differ in unit; the first one's is used for the text.
                // sameDay is known not to be empty here.
                const DistanceUnit unit = unitOfEvent(events[sameDay.front()].event, counting);
                why = "no event of " + day + " is within 10% of its " + distanceText(*metres, unit);
            } else {
                why = "the events of " + day + " took activities nearer to their distances";
            }
        }
        matching.unmatched.push_back(UnmatchedActivity{a, why});
    }
    return matching;
}

}  // namespace se
