#pragma once
// Handing a finished report to the printer.
#include <vector>

#include "platform/platform.h"

namespace se {

// Sends the report's pages as one print job. When the printer refuses it the
// run ends through quitOnError, with the printer's own reason when it gave
// one.
void sendPrintJob(Platform& platform, const std::vector<PrintPage>& pages);

}  // namespace se
