#pragma once
// Which runs special-events leaves to its companion program,
// special-events-helper: those that need the network and calendar
// libraries (libcurl, libxml2, libical, zlib), so that the form, which the
// product's menu starts many times a day, neither links nor loads them.
// special-events answers the command line itself (refusals, --help,
// --version), then hands a run of one of these options to the companion,
// which answers the same command line again and makes the run.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/command_line.h"

namespace se {

// The options whose runs the companion makes, one line each. An argument
// names one when it is the option or starts with the option and "=".
inline constexpr std::string_view CompanionOptions[] = {
    "--sync",
    "--import",
    "--results",
};

// The file name of the companion program.
inline constexpr std::string_view CompanionProgramName = "special-events-helper";

// True when the answer is a run (neither the form nor a text to write at
// once: a refusal, --help, --version).
bool isRun(const CommandLineAnswer& answer);

// The option of CompanionOptions that the arguments name, when the answer
// to them is a run; none for a run that special-events makes itself.
std::optional<std::string_view> companionOptionOf(const CommandLineAnswer& answer,
                                                  const std::vector<std::string>& arguments);

// The companion's options for a line of text: "--sync, --import".
std::string companionOptionList();

}  // namespace se
