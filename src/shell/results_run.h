#pragma once
// --results=PATH: actual times filled from the activity files of a watch, a
// bike computer or a phone app. Run in the product directory, as the exports
// and the sync are, for the participant the hand-off file names: the files
// PATH names (a file, or a folder searched through) are read, each activity
// is matched to an event of its day (activity/activity_matching.h), and an
// event it fills gets its actual time, and the actual pace and percent of
// goal a save of the form computes; nothing else of it changes. An event
// with an actual time keeps it.
#include <functional>
#include <string>
#include <vector>

#include "platform/files/files.h"

namespace se {

struct ResultsRequest {
    std::vector<std::string> paths;  // each --results=PATH, in order
    bool verbose = false;            // a line for each activity that matched nothing

    bool operator==(const ResultsRequest&) const = default;
};

// How the run went: status 0 when every file was read, 1 when one was not,
// or the events file is in use or cannot be written; the lines for
// standard output and standard error as terminal text.
struct ResultsOutcome {
    int status = 0;
    std::string out;
    std::string err;
};

// progress hears what the run does now ("reading 12 of 365 files").
ResultsOutcome runResults(Files& files, const ResultsRequest& request,
                          const std::function<void(const std::string&)>& progress,
                          const std::string& terminalCharacterSet = "UTF-8");

}  // namespace se
