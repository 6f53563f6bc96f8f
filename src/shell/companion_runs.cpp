/*
 * Decides from the parsed command line whether the companion makes a run. isRun first rules out
 * the form and ready-made texts; then the raw arguments are matched against CompanionOptions, the
 * table companionOptionList also joins into text.
 */
#include "shell/companion_runs.h"

namespace se {

namespace {

bool names(std::string_view argument, std::string_view option) {
    // The "=" test keeps longer words out: "--sync=x" names "--sync", "--synced" does not.
    return argument == option || (argument.starts_with(option) && argument.size() > option.size() &&
                                  argument[option.size()] == '=');
}

}  // namespace

bool isRun(const CommandLineAnswer& answer) {
    return !answer.runForm && answer.status == 0 && answer.out.empty() && answer.err.empty();
}

std::optional<std::string_view> companionOptionOf(const CommandLineAnswer& answer,
                                                  const std::vector<std::string>& arguments) {
    if (!isRun(answer)) return std::nullopt;
    for (const std::string& argument : arguments)
        for (std::string_view option : CompanionOptions)
            if (names(argument, option)) return option;
    return std::nullopt;
}

std::string companionOptionList() {
    std::string list;
    for (std::string_view option : CompanionOptions) {
        if (!list.empty()) list += ", ";
        list += option;
    }
    return list;
}

}  // namespace se
