#pragma once
// The display configuration "tlx.cnf": five items, of which the first
// character of the fourth is the display kind.
#include <string>

#include "platform/files/files.h"
#include "screen/colour_scheme.h"

namespace se {

struct Configuration {
    DisplayKind displayKind = DisplayKind::Monochrome;
    bool configMissing = false;  // the defaults were taken
};

// A missing file, or one with fewer than five items, gives the defaults "1",
// "2", "3", "3", "1": the Monochrome display kind.
Configuration readConfiguration(Files& files, const std::string& name);

}  // namespace se
