#include "shell/companion_program.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>
#include <vector>

#include "platform/files_posix/posix_files.h"
#include "shell/companion_runs.h"

namespace se {

namespace {

// SE_COMPANION_FROM_BINDIR, given by the build, is the installed
// companion's folder relative to the installed programs' folder
// ("../lib/special-events").
constexpr std::string_view CompanionFromBinDir = SE_COMPANION_FROM_BINDIR;

// A path's length the kernel answers for /proc/self/exe at most.
constexpr std::size_t MaxPathBytes = 4096;

// The folder of an absolute file path: "/usr/bin" of "/usr/bin/special-events".
std::string folderOf(const std::string& file) {
    const std::size_t slash = file.rfind('/');
    return slash == 0 || slash == std::string::npos ? std::string("/") : file.substr(0, slash);
}

// The absolute folder, without "." or ".." in it, that relative leads to
// from the absolute folder: "/usr/lib/special-events" for "/usr/bin" and
// "../lib/special-events".
std::string folderFrom(std::string folder, std::string_view relative) {
    while (!relative.empty()) {
        const std::size_t slash = relative.find('/');
        const std::string_view part = relative.substr(0, slash);
        relative = slash == std::string_view::npos ? std::string_view() : relative.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            folder = folderOf(folder);
        } else {
            if (folder.back() != '/') folder += '/';
            folder += part;
        }
    }
    return folder;
}

std::string fileIn(const std::string& folder, std::string_view name) {
    return folder + (folder.back() == '/' ? "" : "/") + std::string(name);
}

}  // namespace

std::optional<std::string> ownProgramFile() {
    std::string path(MaxPathBytes, '\0');
    const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size());
    if (length <= 0 || static_cast<std::size_t>(length) >= path.size()) return std::nullopt;
    path.resize(static_cast<std::size_t>(length));
    // A program file replaced while it runs is named "... (deleted)": not a
    // folder to look in.
    if (path.front() != '/' || path.ends_with(" (deleted)")) return std::nullopt;
    return path;
}

std::string companionProgramFor(const std::string& ownProgram) {
    const std::string folder = folderOf(ownProgram);
    const std::string beside = fileIn(folder, CompanionProgramName);
    struct stat info {};
    if (::stat(beside.c_str(), &info) == 0) return beside;
    return fileIn(folderFrom(folder, CompanionFromBinDir), CompanionProgramName);
}

std::string replaceByCompanion(const std::string& companion, char* const* arguments) {
    std::vector<char*> argv{const_cast<char*>(companion.c_str())};
    for (char* const* argument = arguments; *argument != nullptr; ++argument) argv.push_back(*argument);
    argv.push_back(nullptr);
    ::execv(companion.c_str(), argv.data());
    return posix::reasonOf(errno);
}

}  // namespace se
