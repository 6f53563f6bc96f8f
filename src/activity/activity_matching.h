#pragma once
// Which event each activity fills, decided from the activities and the
// participant's events alone (nothing is read or written here):
//
// - An activity fits an event on its day whose sport fits the participant (a
//   runner's running, a walker's walking or hiking, a cycler's cycling; an
//   activity without a sport fits everyone) and, when the event has a
//   distance, whose distance is within 10% of the activity's, in the
//   event's unit.
// - Each event takes at most one activity and each activity fills at most
//   one event: the pairs nearest in distance go first, so a warm-up beside
//   the race leaves the race's event to the race.
// - An event without a distance takes the longest fitting activity of its
//   day that is left, and gets its distance too.
// - An event that has an actual time takes its activity all the same (so
//   the activity fills no other event), but is not filled.
#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

#include "activity/activity.h"
#include "store/codes.h"
#include "store/stored_event.h"

namespace se {

struct ActivityMatch {
    std::size_t activity = 0;  // index into the activities
    RecordNo recordNo = 0;     // the event's record
    bool takesDistance = false;  // the event had no distance
    bool alreadyTimed = false;   // the event has an actual time: not filled
};

struct UnmatchedActivity {
    std::size_t activity = 0;
    std::string why;  // "no event of the participant on 09-13-2026"
};

struct ActivityMatching {
    std::vector<ActivityMatch> matches;  // in the events' date order
    std::vector<UnmatchedActivity> unmatched;  // in the activities' order
};

ActivityMatching matchActivities(const std::vector<Activity>& activities, const std::vector<StoredEvent>& events,
                                 const ParticipantCounting& counting);

// Whether an activity of the sport fits the participant.
bool sportFits(Sport sport, ParticipantKind kind);

// The elapsed time rounded to the second, as it is written.
std::int64_t elapsedWholeSeconds(const Activity& activity);

// A distance in metres in the unit (kilometres or miles).
double distanceIn(double metres, DistanceUnit unit);

// "10.01 km", "6.22 mi": a distance in metres in the unit, to hundredths.
std::string distanceText(double metres, DistanceUnit unit);

// The unit an event's distance is in: its own, or the participant's when
// its stored unit names none.
DistanceUnit unitOfEvent(const EventRecord& event, const ParticipantCounting& counting);

}  // namespace se
