#pragma once
// Where special-events finds its companion program and how it hands a run
// over to it. The place is found from the program's own file
// (/proc/self/exe), never from PATH or the environment: next to it, as in
// the build tree, or else in lib/special-events/ under the prefix the
// program is installed in (the package's /usr/lib/special-events/). Paths
// are plain strings and files are looked at with stat: std::filesystem
// would bring the C++ library's locales and streams into the form's program,
// and their pages and relocations into every start.
#include <optional>
#include <string>

namespace se {

// The program's own file, as the kernel names it; none when it cannot say.
std::optional<std::string> ownProgramFile();

// The companion's file for the program file ownProgram: the one next to it
// when there is such a file, else the one in the installed place (named by
// a failure to run it when it is not there either).
std::string companionProgramFor(const std::string& ownProgram);

// Replaces this process by the companion with the same arguments (argv
// without the program's name), standard streams and terminal, so that its
// exit status is the run's. Returns only when the companion cannot be run:
// the reason.
std::string replaceByCompanion(const std::string& companion, char* const* arguments);

}  // namespace se
