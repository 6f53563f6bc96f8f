#pragma once
// The machine's clock, shared by the platforms that run on it.
#include <string>

namespace se::posix {

// Today's local date as "mm-dd-yyyy"; "01-01-1980" when the clock cannot be
// read.
std::string localDateText();

}  // namespace se::posix
