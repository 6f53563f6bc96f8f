#pragma once
// The hand-off file "tlx.ovl" shared with the product's menu program: one
// line of six items. Item 3 is the change mark, item 4 the participant's
// number; the others pass through unchanged.
#include <array>
#include <cstdint>
#include <string>

#include "platform/files/files.h"

namespace se {

struct HandOff {
    std::array<std::string, 6> items;  // as read, quotes dropped
    std::int16_t participantNo = 0;    // item 4
};

// Reads the six items; a missing file, fewer than six items or a participant
// number that is not a number from 1 to 32767 end the run through
// quitOnError.
HandOff readHandOffFile(Files& files, const std::string& name);

// The line as written back: items 1, 2, 3 and 5 in double quotes (one that
// holds a double quote goes back as it was read), items 4 and 6 as plain
// decimal numbers, separated by commas, ended by CR LF.
std::string handOffLine(const std::array<std::string, 6>& items);

// At exit after a save: item 3 becomes "s" and the file is replaced, so that
// a failure part-way never leaves the menu program without a hand-off file.
void writeHandOffChangeMark(Files& files, const std::string& name, std::array<std::string, 6> items);

}  // namespace se
