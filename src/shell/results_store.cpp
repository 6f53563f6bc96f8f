/*
 * Loads and rewrites events through one ParticipantEvents and narrows its write results to three;
 * load opens the file, so it comes before write.
 */
#include "shell/results_store.h"

namespace se {

std::vector<StoredEvent> ResultsStore::load() {
    events_.open();
    return events_.load().events;
}

ResultWrite ResultsStore::write(RecordNo recordNo, const EventRecord& event) {
    const RewriteResult written = events_.rewrite(recordNo, event);
    if (written.write == RecordWrite::Busy) return ResultWrite::Busy;
    if (written.write != RecordWrite::Written) return ResultWrite::ChangedByAnotherRun;
    return ResultWrite::Written;
}

}  // namespace se
