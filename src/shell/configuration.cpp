#include "shell/configuration.h"

#include <array>

#include "shell/item_reader.h"

namespace se {

void readConfiguration(ProgramState& state) {
    state.startup.configMissing = No;
    std::array<std::string, 5> items;
    // A configuration that cannot be read, whatever the reason (missing, a
    // FIFO or a device, larger than one short line), counts as missing.
    FileResult<std::string> content = state.platform.readTextFile(state.files.config, ItemFileLimit);
    if (content) {
        std::vector<std::string> read = readItems(*content);
        if (read.size() >= 5) std::copy_n(read.begin(), 5, items.begin());
        else state.startup.configMissing = Yes;
    } else {
        state.startup.configMissing = Yes;
    }
    if (state.startup.configMissing == Yes) items = {"1", "2", "3", "3", "1"};
    state.shell.displayKind = items[3].empty() ? ' ' : items[3][0];
}

}  // namespace se
