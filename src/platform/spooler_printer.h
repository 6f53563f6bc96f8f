#pragma once
// The line printer on this machine: the system's print spooler, reached
// through its "lp" command.
#include <string>
#include <vector>

#include "platform/platform.h"

namespace se {

// Hands the lines to the spooler as one job: runs "lp -s", found on PATH and
// started without a shell, and writes the job to its standard input as code
// page 437 bytes, each line ended by CR LF. The spooler picks the
// destination itself (its default printer, or what the user set for lp).
// What lp writes goes nowhere near the screen; its first error line is kept.
// The job has failed when lp cannot be started, the job cannot be written to
// it, or it ends with a status other than 0.
PrintResult printThroughSpooler(const std::vector<std::string>& cp437Lines);

}  // namespace se
