#include "shell/configuration.h"

#include <algorithm>
#include <array>

#include "shell/item_reader.h"

namespace se {

Configuration readConfiguration(Files& files, const std::string& name) {
    Configuration configuration;
    std::array<std::string, 5> items;
    // A configuration that cannot be read, whatever the reason (missing, a
    // FIFO or a device, larger than one short line), counts as missing.
    const Result<std::string> content = files.readTextFile(name, ItemFileLimit);
    if (content) {
        const std::vector<std::string> read = readItems(*content);
        if (read.size() >= 5) std::copy_n(read.begin(), 5, items.begin());
        else configuration.configMissing = true;
    } else {
        configuration.configMissing = true;
    }
    if (configuration.configMissing) items = {"1", "2", "3", "3", "1"};
    configuration.displayKind = displayKindOf(items[3].empty() ? ' ' : items[3][0]);
    return configuration;
}

}  // namespace se
