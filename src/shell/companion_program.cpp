#include "shell/companion_program.h"

#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <vector>

#include "platform/posix_files.h"
#include "shell/companion_runs.h"

namespace se {

namespace {

// SE_COMPANION_FROM_BINDIR, given by the build, is the installed
// companion's folder relative to the installed programs' folder
// ("../lib/special-events").
constexpr const char* CompanionFromBinDir = SE_COMPANION_FROM_BINDIR;

// A path's length the kernel answers for /proc/self/exe at most.
constexpr std::size_t MaxPathBytes = 4096;

}  // namespace

std::optional<std::filesystem::path> ownProgramFile() {
    std::string path(MaxPathBytes, '\0');
    const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size());
    if (length <= 0 || static_cast<std::size_t>(length) >= path.size()) return std::nullopt;
    path.resize(static_cast<std::size_t>(length));
    // A program file replaced while it runs is named "... (deleted)": not a
    // folder to look in.
    if (path.front() != '/' || path.ends_with(" (deleted)")) return std::nullopt;
    return std::filesystem::path(path);
}

std::filesystem::path companionProgramFor(const std::filesystem::path& ownProgram) {
    const std::filesystem::path folder = ownProgram.parent_path();
    const std::filesystem::path beside = folder / CompanionProgramName;
    std::error_code unknown;  // a file that cannot be looked at is not there
    if (std::filesystem::exists(beside, unknown)) return beside;
    return (folder / CompanionFromBinDir / CompanionProgramName).lexically_normal();
}

std::string replaceByCompanion(const std::filesystem::path& companion, char* const* arguments) {
    const std::string program = companion.string();
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (char* const* argument = arguments; *argument != nullptr; ++argument) argv.push_back(*argument);
    argv.push_back(nullptr);
    ::execv(program.c_str(), argv.data());
    return posix::reasonOf(errno);
}

}  // namespace se
