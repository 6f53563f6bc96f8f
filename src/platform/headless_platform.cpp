/*
 * Ends the run when a key is awaited, and fails print jobs without calling the callback.
 */
#include "platform/headless_platform.h"

#include <vector>

namespace se {

Key HeadlessPlatform::waitKey() { endProgram(1, "this run has no keyboard"); }

PrintResult HeadlessPlatform::printJob(const std::vector<PrintPage>&, const std::function<void()>&) {
    return PrintResult::failed("this run has no printer");
}

}  // namespace se
