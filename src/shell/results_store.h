#pragma once
// The events file as the results run uses it: the participant's events
// loaded under the run's lock the form takes, and an event written back as
// a whole record with the check against another run's changes. The run's
// only door to the store.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/files/files.h"
#include "store/participant_events.h"
#include "store/stored_event.h"

namespace se {

enum class ResultWrite {
    Written,
    // Another run changed or deleted the record since it was loaded: nothing
    // was written.
    ChangedByAnotherRun,
    // Another program held the record's bytes too long: nothing was written.
    Busy,
};

class ResultsStore {
public:
    ResultsStore(Files& files, std::string fileName, std::int16_t participantNo)
        : events_(files, std::move(fileName), participantNo) {}

    // Opens the file and takes the lock (a failure, or a form holding it,
    // ends the run through quitOnError), then loads the events the form
    // loads.
    std::vector<StoredEvent> load();
    ResultWrite write(RecordNo recordNo, const EventRecord& event);
    const std::string& fileName() const { return events_.fileName(); }

private:
    ParticipantEvents events_;
};

}  // namespace se
