#pragma once
// What the start-up finds and the run keeps to its end: where the product's
// files are, the hand-off items, the participant and how the screens show
// them. Read-mostly: nothing of it changes once the form runs.
#include <array>
#include <cstdint>
#include <string>

#include "platform/files/open_file.h"
#include "screen/colour_scheme.h"
#include "screen/participant_line.h"

namespace se {

// File names of the product, after the drive rule.
struct ProductFiles {
    std::string handOff = "tlx.ovl";
    std::string participants = "tlx.db2";
    std::string config = "tlx.cnf";
    std::string events = "tlxse.db2";
    // The calendar sync's settings (the sync's state files lie beside the
    // events file).
    std::string syncSettings = "tlxse.dav";
};

struct Session {
    // The first character of the current directory's path: "A" sends every
    // file to the root of drive B.
    char driveLetter = ' ';
    ProductFiles files;
    // The six items of the hand-off file as read (quotes dropped); items 4
    // and 6 are numbers, kept as their text so they go back unchanged.
    std::array<std::string, 6> handOffItems;
    std::int16_t participantNo = 0;
    // The participant file stays open for the run.
    OpenFile participantFile;
    // The participant as the screens and reports show them.
    ParticipantLine participantLine;
    // The colours of the configured display kind.
    ColourScheme colours;
};

}  // namespace se
