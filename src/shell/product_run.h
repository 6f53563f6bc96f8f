#pragma once
// What a run without the form (the sync, the import, the results) finds in
// the product directory before it works, and how it tells the menu program
// afterwards that it added or changed events.
#include <optional>
#include <string>

#include "platform/files/files.h"
#include "shell/drive_rule.h"
#include "shell/hand_off.h"
#include "shell/participant.h"

namespace se {

struct ProductRun {
    ProductFiles files;  // by the drive rule
    HandOff handOff;
    ParticipantRecord participant;
};

// The product's files, the hand-off items and the participant they name; a
// file that cannot be read ends the run through quitOnError.
ProductRun findProduct(Files& disk);

// The hand-off file's change mark, as after a save of the form; the report
// of a failure to write it, if it failed.
std::optional<std::string> markChange(Files& disk, const ProductRun& run);

}  // namespace se
