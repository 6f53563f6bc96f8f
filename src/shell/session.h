#pragma once
// What the start-up finds and the run keeps to its end: where the product's
// files are, the hand-off items, the participant and how the screens show
// them. Read-mostly: nothing of it changes once the form runs.
#include <array>
#include <cstdint>
#include <string>

#include "platform/open_file.h"
#include "screen/colour_scheme.h"
#include "screen/participant_line.h"
#include "text/fixed_text.h"

namespace se {

// File names of the product, after the drive rule.
struct ProductFiles {
    std::string handOff = "tlx.ovl";
    std::string participants = "tlx.db2";
    std::string config = "tlx.cnf";
    std::string events = "tlxse.db2";
};

// The first 37 bytes of the participant's 774-byte record.
constexpr std::size_t ParticipantRecordSize = 774;
struct ParticipantRecord {
    char participantType = ' ';  // "r" runner, "w" walker, "c" cycler
    char preferredUnit = ' ';    // "m" miles, anything else kilometres
    FixedText<20> lastName;
    FixedText<15> firstName;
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
    ParticipantRecord participant;
    // The participant file stays open for the run.
    OpenFile participantFile;
    ParticipantLine participantLine;
    // No configuration file, or one that could not be read: the defaults.
    bool configMissing = false;
    DisplayKind displayKind = DisplayKind::Monochrome;
    ColourScheme colours;
};

}  // namespace se
