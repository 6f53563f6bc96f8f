#include "shell/hand_off.h"

#include <optional>
#include <string>

#include "shell/item_reader.h"
#include "outcome/program_end.h"

namespace se {

HandOff readHandOffFile(Files& files, const std::string& name) {
    const Result<std::string> content = files.readTextFile(name, ItemFileLimit);
    if (!content) quitOnError("Cannot read the hand-off file " + name + ": " + content.reason());
    std::vector<std::string> items = readItems(*content);
    if (items.size() < 6) quitOnError("The hand-off file " + name + " has fewer than six items");
    HandOff handOff;
    for (std::size_t i = 0; i < 6; ++i) handOff.items[i] = items[i];
    std::optional<int> number = readInt16Item(items[3]);
    if (!number || *number < 1) quitOnError("No valid participant number in " + name);
    handOff.participantNo = static_cast<std::int16_t>(*number);
    return handOff;
}

std::string handOffLine(const std::array<std::string, 6>& items) {
    // A text item goes in double quotes, unless it holds a double quote
    // itself: then it was read unquoted (a quoted item ends at its first
    // quote), and it goes back exactly as it was read, which reads back the
    // same. In quotes it would end at its own quote and lose the rest.
    auto quoted = [](const std::string& s) {
        return s.find('"') != std::string::npos ? s : "\"" + s + "\"";
    };
    // The numbers go out in plain decimal, without the blanks, sign or
    // leading zeros the menu program may have put around them. An item that
    // is no 16-bit number goes back as it came; one holding a comma came in
    // double quotes and goes back in them, or it would split the line into
    // more than six items.
    auto number = [&](const std::string& s) {
        std::optional<int> value = readInt16Item(s);
        if (value) return std::to_string(*value);
        return s.find(',') != std::string::npos ? quoted(s) : s;
    };
    return quoted(items[0]) + "," + quoted(items[1]) + "," + quoted(items[2]) + "," + number(items[3]) + "," +
           quoted(items[4]) + "," + number(items[5]) + "\r\n";
}

void writeHandOffChangeMark(Files& files, const std::string& name, std::array<std::string, 6> items) {
    items[2] = "s";
    const Status written = files.replaceTextFile(name, handOffLine(items));
    if (!written) quitOnError("Cannot write the hand-off file " + name + ": " + written.reason());
}

}  // namespace se
