#include "shell/command_line.h"

namespace se {

namespace {

// SE_VERSION is the project's version, given by the build.
constexpr const char* Version = SE_VERSION;

constexpr const char* Usage = R"(Usage: special-events
       special-events --help | --version

The Special Event manager of the training-log product: one 80 x 25 keyboard
form for up to 50 special events of the active participant. The product's
menu program starts it, without arguments, in the product directory (the
folder that holds tlx.ovl, tlx.db2 and tlxse.db2).

  --help     show this text
  --version  show the version

The keys, the files and the exit statuses: man special-events
)";

CommandLineAnswer refuse(const std::string& argument) {
    return CommandLineAnswer{false, 2, {},
                             "special-events: unknown argument \"" + argument +
                                 "\" (the program takes none but --help or --version)\n"};
}

}  // namespace

CommandLineAnswer answerCommandLine(const std::vector<std::string>& arguments) {
    if (arguments.empty()) return CommandLineAnswer{true, 0, {}, {}};
    const std::string& first = arguments[0];
    if (first != "--help" && first != "--version") return refuse(first);
    if (arguments.size() > 1) return refuse(arguments[1]);
    if (first == "--help") return CommandLineAnswer{false, 0, Usage, {}};
    return CommandLineAnswer{false, 0, std::string("special-events ") + Version + "\n", {}};
}

}  // namespace se
